#include "widgets/kit/VisibleTimeline.h"

#include "widgets/kit/WindowConcealment.h"

#include <QEvent>
#include <QWidget>

namespace pelvane {

VisibleTimeline::VisibleTimeline(
    QWidget& view, const Clock& clock, Scheduler& scheduler, Period period, std::function<void()> onTick)
    : QObject(&view)
    , m_view(view)
    , m_timeline(clock, scheduler, period, [this] { tick(); })
    , m_onTick(std::move(onTick))
{
    m_timeline.read();
    m_view.installEventFilter(this);
    m_shown = m_view.isVisible();
    follow();
}

VisibleTimeline::~VisibleTimeline()
{
    disconnect(m_concealment);
}

void VisibleTimeline::setPeriod(Period period)
{
    if (period == m_timeline.period())
        return;
    const bool running = m_timeline.isRunning();
    m_timeline.setPeriod(period);
    if (running)
        tick();
}

void VisibleTimeline::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    follow();
}

bool VisibleTimeline::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_view && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        m_shown = event->type() == QEvent::Show;
        follow();
    }
    return false;
}

void VisibleTimeline::watchWindow()
{
    // The view may have moved to another window since it was last shown.
    QWidget* window = m_view.window();
    if (window == m_watchedWindow && m_concealment)
        return;
    disconnect(m_concealment);
    m_watchedWindow = window;
    m_concealment = connect(&WindowConcealment::of(*window), &WindowConcealment::concealedChanged, this,
        &VisibleTimeline::follow);
}

void VisibleTimeline::follow()
{
    if (m_shown)
        watchWindow();
    const bool wanted = m_active && m_shown && !WindowConcealment::isConcealed(m_view);
    if (wanted == m_timeline.isRunning())
        return;
    if (!wanted) {
        m_timeline.stop();
        return;
    }
    m_timeline.start();
    tick();
}

void VisibleTimeline::tick()
{
    if (m_onTick)
        m_onTick();
}

} // namespace pelvane
