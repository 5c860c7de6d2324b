#pragma once

#include "widgets/kit/VisibleTimeline.h"

#include <QDateTime>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>

namespace pelvane {

class Clock;
class CountdownState;
class Scheduler;

// The clock of a view that shows a countdown's time left: it ticks every second only while the
// countdown runs and the view can be seen, on the countdown's own second boundaries (a 5-minute
// timer shows 4:59 exactly one second after its start). A stopped countdown cannot change by
// itself, so then nothing ticks and the view is redrawn only when the countdown changes.
class CountdownTimeline final : public QObject {
    Q_OBJECT
public:
    // `onChange` runs on every tick and after every change of the watched countdown. `view` must
    // outlive the timeline (a member of the view does).
    CountdownTimeline(
        QWidget& view, const Clock& clock, Scheduler& scheduler, std::function<void()> onChange);

    // Watches `state` (none watches nothing); the caller keeps it alive or lets it go.
    void setState(CountdownState* state);

    // The wall-clock moment the view shows the countdown at.
    const QDateTime& date() const { return m_date; }
    bool isTicking() const { return m_timeline.isRunning(); }

private:
    void follow();
    void changed();

    const Clock& m_clock;
    std::function<void()> m_onChange;
    QPointer<CountdownState> m_state;
    QList<QMetaObject::Connection> m_connections;
    QDateTime m_date;
    VisibleTimeline m_timeline;
};

} // namespace pelvane
