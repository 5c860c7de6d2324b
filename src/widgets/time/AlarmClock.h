#pragma once

#include "core/items/DockItem.h"
#include "core/time/AlarmSchedule.h"
#include "platform/ScheduledTask.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QUuid>

#include <chrono>
#include <optional>

namespace pelvane {

class Clock;
class DockModel;
class Scheduler;
class SoundPlayer;

// The one alarm clock of the application: from the first attach() on, while any Dock holds an alarm, it
// checks every second whether an alarm item of any Dock has come due, rings it with a sound repeated every
// two seconds, lets it time out after a minute, keeps snoozes, and switches a one-shot alarm off once its
// time has passed (rung or not, as after a sleep). What others watch of it are the alarms ringing now (alarm
// id to the time it began ringing), empty exactly while no alarm rings, and the snoozed ones (alarm id to the
// end of the snooze). Main thread only.
//
// Wall-clock dates are kept for display; how long something has rung or been snoozed is measured
// on the continuous clock, so a change of the system time neither stretches a ring nor moves a
// snooze. When the wall clock is set back, checking goes on from the new time, and every alarm
// remembers the due time it last rang or was switched off at, so the replayed hour rings what it
// has not rung yet and nothing twice.
class AlarmClock final : public QObject {
    Q_OBJECT
public:
    using Ringing = QMap<QUuid, QDateTime>;
    using Snoozed = QMap<QUuid, QDateTime>;

    static constexpr std::chrono::seconds checkPeriod {1};
    // A ringing alarm stops by itself this long after it began.
    static constexpr std::chrono::seconds ringTimeout {60};
    // A due time further behind than this when it is found (after a sleep) does not ring.
    static constexpr std::chrono::seconds latenessLimit {60};
    // Nine minutes, not ten.
    static constexpr std::chrono::seconds snoozeLength {540};
    static constexpr std::chrono::seconds soundPeriod {2};
    // A difference between wall and continuous time larger than this over one tick is a change of
    // the system time.
    static constexpr std::chrono::seconds stepTolerance {2};

    // The sound is chosen once: "Sosumi", else "Glass", else alarms ring silently.
    AlarmClock(const Clock& clock, Scheduler& scheduler, SoundPlayer& sounds, QObject* parent = nullptr);
    ~AlarmClock() override;

    // Watches the alarms of this model from now on (held weakly; a later call replaces it). The
    // first call starts the checks; due times before it never ring.
    void attach(DockModel& model);

    const Ringing& ringing() const { return m_ringing; }
    // Announced only when the list changes.
    void setRinging(Ringing ringing);
    const Snoozed& snoozed() const { return m_snoozed; }

    bool isRinging(const QUuid& itemID) const { return m_ringing.contains(itemID); }
    // Silences the alarm; the sound stops when nothing rings any more.
    void stop(const QUuid& itemID);
    // Stops the alarm and rings it again in nine minutes, whatever its switch then says.
    void snooze(const QUuid& itemID);
    void cancelSnooze(const QUuid& itemID);

    // One check: what the check loop runs as every second begins.
    void check();

    // The sound alarms ring with; none when neither sound exists.
    const std::optional<QString>& sound() const { return m_sound; }

signals:
    void ringingChanged();
    void snoozedChanged();

private:
    void followAlarms();
    void armCheck();
    // The last due time an alarm rang or was switched off at, and the time and days it was due by.
    struct Handled {
        QDateTime due;
        AlarmSchedule schedule;
    };

    // The alarm items of every Dock, the active one's first, each id once.
    QList<DockItem> alarms() const;
    void ring(const QUuid& itemID, const QDateTime& at);
    void checkAlarm(const DockItem& item, const QDateTime& windowStart, const QDateTime& now,
        std::chrono::nanoseconds continuousNow, const Calendar& calendar);
    void dropRinging(const QSet<QUuid>& alarmIDs, std::chrono::nanoseconds continuousNow);
    void dropSnoozes(const QSet<QUuid>& alarmIDs);
    void moveSnoozeEnds(qint64 milliseconds);
    void playSound();
    void stopSound();

    const Clock& m_clock;
    Scheduler& m_scheduler;
    SoundPlayer& m_sounds;
    std::optional<QString> m_sound;

    Ringing m_ringing;
    Snoozed m_snoozed;
    // Continuous-clock readings: when each ringing alarm began, when each snooze ends.
    QHash<QUuid, std::chrono::nanoseconds> m_ringStarts;
    QHash<QUuid, std::chrono::nanoseconds> m_snoozeEnds;
    QHash<QUuid, Handled> m_handled;

    QPointer<DockModel> m_model;
    ScheduledTask m_loop;
    // Whether the checks run, also while one of them is running and the next one not yet armed.
    bool m_checking = false;
    ScheduledTask m_soundLoop;
    QDateTime m_lastCheck;
    std::chrono::nanoseconds m_lastCheckContinuous {};
};

} // namespace pelvane
