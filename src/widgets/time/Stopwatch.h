#pragma once

#include <QDateTime>
#include <QObject>
#include <QUuid>

#include <memory>
#include <optional>

namespace pelvane {

class Clock;
class DockModel;

// The running state of one stopwatch item: elapsed time over runs and pauses, with laps. Kept by
// the model under the item's id for the whole run (items sharing an id share it), dropped with the
// item, never saved. A running stopwatch is only its start date: it needs no timer. Main thread
// only.
//
// Times are wall-clock dates. When the system clock is set back during a run, neither the running
// part nor a lap ever counts below zero.
class Stopwatch final : public QObject {
    Q_OBJECT
public:
    explicit Stopwatch(const Clock& clock, QObject* parent = nullptr);

    // The item's stopwatch: the one the model keeps under the id, else a new one, kept from then on.
    static std::shared_ptr<Stopwatch> of(DockModel& model, const QUuid& itemID);

    // A lap's length as the menu and caption show it, from whole tenths (truncated): "01:05.3"
    // below an hour, "1:00:00" from an hour on, tenths dropped. Below zero reads as zero.
    static QString format(double seconds);

    // The start of the current run; present exactly while running.
    const std::optional<QDateTime>& startDate() const { return m_startDate; }
    bool isRunning() const { return m_startDate.has_value(); }
    // The length of the finished runs since the last reset.
    double accumulated() const { return m_accumulated; }
    qint64 lapCount() const { return m_lapCount; }
    const std::optional<double>& lastLap() const { return m_lastLap; }
    // The elapsed time at which the last lap was taken.
    double lapMark() const { return m_lapMark; }

    // Seconds elapsed at `date`; the running part never counts below zero.
    double elapsed(const QDateTime& date) const;

    // Starts, or pauses adding the run to the finished ones.
    void toggle();
    // Takes a lap at the current elapsed time (offered only while running).
    void lap();
    // Stops and clears everything.
    void reset();

signals:
    // Any of the fields changed.
    void changed();

private:
    const Clock& m_clock;
    std::optional<QDateTime> m_startDate;
    double m_accumulated = 0;
    qint64 m_lapCount = 0;
    std::optional<double> m_lastLap;
    double m_lapMark = 0;
};

} // namespace pelvane
