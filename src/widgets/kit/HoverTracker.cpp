#include "widgets/kit/HoverTracker.h"

#include <QEvent>
#include <QWidget>

namespace pelvane {

HoverTracker::HoverTracker(QWidget* view, Action action)
    : QObject(view)
    , m_action(std::move(action))
{
    view->installEventFilter(this);
}

bool HoverTracker::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (watched == parent() && m_action && (type == QEvent::Enter || type == QEvent::Leave)) {
        // A copy, so an owner that replaces the action or ends the view from within it is safe.
        const Action action = m_action;
        action(type == QEvent::Enter);
    }
    return false; // every event goes on to the view
}

} // namespace pelvane
