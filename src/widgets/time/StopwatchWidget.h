#pragma once

#include "widgets/host/TappableWidget.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

namespace pelvane {

class Stopwatch;
class VisibleTimeline;
class WidgetCard;
class WidgetReadout;

// The stopwatch in the bar: the elapsed whole seconds ("0:07", "1:00:00") over a status line
// ("Ready", "Running", "Paused" or the last lap), centred on its card. A click starts or pauses it.
// It ticks every second, on the run's own second boundaries, only while the stopwatch runs and the
// tile can be seen; a stopped stopwatch redraws only when it changes. A context without a model (a
// picture of the widget) shows it ready.
class StopwatchWidget final : public TappableWidget {
    Q_OBJECT
public:
    explicit StopwatchWidget(WidgetContext context, QWidget* parent = nullptr);

    // What the tile shows.
    struct Display {
        QString title;
        QString caption;

        friend bool operator==(const Display&, const Display&) = default;
    };
    static Display display(const Stopwatch& stopwatch, const QDateTime& date);
    // The status line of `stopwatch` with `elapsed` seconds on it.
    static QString status(const Stopwatch& stopwatch, double elapsed);
    // Whole seconds as the title shows them: "0:07", "59:59", "1:00:00".
    static QString duration(qint64 seconds);

    const Display& shown() const { return m_shown; }
    bool isTicking() const;

protected:
    void click() override;
    void contextChanged() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void follow();
    void refresh();

    WidgetCard* m_card;
    WidgetReadout* m_readout;
    VisibleTimeline* m_timeline = nullptr;
    std::shared_ptr<Stopwatch> m_stopwatch;
    Display m_shown;
};

} // namespace pelvane
