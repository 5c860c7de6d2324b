/*
 * Shows a quick timer's remaining time, state and length, and passes clicks to the timer, which
 * decides what they mean. A context change binds the timer; its signals then refresh the tile, and
 * faceAt() reads the timer anew for the picture. Without a timer, the length comes from the item's
 * settings and counts as ready.
 */
#include "widgets/time/QuickTimerWidget.h"

#include "core/Texts.h"
#include "core/time/MinutesSeconds.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/time/QuickTimer.h"

namespace pelvane {

QuickTimerWidget::QuickTimerWidget(WidgetContext context, QWidget* parent)
    : CountdownTile(std::move(context), parent)
{
    // Called here because the base constructor cannot dispatch to this override.
    contextChanged();
}

QString QuickTimerWidget::caption(const QuickTimer& timer) const
{
    return caption(timer.duration(), timer.isDone());
}

// Takes plain values so that faceAt() can also caption a picture that has no timer. A duration of
// 300 seconds reads as 5 minutes.
QString QuickTimerWidget::caption(double duration, bool isDone) const
{
    if (isDone)
        return Text::localized("Done");
    const QStringList minutes {QString::number(qint64(duration / 60))};
    return isHorizontal(context().edge) ? Text::localized("Timer · %lld min", minutes)
                                        : Text::localized("%lld min", minutes);
}

CountdownTile::Face QuickTimerWidget::faceAt(const QDateTime& date) const
{
    // Either source gives at least 60 seconds, so the division for the progress needs no zero
    // check.
    const double duration
        = m_timer ? m_timer->duration() : 60.0 * QuickTimer::minutes(context().item.settings);
    const double left = m_timer ? m_timer->remaining(date) : duration;
    const bool done = m_timer && m_timer->isDone();
    const bool running = m_timer && m_timer->isRunning();
    // With 75 of 300 seconds left the progress is 0.25. A finished timer has nothing left, yet its
    // ring is drawn full behind the check mark.
    return Face {
        .progress = done ? 1 : left / duration,
        .tint = SystemColors::brand(),
        .symbol = done ? QStringLiteral("checkmark")
            : running  ? QStringLiteral("pause.fill")
                       : QStringLiteral("play.fill"),
        .title = minutesSeconds(left),
        .caption = caption(duration, done),
    };
}

void QuickTimerWidget::click()
{
    if (m_timer)
        m_timer->toggle();
}

void QuickTimerWidget::contextChanged()
{
    if (context().model) {
        QuickTimer* timer = context().quickTimer().get();
        if (timer != m_timer) {
            if (m_timer)
                disconnect(m_timer, nullptr, this, nullptr);
            // Neither the length nor the finished flag is part of the base's countdown, so their
            // signals are connected apart from watch().
            m_timer = timer;
            connect(timer, &QuickTimer::durationChanged, this, &QuickTimerWidget::refresh);
            connect(timer, &QuickTimer::isDoneChanged, this, &QuickTimerWidget::refresh);
            watch(timer);
        }
    }
    CountdownTile::contextChanged();
}

} // namespace pelvane
