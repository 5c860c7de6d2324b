/*
 * Checks the calendar rules: which calendars and all-day events are left out, how a time label is
 * chosen, which events are upcoming, how they divide into today and tomorrow, and how a chosen
 * list filters reminders. The current time and, where needed, the zone are passed in, so results
 * do not depend on the machine's clock. Small helpers build events at fixed Berlin times, and
 * ids() reduces a result to its identifiers, so one comparison covers both selection and order.
 */
#include "core/calendar/CalendarRules.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace pelvane {

namespace {

const QTimeZone berlin("Europe/Berlin");

// The time is Berlin wall-clock time, so the offset from UTC follows the date: two hours at the
// start of 25 October 2026, one hour on the 26th.
QDateTime at(int month, int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second), berlin);
}

CalendarEventItem event(
    const char* id, QDateTime start, QDateTime end, bool allDay = false, const char* calendar = "c")
{
    return CalendarEventItem {.id = QString::fromLatin1(id),
        .calendarIdentifier = QString::fromLatin1(calendar),
        .startDate = std::move(start),
        .endDate = std::move(end),
        .isAllDay = allDay};
}

// The end is exclusive: one day from 5 January ends at 00:00 on the 6th. Adding days to the date,
// not seconds to the time, keeps both ends at the start of a local day even when the clocks
// change.
CalendarEventItem allDayEvent(const char* id, QDate first, int days)
{
    return event(id, first.startOfDay(berlin), first.addDays(days).startOfDay(berlin), true);
}

QStringList ids(const QList<CalendarEventItem>& events)
{
    QStringList result;
    for (const auto& e : events)
        result << e.id;
    return result;
}

} // namespace

TEST(HiddenCalendars, ParsedAtCommasAndWrittenSortedOrRemoved)
{
    // Empty pieces between commas vanish, duplicates fold together and a space stays part of the
    // identifier. An absent value and an empty one both hide nothing.
    const struct {
        std::optional<QString> stored;
        QSet<QString> hidden;
    } parses[] = {
        {std::nullopt, {}},
        {QStringLiteral(""), {}},
        {QStringLiteral(",a,,b,"), {"a", "b"}},
        {QStringLiteral(" a"), {" a"}},
        {QStringLiteral("b,a,b"), {"a", "b"}},
    };
    for (const auto& c : parses) {
        SCOPED_TRACE(c.stored.value_or(QStringLiteral("(none)")).toStdString());
        EXPECT_EQ(parseHiddenCalendars(c.stored), c.hidden);
    }

    // Nothing hidden is written as nullopt, not as an empty string. Sorting gives equal sets the
    // same text, since QSet itself iterates in no defined order.
    const struct {
        QSet<QString> hidden;
        std::optional<QString> written;
    } writes[] = {
        {{}, std::nullopt},
        {{"c", "a", "b"}, QStringLiteral("a,b,c")},
        // Plain code-unit order: capitals before small letters.
        {{"b", "B", "a"}, QStringLiteral("B,a,b")},
    };
    for (const auto& c : writes) {
        SCOPED_TRACE(c.written.value_or(QStringLiteral("(none)")).toStdString());
        EXPECT_EQ(writeHiddenCalendars(c.hidden), c.written);
    }
}

