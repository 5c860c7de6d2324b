/*
 * Rings the alarms found in the Dock's layout. Once attach() has given it the model,
 * followAlarms() starts or ends a repeated check that asks of each alarm whether it came due since
 * the last check or its snooze ran out. Ringing and snoozed alarms are each kept twice under the
 * same id, with a wall clock time for observers and a monotonic time that decides when they end,
 * so both entries must change together. One sound loop serves all ringing alarms.
 */
#include "widgets/time/AlarmClock.h"

#include "model/DockModel.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "platform/SoundPlayer.h"

#include <QSet>

#include <cstdlib>

namespace pelvane {

using namespace std::chrono;

namespace {

const QString sosumi = QStringLiteral("Sosumi");
const QString glass = QStringLiteral("Glass");

// Gives the first of the two sounds that the player has. With neither, alarms still ring for
// observers, but silently.
std::optional<QString> alarmSound(const SoundPlayer& sounds)
{
    for (const QString& name : {sosumi, glass}) {
        if (sounds.exists(name))
            return name;
    }
    return std::nullopt;
}

// Leaves out the other settings, so switching an alarm off and on does not make a handled due time
// count as new.
bool sameTimes(const AlarmSchedule& a, const AlarmSchedule& b)
{
    return a.hour == b.hour && a.minute == b.minute && a.weekdays == b.weekdays;
}

} // namespace

AlarmClock::AlarmClock(const Clock& clock, Scheduler& scheduler, SoundPlayer& sounds, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_scheduler(scheduler)
    , m_sounds(sounds)
    , m_sound(alarmSound(sounds))
    , m_lastCheck(clock.now())
    , m_lastCheckContinuous(clock.monotonic())
{ }

AlarmClock::~AlarmClock() = default;

void AlarmClock::attach(DockModel& model)
{
    if (m_model != &model) {
        if (m_model)
            disconnect(m_model, nullptr, this, nullptr);
        m_model = &model;
        model.setAlarmClock(this);
        connect(&model, &DockModel::layoutChanged, this, &AlarmClock::followAlarms);
    }
    // Alarms already in the layout send no signal, so they are looked for here.
    followAlarms();
}

// The checks run only while a Dock holds an alarm, or one still rings or sleeps: with none, nothing
// can come due, and the program is not woken every second for nothing.
void AlarmClock::followAlarms()
{
    const bool needed = !alarms().isEmpty() || !m_ringing.isEmpty() || !m_snoozed.isEmpty();
    if (needed == m_checking)
        return;
    m_checking = needed;
    if (!needed) {
        m_loop.cancel();
        return;
    }
    // Due times before now never ring: checking starts afresh.
    m_lastCheck = m_clock.now();
    m_lastCheckContinuous = m_clock.monotonic();
    armCheck();
}

// Each check runs as a second of the wall clock begins, and arms the next one from the wall clock
// again: alarms fall due on whole minutes, so one rings (and its tile reads "Stop") the moment its
// minute begins rather than up to a second later, also after the system time was changed.
void AlarmClock::armCheck()
{
    // The second remainder keeps times before 1970 in range: -250 becomes 750. At 400 ms into a
    // second, the wait is 400 ms shorter than checkPeriod.
    const qint64 intoSecond = (m_clock.now().toMSecsSinceEpoch() % 1000 + 1000) % 1000;
    m_loop = m_scheduler.after(checkPeriod - milliseconds(intoSecond), [this] {
        check();
        if (m_checking)
            armCheck();
    });
}

void AlarmClock::setRinging(Ringing ringing)
{
    if (ringing == m_ringing)
        return;
    const QDateTime now = m_clock.now();
    const nanoseconds continuousNow = m_clock.monotonic();
    QHash<QUuid, nanoseconds> starts;
    for (auto it = ringing.cbegin(); it != ringing.cend(); ++it) {
        // An alarm already ringing keeps its start, so its timeout does not begin anew. A new one
        // is dated back by its age: a ring from 5 s ago starts 5 s before now, and one dated in
        // the future starts now.
        const auto known = m_ringStarts.constFind(it.key());
        starts.insert(it.key(),
            known != m_ringStarts.cend()
                ? *known
                : continuousNow - milliseconds(std::max<qint64>(0, it->msecsTo(now))));
    }
    m_ringStarts = std::move(starts);
    m_ringing = std::move(ringing);
    emit ringingChanged();
    if (m_ringing.isEmpty())
        stopSound();
}

void AlarmClock::stop(const QUuid& itemID)
{
    m_ringing.remove(itemID);
    m_ringStarts.remove(itemID);
    emit ringingChanged();
    if (m_ringing.isEmpty())
        stopSound();
}

void AlarmClock::snooze(const QUuid& itemID)
{
    stop(itemID);
    m_snoozed.insert(itemID, m_clock.now().addSecs(snoozeLength.count()));
    m_snoozeEnds.insert(itemID, m_clock.monotonic() + snoozeLength);
    emit snoozedChanged();
}

void AlarmClock::cancelSnooze(const QUuid& itemID)
{
    m_snoozed.remove(itemID);
    m_snoozeEnds.remove(itemID);
    emit snoozedChanged();
}

// An alarm with the same id in several profiles is found once, and the active profile, read first,
// decides its settings. The items are copies, so check() can go on through them while checkAlarm()
// changes the model.
QList<DockItem> AlarmClock::alarms() const
{
    QList<DockItem> found;
    if (!m_model)
        return found;
    const DockLayout& layout = m_model->layout();
    const QUuid activeID = layout.activeProfile().id;
    QSet<QUuid> seen;
    auto collect = [&](const DockProfile& profile) {
        for (const DockItem& item : profile.items) {
            if (item.kind.is(DockItem::Kind::Case::widget) && item.kind.widgetKind == WidgetKind::alarm
                && !seen.contains(item.id)) {
                seen.insert(item.id);
                found << item;
            }
        }
    };
    collect(layout.activeProfile());
    for (const DockProfile& profile : layout.profiles()) {
        if (profile.id != activeID)
            collect(profile);
    }
    return found;
}

void AlarmClock::check()
{
    // In UTC: every comparison of a local date asks the C library for the offset.
    const QDateTime now = m_clock.now().toUTC();
    const nanoseconds continuousNow = m_clock.monotonic();
    QDateTime windowStart = m_lastCheck;
    const auto elapsed = duration_cast<milliseconds>(continuousNow - m_lastCheckContinuous);
    // How far the wall clock moved beyond the time that really passed: going from 08:00:00 to
    // 09:00:01 in 1 s gives a step of 3,600,000 ms.
    const qint64 step = m_lastCheck.msecsTo(now) - elapsed.count();
    m_lastCheck = now;
    m_lastCheckContinuous = continuousNow;

    // Set forward, the window still begins at the old check, so an alarm in the skipped span is
    // seen and latenessLimit decides whether it rings.
    if (std::abs(step) > milliseconds(stepTolerance).count()) {
        moveSnoozeEnds(step);
        // Set back: go on from the new time rather than wait for the old one to come round again.
        if (step < 0)
            windowStart = now.addMSecs(-elapsed.count());
    }

    const QList<DockItem> items = alarms();
    if (items.isEmpty() && m_ringing.isEmpty() && m_snoozed.isEmpty()) {
        m_checking = false;
        m_loop.cancel();
        return;
    }
    QSet<QUuid> ids;
    for (const DockItem& item : items)
        ids.insert(item.id);
    m_handled.removeIf([&](const auto& entry) { return !ids.contains(entry.key()); });

    dropRinging(ids, continuousNow);
    dropSnoozes(ids);
    if (items.isEmpty())
        return;
    const Calendar calendar = Calendar::current();
    for (const DockItem& item : items)
        checkAlarm(item, windowStart, now, continuousNow, calendar);
}

void AlarmClock::dropRinging(const QSet<QUuid>& alarmIDs, nanoseconds continuousNow)
{
    const auto before = m_ringing.size();
    m_ringing.removeIf([&](const auto& entry) {
        const QUuid& id = entry.key();
        // A ring ends when its item is gone or it has lasted beyond ringTimeout. Without a
        // recorded start it counts as just begun.
        if (alarmIDs.contains(id) && continuousNow - m_ringStarts.value(id, continuousNow) <= ringTimeout)
            return false;
        m_ringStarts.remove(id);
        return true;
    });
    if (m_ringing.size() == before)
        return;
    emit ringingChanged();
    if (m_ringing.isEmpty())
        stopSound();
}

void AlarmClock::dropSnoozes(const QSet<QUuid>& alarmIDs)
{
    // Observers hear of the snoozes only when one goes.
    const auto gone = [&](const auto& entry) { return !alarmIDs.contains(entry.key()); };
    if (m_snoozed.removeIf(gone) == 0)
        return;
    m_snoozeEnds.removeIf(gone);
    emit snoozedChanged();
}

void AlarmClock::moveSnoozeEnds(qint64 milliseconds)
{
    if (m_snoozed.isEmpty())
        return;
    // Only the times for observers move. The monotonic ends are still right: a snooze with 4
    // minutes left keeps them when the clock is set an hour on.
    for (QDateTime& end : m_snoozed)
        end = end.addMSecs(milliseconds);
    emit snoozedChanged();
}

void AlarmClock::checkAlarm(const DockItem& item, const QDateTime& windowStart, const QDateTime& now,
    nanoseconds continuousNow, const Calendar& calendar)
{
    const QUuid& id = item.id;
    // A due time reached while the alarm rings is passed over, as the window has moved on by the
    // next check.
    if (m_ringing.contains(id))
        return;
    if (const auto end = m_snoozeEnds.constFind(id); end != m_snoozeEnds.cend() && *end <= continuousNow) {
        m_snoozed.remove(id);
        m_snoozeEnds.remove(id);
        emit snoozedChanged();
        ring(id, now);
        return;
    }

    const AlarmSchedule schedule(item.settings);
    QDateTime after = windowStart;
    // When the clock goes back from 07:00:10 to 06:59:30, the window starts before 07:00 again.
    // The search then begins at the 07:00 already handled, so that it does not ring twice.
    // Changing the alarm's time or weekdays lifts this hold.
    if (const auto handled = m_handled.constFind(id);
        handled != m_handled.cend() && sameTimes(handled->schedule, schedule) && handled->due > after)
        after = handled->due;
    const auto due = schedule.nextFire(after, calendar);
    if (!due || *due > now)
        return;

    // Past the limit it does not ring, yet a one-time alarm is still switched off below.
    if (due->msecsTo(now) <= milliseconds(latenessLimit).count()) {
        ring(id, now);
        m_handled.insert(id, Handled {*due, schedule});
    }
    if (!schedule.isRepeating()) {
        m_handled.insert(id, Handled {*due, schedule});
        if (m_model)
            m_model->setSetting(QStringLiteral("0"), AlarmSchedule::enabledKey, id);
    }
}

void AlarmClock::ring(const QUuid& itemID, const QDateTime& at)
{
    m_ringing.insert(itemID, at);
    m_ringStarts.insert(itemID, m_clock.monotonic());
    emit ringingChanged();
    // Another alarm may be sounding already, and its loop then serves both.
    if (!m_sound || m_soundLoop.isActive())
        return;
    playSound();
    m_soundLoop = m_scheduler.every(soundPeriod, [this] { playSound(); });
}

void AlarmClock::playSound()
{
    // The sound is not checked for here, because ring() starts the playing only when there is one.
    m_sounds.stop(*m_sound);
    m_sounds.play(*m_sound);
}

void AlarmClock::stopSound()
{
    // Cancelling the loop only prevents the next play; the current one is cut off separately.
    m_soundLoop.cancel();
    if (m_sound)
        m_sounds.stop(*m_sound);
}

} // namespace pelvane
