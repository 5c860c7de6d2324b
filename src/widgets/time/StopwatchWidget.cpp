/*
 * Shows a stopwatch's elapsed time and status, and passes clicks to it. The stopwatch is shared
 * state: its changed signal leads to follow(), which sets the timeline's anchor and activity and
 * then refreshes the texts. While it runs, the timeline's ticks call refresh() directly. The texts
 * are computed from the stopwatch and one date, so ticks add up no time of their own and a late
 * one causes no drift.
 */
#include "widgets/time/StopwatchWidget.h"

#include "core/Texts.h"
#include "core/time/MinutesSeconds.h"
#include "model/DockModel.h"
#include "platform/Clock.h"
#include "widgets/kit/VisibleTimeline.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/kit/WidgetReadout.h"
#include "widgets/time/Stopwatch.h"

#include <cmath>

namespace pelvane {

StopwatchWidget::StopwatchWidget(WidgetContext context, QWidget* parent)
    : TappableWidget(std::move(context), parent)
    , m_card(new WidgetCard(this))
    , m_readout(new WidgetReadout(this->context(), {}, QString(), Qt::AlignHCenter, m_card))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The timeline needs the model's clock and scheduler, so a tile built without a model gets
    // none and stays on the ready display.
    if (DockModel* model = this->context().model) {
        m_timeline = new VisibleTimeline(
            *this, model->clock(), model->scheduler(), std::chrono::seconds(1), [this] { refresh(); });
    }
    // Comes last because it uses the readout, the card and the timeline made above.
    contextChanged();
}

QString StopwatchWidget::duration(qint64 seconds)
{
    if (seconds < 3600)
        return minutesSeconds(double(seconds));
    // 3725 seconds gives "1:02:05"; 3599 is still below the limit above and takes the shorter
    // form.
    return QString::asprintf("%lld:%02d:%02d", seconds / 3600, int(seconds / 60 % 60), int(seconds % 60));
}

// A lap is named only during a run; once stopped, the elapsed time alone tells a paused stopwatch
// from a fresh one.
QString StopwatchWidget::status(const Stopwatch& stopwatch, double elapsed)
{
    if (stopwatch.isRunning() && stopwatch.lastLap()) {
        return Text::localized("Lap %lld · %@",
            {QString::number(stopwatch.lapCount()), Stopwatch::format(*stopwatch.lastLap())});
    }
    if (stopwatch.isRunning())
        return Text::localized("Running");
    if (elapsed > 0)
        return Text::localized("Paused");
    return Text::localized("Ready");
}

StopwatchWidget::Display StopwatchWidget::display(const Stopwatch& stopwatch, const QDateTime& date)
{
    const double elapsed = stopwatch.elapsed(date);
    // Rounding down shows a second only once it is complete: 7.9 reads as 7. The status gets the
    // unrounded time, so a pause after 0.4 seconds is "Paused", not "Ready".
    return Display {duration(qint64(std::floor(elapsed))), status(stopwatch, elapsed)};
}

bool StopwatchWidget::isTicking() const
{
    return m_timeline && m_timeline->isRunning();
}

void StopwatchWidget::click()
{
    if (m_stopwatch)
        m_stopwatch->toggle();
}

void StopwatchWidget::contextChanged()
{
    const WidgetContext& c = context();
    if (c.model) {
        const auto stopwatch = Stopwatch::of(*c.model, c.item.id);
        if (stopwatch != m_stopwatch) {
            if (m_stopwatch)
                disconnect(m_stopwatch.get(), nullptr, this, nullptr);
            // Sharing ownership keeps the old stopwatch valid until it has been disconnected
            // above.
            m_stopwatch = stopwatch;
            connect(m_stopwatch.get(), &Stopwatch::changed, this, &StopwatchWidget::follow);
        }
    }
    m_readout->setContext(c);
    follow();
    // The padding comes from the context, so the layout is redone even at an unchanged size. The
    // handler ignores its event, which lets null be passed.
    resizeEvent(nullptr);
}

void StopwatchWidget::follow()
{
    if (m_timeline) {
        // Ticks fall on the run's whole seconds, so the title turns exactly as a second is complete.
        const bool running = m_stopwatch && m_stopwatch->isRunning();
        m_timeline->setAnchor(running ? m_stopwatch->startDate() : std::nullopt);
        m_timeline->setActive(running);
    }
    // Redrawn at once, since a stopped stopwatch gets no tick that would show its final time.
    refresh();
}

void StopwatchWidget::refresh()
{
    if (m_stopwatch && m_timeline) {
        // A stopped stopwatch is read at the current time; a running one at the tick.
        const QDateTime date = m_timeline->isRunning() ? m_timeline->date() : context().model->clock().now();
        m_shown = display(*m_stopwatch, date);
    } else {
        m_shown = Display {duration(0), Text::localized("Ready")};
    }
    m_readout->setTitle(m_shown.title);
    m_readout->setCaption(m_shown.caption);
}

void StopwatchWidget::resizeEvent(QResizeEvent*)
{
    m_card->setGeometry(rect());
    m_readout->setGeometry(QRectF(rect()).marginsRemoved(context().padding()).toRect());
}

} // namespace pelvane
