#include "widgets/system/SamplingGuard.h"

#include "widgets/system/SystemStatsService.h"

namespace pelvane {

SamplingGuard::SamplingGuard(QWidget& view, SystemStatsService* service, Figures figures)
    : m_service(service)
    , m_figures(figures)
    , m_sight(view, [this] { follow(); })
{
    follow();
}

SamplingGuard::~SamplingGuard()
{
    hold(false);
}

void SamplingGuard::follow()
{
    hold(m_sight.isInSight());
}

void SamplingGuard::hold(bool held)
{
    if (held == m_held || !m_service)
        return;
    m_held = held;
    if (held) {
        m_service->acquire();
        if (m_figures == Figures::withDetails)
            m_service->acquireDetails();
    } else {
        m_service->release();
        if (m_figures == Figures::withDetails)
            m_service->releaseDetails();
    }
}

} // namespace pelvane
