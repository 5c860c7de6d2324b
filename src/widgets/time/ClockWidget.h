#pragma once

#include "widgets/host/WidgetView.h"
#include "widgets/kit/TimeFormat.h"
#include "widgets/kit/WidgetTimeline.h"
#include "widgets/time/ClockColumn.h"

#include <QDateTime>
#include <QLocale>

#include <chrono>
#include <optional>

namespace pelvane {

class AnalogClockFace;
class Clock;
class GlyphStack;
class Scheduler;
class WidgetCard;
class WidgetReadout;

// The clock in the bar: the local time over a short date line, in one of the kind's three styles.
// "analog" puts a dial beside (bottom Dock) or above (side Docks) the time, "digital" shows the
// time alone, "seconds" adds the seconds, in a three-line column on side Docks. The am/pm marker
// of a 12-hour locale shows only on a bottom Dock. It redraws every second in the "seconds" style
// and every ten seconds otherwise, on the wall clock's boundaries, and not at all while it cannot
// be seen. It reads no option but its style and writes none.
class ClockWidget final : public WidgetView {
    Q_OBJECT
public:
    // The dial's side, of the reference height.
    static constexpr qreal dialShare = 0.62;
    static constexpr std::chrono::seconds secondsPeriod {1};
    // Not a minute: a new minute shows at most this late, also after the computer wakes.
    static constexpr std::chrono::seconds minutesPeriod {10};

    // The clock on the time and the scheduler of the context's model. A context without a model
    // (a picture of the widget) shows the time it was made at and never ticks.
    explicit ClockWidget(WidgetContext context, QWidget* parent = nullptr);
    ClockWidget(WidgetContext context, const Clock& clock, Scheduler& scheduler, QWidget* parent = nullptr);

    // What the clock shows: the time line, the seconds line of the side-Dock column (none in the
    // other layouts) and the date line.
    struct Texts {
        QString time;
        std::optional<QString> seconds;
        QString date;
        // The whole time and the date as a screen reader says them: with the 12-hour clock's marker
        // also where the side Dock's narrow tile leaves it out of sight, as the hour alone is ambiguous.
        QString spoken;

        friend bool operator==(const Texts&, const Texts&) = default;
    };
    const Texts& texts() const { return m_texts; }
    // The local time shown.
    const QDateTime& date() const { return m_timeline.date(); }
    // The dial of the "analog" style; null in the other styles.
    AnalogClockFace* dial() const { return m_dial; }
    // The period it redraws with while shown, and whether it is ticking now.
    std::chrono::milliseconds period() const;
    bool isTicking() const { return m_timeline.isTicking(); }

    // The texts for `date` (local time) in this context.
    static Texts texts(const WidgetContext& context, const QDateTime& date);
    // The format of the time line in this context.
    static TimeFormat timeLineFormat(const WidgetContext& context, const QLocale& locale = QLocale());

protected:
    void contextChanged() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static Texts texts(
        const WidgetContext& context, const QDateTime& date, const TimeFormat& timeLine, QString dateLine);
    void build();
    void refresh();

    WidgetCard* m_card;
    WidgetTimeline m_timeline;
    GlyphStack* m_stack = nullptr;
    AnalogClockFace* m_dial = nullptr;
    WidgetReadout* m_readout = nullptr;
    ClockColumn* m_column = nullptr;
    Texts m_texts;
    // What the texts are made of, kept from tick to tick.
    struct Formats {
        QLocale locale;
        TimeFormat timeLine;
        QDate day;
        QString dateLine;
    };
    std::optional<Formats> m_formats;
};

} // namespace pelvane
