/*
 * Binds the item's focus timer when the context changes, turns clicks into its pause or start, and
 * works out the tile's picture on request. The picture is derived afresh from the timer and the
 * given date, so no display state is kept here. Without a timer the stored settings stand in and
 * clicks do nothing.
 */
#include "widgets/time/FocusTimerWidget.h"

#include "core/time/MinutesSeconds.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/time/FocusTimer.h"

namespace pelvane {

FocusTimerWidget::FocusTimerWidget(WidgetContext context, QWidget* parent)
    : CountdownTile(std::move(context), parent)
{
    // The base constructor cannot reach this override through a virtual call, so the first binding
    // is made here.
    contextChanged();
}

QColor FocusTimerWidget::tint(PomodoroPhase phase)
{
    return isBreak(phase) ? SystemColors::green() : SystemColors::brand();
}

CountdownTile::Face FocusTimerWidget::faceAt(const QDateTime& date) const
{
    const PomodoroConfig stored(context().item.settings);
    const PomodoroPhase phase = m_timer ? m_timer->cycle().phase : PomodoroPhase::focus;
    const double full = m_timer ? m_timer->fullLength() : stored.duration(phase);
    const double left = m_timer ? m_timer->remaining(date) : full;
    const bool running = m_timer && m_timer->isRunning();
    // Progress is the share left, so 375 of 1500 seconds gives 0.25. A phase without length gives
    // 0 instead of dividing by zero.
    return Face {
        .progress = full > 0 ? left / full : 0,
        .tint = tint(phase),
        .symbol = running ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"),
        .title = minutesSeconds(left),
        .caption = title(phase),
    };
}

void FocusTimerWidget::click()
{
    if (!m_timer)
        return;
    if (m_timer->isRunning())
        m_timer->pause();
    else
        m_timer->start();
}

void FocusTimerWidget::contextChanged()
{
    if (context().model) {
        FocusTimer* timer = context().focusTimer().get();
        // Comparing first keeps a repeated context change from connecting the same timer twice.
        if (timer != m_timer) {
            if (m_timer)
                disconnect(m_timer, nullptr, this, nullptr);
            m_timer = timer;
            // The phase and its length change the picture without touching the countdown.
            connect(timer, &FocusTimer::cycleChanged, this, &FocusTimerWidget::refresh);
            connect(timer, &FocusTimer::configChanged, this, &FocusTimerWidget::refresh);
            watch(timer);
        }
    }
    CountdownTile::contextChanged();
}

} // namespace pelvane
