#include "widgets/time/AlarmClock.h"

#include "model/DockModelFixture.h"
#include "support/RecordingSoundPlayer.h"

using namespace pelvane;
using namespace pelvane::testing;
using namespace std::chrono_literals;

namespace {

// An alarm item set to the local time of `at`, on, repeating on `days` ("" for a one-shot).
DockItem alarmAt(const QDateTime& at, const QString& days = {})
{
    QMap<QString, QString> settings {
        {AlarmSchedule::timeKey,
            at.toTimeZone(QTimeZone::systemTimeZone()).toString(QStringLiteral("HH:mm"))},
        {AlarmSchedule::enabledKey, QStringLiteral("1")},
    };
    if (!days.isEmpty())
        settings.insert(AlarmSchedule::daysKey, days);
    return widgetItem(WidgetKind::alarm, settings);
}

const QString everyDay = QStringLiteral("1,2,3,4,5,6,7");

} // namespace

// Alarm items in a model driven by the manual clock; the clock starts on a whole minute, so an
// alarm two minutes ahead is due at exactly start + 120 s.
class AlarmClockTest : public DockModelTest {
protected:
    RecordingSoundPlayer sounds;
    AlarmClock alarms {clock, scheduler, sounds};
    std::unique_ptr<DockModel> model;
    QDateTime start = clock.now();
    QDateTime due = start.addSecs(120);

    void attach(const QList<DockItem>& items)
    {
        model = makeModel(items);
        alarms.attach(*model);
    }

    // The "enabled" setting of every copy of the item, one per Dock holding it.
    QStringList enabled(const QUuid& id) const
    {
        QStringList values;
        for (const DockProfile& profile : model->layout().profiles()) {
            for (const DockItem& item : profile.items) {
                if (item.id == id)
                    values << item.settings.value(AlarmSchedule::enabledKey);
            }
        }
        return values;
    }

    qsizetype plays() const { return sounds.plays(QStringLiteral("Sosumi")); }
};

TEST_F(AlarmClockTest, RingsAtTheFirstTickAfterItsTimeAndSwitchesAOneShotOffInEveryDock)
{
    const DockItem once = alarmAt(due);
    const DockItem daily = alarmAt(due, everyDay);
    model = makeModel({once, daily});
    model->duplicateProfile();
    alarms.attach(*model);

    scheduler.advance(119s);
    EXPECT_TRUE(alarms.ringing().isEmpty());
    EXPECT_EQ(enabled(once.id), QStringList({"1", "1"}));

    scheduler.advance(1s);
    EXPECT_EQ(alarms.ringing(), (AlarmClock::Ringing {{once.id, due}, {daily.id, due}}));
    EXPECT_EQ(enabled(once.id), QStringList({"0", "0"})) << "switched off in the same tick, in both Docks";
    EXPECT_EQ(enabled(daily.id), QStringList({"1", "1"}));
    EXPECT_EQ(sounds.calls, QStringList({"stop Sosumi", "play Sosumi"})) << "one sound for both";

    scheduler.advance(4s);
    EXPECT_EQ(plays(), 3) << "repeated every 2 s by one loop";
}

