/*
 * Checks the rules that prepare calendar events and reminders for display: occurrence ids, the
 * time window, the sort orders, the merging of reminders and the search for a video call link.
 * Events and calendars are sorted in place, while mergeReminders returns a new list that is
 * already in order. Dates are fixed and time zones are named, so no result depends on the clock or
 * zone of the machine.
 */
#include "core/calendar/EventStoreRules.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace pelvane {

namespace {

// Gives a moment in January 2026, so the ordering cases below differ only in day and time.
QDateTime utc(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 1, day), QTime(hour, minute), Qt::UTC);
}

ReminderItem reminder(const char* id, std::optional<QDateTime> due, std::optional<QDateTime> created)
{
    return ReminderItem {
        .id = QString::fromLatin1(id), .dueDate = std::move(due), .creationDate = std::move(created)};
}

QStringList ids(const QList<ReminderItem>& items)
{
    QStringList result;
    for (const ReminderItem& item : items)
        result << item.id;
    return result;
}

} // namespace

// The id joins the identifier, a hyphen and the start in seconds since 1970, so two occurrences
// with the same identifier but different starts get different ids. Whole seconds keep ".0", and
// 1718000000500 ms becomes 1718000000.5. A start before 1970 brings its own minus sign, hence the
// double hyphen in "X--1.5".
TEST(OccurrenceID, EventIdentifierThenTheStartInShortestSecondsWithAFraction)
{
    const struct {
        const char* identifier;
        qint64 msecs;
        const char* id;
    } cases[] = {
        {"X", 1718000000000, "X-1718000000.0"},
        {"", 1718000000000, "-1718000000.0"},
        {"X", 1718000000500, "X-1718000000.5"},
        {"X", 1718000000250, "X-1718000000.25"},
        {"cal/uid", 0, "cal/uid-0.0"},
        {"X", -1500, "X--1.5"},
        {"X", 4102444800000, "X-4102444800.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(
            occurrenceID(QString::fromLatin1(c.identifier), QDateTime::fromMSecsSinceEpoch(c.msecs, Qt::UTC)),
            QString::fromLatin1(c.id));
    }
}