TEST(AllDayOption, OnlyExactlyHideLeavesAllDayEventsOut)
{
    const struct {
        std::optional<QString> value;
        bool included;
    } cases[] = {
        {std::nullopt, true},
        {QStringLiteral("hide"), false},
        {QStringLiteral("HIDE"), true},
        {QStringLiteral("no"), true},
        {QStringLiteral(""), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(includesAllDay(c.value), c.included)
            << c.value.value_or(QStringLiteral("(none)")).toStdString();
}

TEST(VisibleEvents, HiddenCalendarsAndAllDayEventsLeftOutInOrder)
{
    const QList<CalendarEventItem> events {
        event("ended", at(1, 5, 8), at(1, 5, 9), false, "a"),
        allDayEvent("day", QDate(2026, 1, 5), 1),
        event("hidden", at(1, 5, 11), at(1, 5, 12), false, "h"),
        event("later", at(1, 5, 12), at(1, 5, 13), false, "a"),
    };
    // An identifier that matches no event, as "gone" here, has no effect. "ended" stays because
    // this filter takes no current time.
    EXPECT_EQ(ids(visibleEvents(events, {"h", "gone"}, false)), QStringList({"ended", "later"}));
    EXPECT_EQ(ids(visibleEvents(events, {}, true)), QStringList({"ended", "day", "hidden", "later"}));
}

TEST(TimeLabel, AllDayNowMinutesTimeOrWeekday)
{
    // Late enough that an event 61 minutes ahead falls on the next day, at 00:31.
    const QDateTime now = at(1, 5, 23, 30);
    // A started event that is not over is labelled now, and 30 s ahead already counts as 1 minute.
    // The event 3540 s ahead starts at 00:29 the next day yet still gets 59 minutes, so nearness
    // goes before the change of day.
    const struct {
        const char* name;
        CalendarEventItem event;
        TimeLabel label;
    } cases[] = {
        {"all day", allDayEvent("x", QDate(2026, 1, 9), 1), {TimeLabel::Kind::allDay}},
        {"starting now", event("x", now, now.addSecs(60)), {TimeLabel::Kind::now}},
        {"ten minutes ago", event("x", now.addSecs(-600), now.addSecs(600)), {TimeLabel::Kind::now}},
        {"in 30 s", event("x", now.addSecs(30), now.addSecs(600)), {TimeLabel::Kind::inMinutes, 1}},
        {"in 3540 s", event("x", now.addSecs(3540), now.addSecs(4000)), {TimeLabel::Kind::inMinutes, 59}},
        {"in 61 min across midnight", event("x", now.addSecs(61 * 60), now.addSecs(7200)),
            {TimeLabel::Kind::otherDay}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(timeLabel(c.event, now, berlin), c.label);
    }
    const QDateTime morning = at(1, 5, 9);
    // One second past 59 minutes the label turns from minutes to today. This needs the morning,
    // because from 23:30 the same distance would land on another day.
    EXPECT_EQ(timeLabel(event("x", morning.addSecs(3541), morning.addSecs(7200)), morning, berlin),
        TimeLabel {TimeLabel::Kind::today});
}

TEST(UpcomingEvents, WithinADayNotOverAndTimedOnesFirst)
{
    const QDateTime now = at(1, 5, 10);
    // Both limits are exclusive: an event ending exactly now is over, and one starting exactly
    // upcomingHorizonSeconds from now is still too far away.
    const QList<CalendarEventItem> events {
        event("ended now", at(1, 5, 9), now),
        event("ongoing", at(1, 5, 9), at(1, 5, 11)),
        allDayEvent("today", QDate(2026, 1, 5), 1),
        event("soon", at(1, 5, 12), at(1, 5, 13)),
        event("a day away", now.addSecs(upcomingHorizonSeconds), now.addSecs(upcomingHorizonSeconds + 600)),
    };
    EXPECT_EQ(ids(upcomingEvents(events, now)), QStringList({"ongoing", "soon"}));
    // Only all-day events when no timed one is coming; the two are never mixed.
    EXPECT_EQ(ids(upcomingEvents({events[0], events[2], events[4]}, now)), QStringList({"today"}));
    EXPECT_TRUE(upcomingEvents({events[0], events[4]}, now).isEmpty());
}

TEST(DaySections, TodayAndTomorrowBetweenLocalMidnights)
{
    const QDateTime now = at(1, 5, 15);
    // An event belongs to each day it overlaps, so "two days" appears in both sections and
    // "overnight" counts for today though it began on the 4th and was over by 15:00. "ended at
    // midnight" only touches the start of today and is left out.
    const QList<CalendarEventItem> events {
        event("overnight", at(1, 4, 22), at(1, 5, 1)),
        event("ended at midnight", at(1, 4, 22), at(1, 5, 0)),
        event("late", at(1, 5, 20), at(1, 5, 21)),
        event("at tomorrows start", at(1, 6, 0), at(1, 6, 1)),
        event("morning", at(1, 6, 9), at(1, 6, 10)),
        allDayEvent("two days", QDate(2026, 1, 5), 2),
    };
    const auto [today, tomorrow] = daySections(events, now, berlin);
    EXPECT_EQ(today.start, at(1, 5, 0));
    // The all-day event comes first although it is last in the input.
    EXPECT_EQ(ids(today.events), QStringList({"two days", "overnight", "late"}));
    EXPECT_EQ(ids(tomorrow.events), QStringList({"two days", "at tomorrows start", "morning"}));
}

TEST(DaySections, TomorrowStartsAtLocalMidnightOnAClockChangeDay)
{
    // The clocks go back at 03:00 on 25 October: that day has 25 hours.
    const auto [today, tomorrow] = daySections({}, at(10, 25, 1), berlin);
    EXPECT_EQ(today.start, at(10, 25, 0));
    EXPECT_EQ(tomorrow.start, at(10, 26, 0));
    // Adding 24 hours to the start of today would give 23:00 on the 25th, so tomorrow has to be
    // found by date.
    EXPECT_EQ(today.start.secsTo(tomorrow.start), 25 * 3600);
    EXPECT_EQ(tomorrow.end, at(10, 27, 0));
}

TEST(ReminderList, AListNamingNoListMeansAllReminders)
{
    const QList<EventStoreCalendar> lists {{QStringLiteral("l1"), QStringLiteral("Home")}};
    const QList<ReminderItem> reminders {
        {.id = QStringLiteral("1"), .listIdentifier = QStringLiteral("l2")},
        {.id = QStringLiteral("2"), .listIdentifier = QStringLiteral("l1")},
    };
    EXPECT_EQ(selectedList(QStringLiteral("l1"), lists), lists[0]);
    EXPECT_EQ(selectedList(QStringLiteral("gone"), lists), std::nullopt);
    EXPECT_EQ(selectedList(std::nullopt, lists), std::nullopt);
    EXPECT_EQ(remindersIn(reminders, QStringLiteral("l1")).size(), 1);
    // A chosen list that no longer exists becomes nullopt, which remindersIn takes as no filter.
    // Reminder "1" therefore comes back too, though its list "l2" is not among the known ones.
    const auto none = selectedList(QStringLiteral("gone"), lists);
    EXPECT_EQ(remindersIn(reminders, none ? std::optional(none->id) : std::nullopt), reminders);
}

} // namespace pelvane
