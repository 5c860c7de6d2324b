/*
 * Turns a view's coming into and going out of sight into clients taken from and given back to the
 * sampler.
 */
#include "widgets/system/SamplingGuard.h"

#include "widgets/system/SystemStatsService.h"

namespace pelvane {

// m_hold is declared last, so it is set up after and torn down before the fields its callbacks
// read.
SamplingGuard::SamplingGuard(QWidget& view, SystemStatsService* service, Figures figures)
    : m_service(service)
    , m_figures(figures)
    , m_hold(
          view, [this] { take(); }, [this] { give(); })
{ }

void SamplingGuard::take()
{
    if (!m_service)
        return;
    m_service->acquire();
    if (m_figures == Figures::withDetails)
        m_service->acquireDetails();
}

void SamplingGuard::give()
{
    if (!m_service)
        return;
    m_service->release();
    if (m_figures == Figures::withDetails)
        m_service->releaseDetails();
}

} // namespace pelvane