// The window covers two calendar days, not a fixed 48 hours. From 28 March 0:00 to 30 March 0:00
// in Berlin only 47 hours pass, and 49 from 24 to 26 October, so adding a fixed number of seconds
// would miss midnight. In the last case 23:30 UTC is already 0:30 on 6 January in Berlin, so the
// window starts on the 6th.
TEST(EventWindow, FromTodaysStartToTheStartOfTheDayAfterTomorrowByCalendarDays)
{
    const QTimeZone berlin("Europe/Berlin");
    const struct {
        QDateTime now;
        QDateTime start;
        qint64 hours;
    } cases[] = {
        {QDateTime(QDate(2026, 1, 5), QTime(9, 0), berlin), QDateTime(QDate(2026, 1, 5), QTime(0, 0), berlin),
            48},
        // The clocks go forward on 29 March and back on 25 October.
        {QDateTime(QDate(2026, 3, 28), QTime(23, 59), berlin),
            QDateTime(QDate(2026, 3, 28), QTime(0, 0), berlin), 47},
        {QDateTime(QDate(2026, 10, 24), QTime(0, 0), berlin),
            QDateTime(QDate(2026, 10, 24), QTime(0, 0), berlin), 49},
        // The moment is read in the given zone, whatever zone it is given in.
        {QDateTime(QDate(2026, 1, 5), QTime(23, 30), Qt::UTC),
            QDateTime(QDate(2026, 1, 6), QTime(0, 0), berlin), 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        const EventWindow window = eventWindow(c.now, berlin);
        EXPECT_EQ(window.start, c.start);
        // secsTo counts the seconds that really pass, so the clock changes show up in the length.
        EXPECT_EQ(window.start.secsTo(window.end), c.hours * 3600);
    }
}

TEST(EventOrder, ByStartKeepingTheStoresOrderForEqualStarts)
{
    // "b" and "c" both start at 10:00 and must stay in the order given, which calls for a stable
    // sort.
    QList<CalendarEventItem> events {
        {.id = QStringLiteral("b"), .startDate = utc(5, 10)},
        {.id = QStringLiteral("yesterday"), .startDate = utc(4, 22)},
        {.id = QStringLiteral("c"), .startDate = utc(5, 10)},
        {.id = QStringLiteral("a"), .startDate = utc(5, 9)},
    };
    sortEvents(events);
    QStringList order;
    for (const auto& event : events)
        order << event.id;
    EXPECT_EQ(order, QStringList({"yesterday", "a", "b", "c"}));
}

// Reminders with a due date come first, by that date, and equal dates are settled by creation, so
// the older of the two due today leads. Those without a due date follow by creation, and one
// without a creation date precedes those that have one.
TEST(ReminderOrder, DueFirstThenByCreationWithAMissingCreationFirst)
{
    const QList<ReminderItem> items {
        reminder("due tomorrow", utc(6, 9), utc(1, 9)),
        reminder("due today", utc(5, 9), utc(2, 9)),
        reminder("created last week", std::nullopt, QDateTime(QDate(2025, 12, 29), QTime(9, 0), Qt::UTC)),
        reminder("never created", std::nullopt, std::nullopt),
        reminder("due today, older", utc(5, 9), utc(1, 9)),
        reminder("twin 1", std::nullopt, utc(3, 9)),
        reminder("twin 2", std::nullopt, utc(3, 9)),
    };
    EXPECT_EQ(ids(mergeReminders(items, {})),
        QStringList({"due today, older", "due today", "due tomorrow", "never created", "created last week",
            "twin 1", "twin 2"}));
    // Equal items must not come before each other, nor an item before itself, or the comparison
    // would be no valid order for a sort. The last check covers an item with both dates missing,
    // where "missing goes first" must not answer true.
    EXPECT_FALSE(isOrderedBefore(items[5], items[6]));
    EXPECT_FALSE(isOrderedBefore(items[6], items[5]));
    EXPECT_FALSE(isOrderedBefore(items[3], items[3]));
}

// The first list holds the fetched reminders, the second those that linger. The result has each id
// once and is sorted as a whole: "ticked", due at 12:00, lands between 8:00 and 18:00 and is not
// appended.
TEST(ReminderOrder, LingeringRemindersStayListedOnceAndInPlace)
{
    const ReminderItem ticked = reminder("ticked", utc(5, 12), utc(1, 9));
    const ReminderItem stillOpen = reminder("open", utc(5, 18), utc(1, 9));
    const ReminderItem fetchedTwin = reminder("twin", utc(5, 8), utc(1, 9));
    // The lingering "twin" has no dates, so if it were kept it would show up as a fourth entry at
    // the end.
    const QList<ReminderItem> merged
        = mergeReminders({stillOpen, fetchedTwin}, {ticked, reminder("twin", std::nullopt, std::nullopt)});
    EXPECT_EQ(ids(merged), QStringList({"twin", "ticked", "open"}));
    // The fetched one wins over the lingering snapshot.
    EXPECT_EQ(merged[0], fetchedTwin);
}

// The two calendars titled "Home" are given with id 9 before 0, so a stable sort by title alone
// would leave them the wrong way round.
TEST(CalendarOrder, ByTitleAsReadThenByID)
{
    QList<EventStoreCalendar> calendars {
        {QStringLiteral("3"), QStringLiteral("Work")},
        {QStringLiteral("2"), QStringLiteral("Tasks")},
        {QStringLiteral("9"), QStringLiteral("Home")},
        {QStringLiteral("1"), QStringLiteral("Shopping")},
        {QStringLiteral("0"), QStringLiteral("Home")},
    };
    sortCalendars(calendars);
    QStringList order;
    for (const auto& calendar : calendars)
        order << calendar.id;
    EXPECT_EQ(order, QStringList({"0", "9", "1", "2", "3"}));
}

TEST(VideoCallLink, FindsTheFirstMeetingLinkInTheTextsOrder)
{
    const auto none = std::optional<QString>();
    const auto text = [](const char* value) { return std::optional<QString>(QString::fromUtf8(value)); };
    const struct {
        const char* name;
        QList<std::optional<QString>> texts;
        std::optional<QString> link;
    } cases[] = {
        {"plain", {text("https://zoom.us/j/1")}, QStringLiteral("https://zoom.us/j/1")},
        {"subdomain", {text("Join: https://us02web.zoom.us/j/77")},
            QStringLiteral("https://us02web.zoom.us/j/77")},
        {"only the same letters", {text("https://notzoom.us/j/1")}, std::nullopt},
        {"capitals", {text("HTTPS://Meet.Google.COM/abc-defg-hij")},
            QStringLiteral("HTTPS://Meet.Google.COM/abc-defg-hij")},
        {"bare host and path", {text("dial in at zoom.us/j/1 now")}, QStringLiteral("http://zoom.us/j/1")},
        {"trailing punctuation", {text("(see https://zoom.us/j/1).")}, QStringLiteral("https://zoom.us/j/1")},
        {"bare with punctuation", {text("zoom.us/j/1).")}, QStringLiteral("http://zoom.us/j/1")},
        {"a file link", {text("file://zoom.us/x")}, std::nullopt},
        {"a user name that looks like the host", {text("https://zoom.us@evil.example/")}, std::nullopt},
        {"another scheme", {text("ftp://zoom.us/j/1")}, std::nullopt},
        {"after a label", {text("Link:https://teams.microsoft.com/l/1")},
            QStringLiteral("https://teams.microsoft.com/l/1")},
        {"other hosts passed over", {text("https://example.org/x https://whereby.com/room")},
            QStringLiteral("https://whereby.com/room")},
        {"first in the text", {text("https://webex.com/a and https://zoom.us/j/2")},
            QStringLiteral("https://webex.com/a")},
        {"URL before location before notes",
            {text("https://example.org"), text("https://teams.live.com/m/1"), text("https://zoom.us/j/3")},
            QStringLiteral("https://teams.live.com/m/1")},
        {"notes when the others have none",
            {none, text("Room 4"), text("https://facetime.apple.com/join#v=1")},
            QStringLiteral("https://facetime.apple.com/join#v=1")},
        {"empty", {text(""), none}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findVideoCallLink(c.texts), c.link);
    }
}

// Needs the http or https scheme, in any case, and a host that is not empty; three slashes in a
// row leave the host empty. A bare host is refused here, although findVideoCallLink accepts one in
// a text, because that function adds the scheme to its result.
TEST(VideoCallLink, OnlyWebLinksWithAHostAreOpened)
{
    const struct {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://zoom.us/j/1", true},
        {"http://zoom.us/j/1", true},
        {"HTTPS://zoom.us/j/1", true},
        {"file:///etc/passwd", false},
        {"file://zoom.us/x", false},
        {"javascript:alert(1)", false},
        {"https:///path", false},
        {"zoom.us/j/1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(isOpenableMeetingLink(QString::fromLatin1(c.url)), c.openable);
    }
}

} // namespace pelvane