// Without an alarm in any Dock nothing can come due: no check wakes the program until one is added,
// and the checks stop again once the last one is gone.
TEST_F(AlarmClockTest, ChecksOnlyWhileADockHoldsAnAlarm)
{
    attach({});
    EXPECT_EQ(scheduler.pendingCount(), 0);

    const DockItem alarm = alarmAt(due, everyDay);
    model->editLayout([&](DockLayout& layout) { layout.items().append(alarm); });
    scheduler.advance(120s);
    EXPECT_EQ(alarms.ringing(), (AlarmClock::Ringing {{alarm.id, due}})) << "added, it rings on time";
    alarms.stop(alarm.id);

    model->remove(alarm.id);
    scheduler.advance(2s);
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(AlarmClockTest, ARingStopsByItselfAMinuteAfterItBeganAndTheSoundWithTheLast)
{
    const DockItem first = alarmAt(due);
    const DockItem second = alarmAt(due.addSecs(60));
    attach({first, second});
    scheduler.advance(120s);
    ASSERT_TRUE(alarms.isRinging(first.id));

    scheduler.advance(60s);
    EXPECT_TRUE(alarms.isRinging(first.id)) << "60 s after it began";
    EXPECT_TRUE(alarms.isRinging(second.id));
    scheduler.advance(1s);
    EXPECT_FALSE(alarms.isRinging(first.id)) << "61 s after it began";
    const auto playsBefore = plays();
    scheduler.advance(4s);
    EXPECT_EQ(plays(), playsBefore + 2) << "the other alarm keeps the sound";

    alarms.stop(second.id);
    EXPECT_EQ(sounds.calls.last(), QStringLiteral("stop Sosumi"));
    scheduler.advance(10s);
    EXPECT_EQ(plays(), playsBefore + 2) << "silent once nothing rings";
}

TEST_F(AlarmClockTest, AfterALateWakeNothingRingsAndAOneShotIsOff)
{
    const DockItem once = alarmAt(due);
    const DockItem daily = alarmAt(due, everyDay);
    attach({once, daily});
    scheduler.advance(110s);

    scheduler.suspend(5min);
    scheduler.advance(2s);
    EXPECT_TRUE(alarms.ringing().isEmpty());
    EXPECT_EQ(plays(), 0);
    EXPECT_EQ(enabled(once.id), QStringList({"0"}));
    EXPECT_EQ(enabled(daily.id), QStringList({"1"}));
}

TEST_F(AlarmClockTest, ASnoozeRingsAgainAfterNineMinutesWhateverTheSwitchSays)
{
    const DockItem once = alarmAt(due);
    attach({once});
    scheduler.advance(120s);
    ASSERT_TRUE(alarms.isRinging(once.id));
    ASSERT_EQ(enabled(once.id), QStringList({"0"}));

    alarms.snooze(once.id);
    EXPECT_FALSE(alarms.isRinging(once.id));
    EXPECT_EQ(alarms.snoozed(), (AlarmClock::Snoozed {{once.id, due.addSecs(540)}}));
    scheduler.advance(539s);
    EXPECT_FALSE(alarms.isRinging(once.id));
    scheduler.advance(1s);
    EXPECT_TRUE(alarms.isRinging(once.id));
    EXPECT_TRUE(alarms.snoozed().isEmpty());
}

TEST_F(AlarmClockTest, ADeletedAlarmStopsWithinATickAndLosesItsSnooze)
{
    const DockItem ringingOne = alarmAt(due);
    const DockItem snoozedOne = alarmAt(due.addSecs(3600));
    attach({ringingOne, snoozedOne});
    alarms.snooze(snoozedOne.id);
    scheduler.advance(120s);
    ASSERT_TRUE(alarms.isRinging(ringingOne.id));

    model->remove(ringingOne.id);
    model->remove(snoozedOne.id);
    scheduler.advance(1s);
    EXPECT_TRUE(alarms.ringing().isEmpty());
    EXPECT_TRUE(alarms.snoozed().isEmpty());
    EXPECT_EQ(sounds.calls.last(), QStringLiteral("stop Sosumi"));
}

TEST_F(AlarmClockTest, AQuietTickTellsSnoozeObserversNothing)
{
    const DockItem snoozedOne = alarmAt(due.addSecs(3600));
    attach({snoozedOne, alarmAt(due)});
    alarms.snooze(snoozedOne.id);
    const SignalCount snoozeChanges(&alarms, &AlarmClock::snoozedChanged);

    scheduler.advance(200s);
    EXPECT_EQ(snoozeChanges.count(), 0);
    EXPECT_EQ(alarms.snoozed().size(), 1);
}

// The user or the network sets the system clock back an hour.
TEST_F(AlarmClockTest, ClockSetBackWhileRingingStillStopsAfterAMinute)
{
    const DockItem daily = alarmAt(due, everyDay);
    attach({daily});
    scheduler.advance(130s);
    ASSERT_TRUE(alarms.isRinging(daily.id));

    clock.setNow(clock.now().addSecs(-3600));
    scheduler.advance(50s);
    EXPECT_TRUE(alarms.isRinging(daily.id));
    scheduler.advance(1s);
    EXPECT_FALSE(alarms.isRinging(daily.id));
}

TEST_F(AlarmClockTest, ClockSetBackReplaysTheHourWithoutRingingAnythingTwice)
{
    const DockItem daily = alarmAt(due, everyDay);
    attach({daily});
    scheduler.advance(120s);
    ASSERT_TRUE(alarms.isRinging(daily.id));
    alarms.stop(daily.id);
    scheduler.advance(10min);

    clock.setNow(clock.now().addSecs(-3600));
    const QDateTime replayed = due.addSecs(-20 * 60);
    const DockItem newOne = alarmAt(replayed);
    model->editLayout([&](DockLayout& layout) { layout.items().append(newOne); });
    const SignalCount ringChanges(&alarms, &AlarmClock::ringingChanged);

    scheduler.advance(30min);
    EXPECT_TRUE(alarms.isRinging(newOne.id)) << "an alarm set inside the replayed hour rings";
    EXPECT_EQ(alarms.ringing().value(newOne.id), replayed);
    scheduler.advance(22min);
    EXPECT_FALSE(alarms.isRinging(daily.id)) << "the daily alarm has rung today already";
    EXPECT_EQ(ringChanges.count(), 2) << "the new alarm began and timed out; nothing else";
}

TEST_F(AlarmClockTest, ASnoozeShowsItsEndMovedWithTheClock)
{
    const DockItem once = alarmAt(due);
    attach({once});
    scheduler.advance(120s);
    alarms.snooze(once.id);
    scheduler.advance(100s);

    clock.setNow(clock.now().addSecs(-3600));
    scheduler.advance(1s);
    EXPECT_EQ(alarms.snoozed().value(once.id), due.addSecs(540 - 3600));
    scheduler.advance(438s);
    EXPECT_FALSE(alarms.isRinging(once.id));
    scheduler.advance(1s);
    EXPECT_TRUE(alarms.isRinging(once.id)) << "540 s after the snooze, on the continuous clock";
}

// The checks fall on the wall clock's whole seconds, wherever in a second the clock was attached: an
// alarm begins ringing as its minute begins, not up to a second later.
TEST_F(AlarmClockTest, RingsAsItsMinuteBeginsWhateverTheMomentOfTheAttach)
{
    for (const auto offset : {0ms, 1ms, 300ms, 999ms}) {
        SCOPED_TRACE(offset.count());
        // The next whole minute, then into its first second.
        const QDateTime minute
            = clock.now().addSecs(60 - clock.now().time().second()).addMSecs(-clock.now().time().msec());
        scheduler.advance(std::chrono::milliseconds(clock.now().msecsTo(minute)) + offset);
        const QDateTime dueAt = minute.addSecs(60);
        const DockItem daily = alarmAt(dueAt, everyDay);
        AlarmClock ticking {clock, scheduler, sounds};
        model = makeModel({daily});
        ticking.attach(*model);

        scheduler.advance(std::chrono::milliseconds(clock.now().msecsTo(dueAt)) - 1ms);
        EXPECT_FALSE(ticking.isRinging(daily.id));
        scheduler.advance(1ms);
        EXPECT_TRUE(ticking.isRinging(daily.id));
        EXPECT_EQ(ticking.ringing().value(daily.id), dueAt);
    }
}

// The system clock set back or forward around a daily alarm's time: it rings once at its time, never
// twice for one day, and not for a time skipped by more than the lateness limit (as after a sleep).
TEST_F(AlarmClockTest, AClockStepAroundTheAlarmRingsItOnceAtItsTime)
{
    const struct {
        const char* name;
        // Seconds after the start (the alarm is due 120 s after it) at which the wall clock is set,
        // and by how much.
        int stepAt;
        int stepBy;
        // Stopped by the user this many seconds after the step, if it rings then; never when 0.
        int stopAfter;
        int rings;
    } cases[] = {
        {"back over it after it rang", 200, -300, 0, 1},
        {"back over it while it rings", 130, -30, 0, 1},
        {"back over it while it rings, stopped then", 125, -60, 5, 1},
        {"back before it rang", 60, -600, 0, 1},
        {"forward to just before it", 10, 105, 0, 1},
        {"forward past it by half a minute", 100, 50, 0, 1},
        {"forward past it by an hour", 100, 3600, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh alarm clock for each case, started on a whole minute.
        const QDateTime begin = clock.now().addSecs(60 - clock.now().time().second());
        scheduler.advance(std::chrono::milliseconds(clock.now().msecsTo(begin)));
        const QDateTime dueAt = begin.addSecs(120);
        const DockItem daily = alarmAt(dueAt, everyDay);
        AlarmClock ticking {clock, scheduler, sounds};
        model = makeModel({daily});
        ticking.attach(*model);
        QList<QDateTime> began;
        bool wasRinging = false;
        QObject receiver;
        QObject::connect(&ticking, &AlarmClock::ringingChanged, &receiver, [&] {
            if (ticking.isRinging(daily.id) && !wasRinging)
                began << clock.now();
            wasRinging = ticking.isRinging(daily.id);
        });

        scheduler.advance(std::chrono::seconds(c.stepAt));
        clock.setNow(clock.now().addSecs(c.stepBy));
        for (int second = 1; second <= 20 * 60; ++second) {
            scheduler.advance(1s);
            if (second == c.stopAfter && ticking.isRinging(daily.id))
                ticking.stop(daily.id);
        }
        ASSERT_EQ(began.size(), c.rings);
        // When the clock, as set, reaches the time, the alarm rings as it does.
        if (c.rings > 0 && (c.stepAt >= 120 || c.stepAt + c.stepBy < 120)) {
            EXPECT_EQ(began.first(), dueAt);
        }
    }
}

TEST(AlarmClockSound, SosumiElseGlassElseSilent)
{
    ManualClock clock;
    ManualScheduler scheduler(clock);
    RecordingSoundPlayer sounds;
    EXPECT_EQ(AlarmClock(clock, scheduler, sounds).sound(), QStringLiteral("Sosumi"));
    sounds.available = {QStringLiteral("Glass")};
    EXPECT_EQ(AlarmClock(clock, scheduler, sounds).sound(), QStringLiteral("Glass"));
    sounds.available = {};
    EXPECT_EQ(AlarmClock(clock, scheduler, sounds).sound(), std::nullopt);
}
