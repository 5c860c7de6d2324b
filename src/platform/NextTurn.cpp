#include "platform/NextTurn.h"

#include <utility>

namespace pelvane {

NextTurn::NextTurn(std::function<void()> action)
    : m_action(std::move(action))
{ }

void NextTurn::request()
{
    if (m_pending)
        return;
    m_pending = true;
    // A run cancelled and requested again leaves an earlier posting behind; whichever comes first
    // runs the action, the other finds nothing pending.
    QMetaObject::invokeMethod(
        &m_context,
        [this] {
            if (std::exchange(m_pending, false))
                m_action();
        },
        Qt::QueuedConnection);
}

} // namespace pelvane
