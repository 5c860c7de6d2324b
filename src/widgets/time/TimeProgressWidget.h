#pragma once

#include "core/time/TimeProgressPeriod.h"
#include "widgets/host/WidgetView.h"
#include "widgets/kit/WidgetTimeline.h"

#include <QDateTime>
#include <QString>

#include <chrono>

namespace pelvane {

class Clock;
class Scheduler;
class TickBar;
class TimeProgressRow;
class WidgetCard;
class WidgetReadout;

// How much of the day, week, month or year (the item's "period", else the year) has passed: the
// period's label and the whole percentage over a bar of ticks. On a bottom Dock the label and the
// percentage share a line; on side Docks the percentage is the large title over the label. It
// redraws every minute while it can be seen.
class TimeProgressWidget final : public WidgetView {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds period {60};
    static constexpr qreal spacingShare = 0.1;

    // Ticks on the model's clock, or on the one given (see WidgetTimeline).
    explicit TimeProgressWidget(WidgetContext context, QWidget* parent = nullptr);
    TimeProgressWidget(
        WidgetContext context, const Clock& clock, Scheduler& scheduler, QWidget* parent = nullptr);

    struct Face {
        QString label;
        QString percent;
        double fraction = 0;

        friend bool operator==(const Face&, const Face&) = default;
    };
    const Face& face() const { return m_face; }
    TimeProgressPeriod shownPeriod() const;
    const QDateTime& date() const { return m_timeline.date(); }
    bool isTicking() const { return m_timeline.isTicking(); }
    TickBar* bar() const { return m_bar; }

    // What the widget shows for `at` in this calendar.
    static Face face(TimeProgressPeriod period, const QDateTime& at, const Calendar& calendar);

protected:
    void contextChanged() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    WidgetCard* m_card;
    WidgetTimeline m_timeline;
    TimeProgressRow* m_row;
    WidgetReadout* m_readout;
    TickBar* m_bar;
    Face m_face;
};

} // namespace pelvane
