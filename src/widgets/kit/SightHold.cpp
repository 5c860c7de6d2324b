/*
 * Turns a view's coming into and going out of sight into paired take and give calls, with hold
 * dropping repeats so that neither runs twice running.
 */
#include "widgets/kit/SightHold.h"

namespace pelvane {

SightHold::SightHold(QWidget& view, std::function<void()> take, std::function<void()> give)
    : m_take(std::move(take))
    , m_give(std::move(give))
    , m_sight(view, [this] { hold(m_sight.isInSight()); })
{
    hold(m_sight.isInSight());
}

SightHold::~SightHold()
{
    hold(false);
}

void SightHold::hold(bool held)
{
    if (held == m_held)
        return;
    m_held = held;
    if (held)
        m_take();
    else
        m_give();
}

} // namespace pelvane
