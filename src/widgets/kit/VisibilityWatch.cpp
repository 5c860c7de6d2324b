/*
 * Keeps one answer, whether the view is in sight, out of the view's show and hide events and its
 * window's concealment signal. Both lead to follow(), which compares the new answer with the kept
 * one and calls back only on a difference.
 */
#include "widgets/kit/VisibilityWatch.h"

#include "widgets/kit/WindowConcealment.h"

#include <QEvent>
#include <QWidget>

namespace pelvane {

VisibilityWatch::VisibilityWatch(QWidget& view, std::function<void()> onChange)
    : m_view(view)
    , m_onChange(std::move(onChange))
{
    m_view.installEventFilter(this);
    m_shown = m_view.isVisible();
    if (m_shown)
        watchWindow();
    // Set without follow(), so the callback does not run while the owner may still be under
    // construction.
    m_inSight = m_shown && !WindowConcealment::isConcealed(m_view);
}

VisibilityWatch::~VisibilityWatch()
{
    disconnect(m_concealment);
}

bool VisibilityWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_view && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        m_shown = event->type() == QEvent::Show;
        follow();
    }
    return false;
}

void VisibilityWatch::watchWindow()
{
    // The view may have moved to another window since it was last shown.
    QWidget* window = m_view.window();
    // The connection turns false when its sender is destroyed, so even an unchanged window is then
    // connected again.
    if (window == m_watchedWindow && m_concealment)
        return;
    disconnect(m_concealment);
    m_watchedWindow = window;
    m_concealment = connect(&WindowConcealment::of(*window), &WindowConcealment::concealedChanged, this,
        &VisibilityWatch::follow);
}

void VisibilityWatch::follow()
{
    if (m_shown)
        watchWindow();
    const bool inSight = m_shown && !WindowConcealment::isConcealed(m_view);
    if (inSight == m_inSight)
        return;
    m_inSight = inSight;
    if (m_onChange)
        m_onChange();
}

} // namespace pelvane
