/*
 * Keeps a nesting count that decides whether the application is regular or accessory.
 */
#include "platform/Foreground.h"

#include <limits>

namespace pelvane {

void Foreground::enter()
{
    if (m_depth == std::numeric_limits<qint64>::max())
        qFatal("Foreground::enter: the window count overflowed");
    ++m_depth;
    m_policy.setPolicy(ActivationPolicy::Policy::regular);
    m_policy.activate();
}

void Foreground::leave()
{
    // From 0 this gives -1, stored as 0, so a later enter still counts to 1.
    const qint64 remaining = m_depth - 1;
    m_depth = qMax<qint64>(remaining, 0);
    if (remaining <= 0)
        m_policy.setPolicy(ActivationPolicy::Policy::accessory);
}

} // namespace pelvane
