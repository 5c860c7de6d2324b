/*
 * Checks how a calendar item's string options are written and read, and how an event's start
 * becomes a label. The writing tests go through a full round trip: a settings map is stored on an
 * item, the item is put into a model, a setter runs on a context made from both, and the settings
 * are read back from the model's layout. The label and filter tests call CalendarSettings directly
 * with a fixed present and hand-made events, so no store or widget takes part.
 */
#include "widgets/calendar/CalendarSettings.h"

#include "model/DockModelFixture.h"
#include "support/ScopedLocale.h"
#include "support/ScopedTimeZone.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace pelvane {

namespace {

using testing::DockModelTest;
using testing::widgetItem;

class CalendarSettingsTest : public DockModelTest {
protected:
    // The item's options after `write` ran on a calendar item stored with `settings`.
    QMap<QString, QString> written(
        QMap<QString, QString> settings, const std::function<void(const WidgetContext&)>& write)
    {
        // The settings come back from the model and not from the local item, which is a separate
        // object the setter has no way to change. A setter that failed to reach the model would
        // therefore show up as unchanged settings.
        const DockItem item = widgetItem(WidgetKind::calendar, std::move(settings));
        const auto model = makeModel({item});
        write(WidgetContext::make(item, *model));
        return model->layout().findItem(item.id)->settings;
    }
};

} // namespace

TEST_F(CalendarSettingsTest, HidingAndShowingWritesTheSortedListOnEveryCall)
{
    // An empty `written` means that the key must be gone, not that it holds an empty string. In
    // the third case ",b,,a,a" becomes "a,b": empty entries and duplicates drop out and the rest
    // is sorted, although "z" was not in the list. A blank is part of an identifier, so " a" stays
    // as it is and sorts before "b".
    const struct {
        const char* name;
        std::optional<QString> stored;
        bool hidden;
        const char* calendar;
        std::optional<QString> written;
    } cases[] = {
        {"hide into a list", QStringLiteral("c,a"), true, "b", QStringLiteral("a,b,c")},
        {"show the last", QStringLiteral("a"), false, "a", std::nullopt},
        {"show one not hidden rewrites the list", QStringLiteral(",b,,a,a"), false, "z",
            QStringLiteral("a,b")},
        {"hide one already hidden", QStringLiteral("a"), true, "a", QStringLiteral("a")},
        {"blanks are kept", QStringLiteral(" a"), true, "b", QStringLiteral(" a,b")},
        {"first hidden", std::nullopt, true, "x", QStringLiteral("x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMap<QString, QString> settings {{QStringLiteral("allDay"), QStringLiteral("hide")}};
        // Without a stored value the key is left out altogether, so "first hidden" starts from an
        // item that has no list yet.
        if (c.stored)
            settings.insert(QStringLiteral("hiddenCalendars"), *c.stored);
        const auto after = written(settings, [&](const WidgetContext& context) {
            CalendarSettings::setHidden(c.hidden, QString::fromLatin1(c.calendar), context);
        });
        EXPECT_EQ(after.contains(QStringLiteral("hiddenCalendars")), c.written.has_value());
        if (c.written) {
            EXPECT_EQ(after.value(QStringLiteral("hiddenCalendars")), *c.written);
        }
        // The other option has to survive each rewrite of the list.
        EXPECT_EQ(after.value(QStringLiteral("allDay")), QStringLiteral("hide"));
    }
}

TEST_F(CalendarSettingsTest, TheAllDayToggleWritesHideOrRemovesTheKey)
{
    const auto off = written(
        {}, [](const WidgetContext& context) { CalendarSettings::setIncludesAllDay(false, context); });
    EXPECT_EQ(off.value(QStringLiteral("allDay")), QStringLiteral("hide"));
    // The stored "HIDE" differs in case from the "hide" that the setter writes; turning all-day
    // events on still removes the key.
    const auto on = written({{QStringLiteral("allDay"), QStringLiteral("HIDE")}},
        [](const WidgetContext& context) { CalendarSettings::setIncludesAllDay(true, context); });
    EXPECT_FALSE(on.contains(QStringLiteral("allDay")));
}

TEST_F(CalendarSettingsTest, TheTimeLabelInTheLocalesWords)
{
    const ScopedTimeZone zone("Europe/Berlin");
    const ScopedLocale locale("en_US");
    const QTimeZone berlin("Europe/Berlin");
    const QDateTime now(QDate(2026, 1, 5), QTime(9, 0), berlin);
    const TimeFormat format {QStringLiteral("h:mm AP"), true};
    // Each event lasts ten minutes. at(-600) thus ends exactly at the present and is still
    // labelled "Now".
    const auto at = [&](qint64 seconds, bool allDay = false) {
        return CalendarEventItem {
            .startDate = now.addSecs(seconds), .endDate = now.addSecs(seconds + 600), .isAllDay = allDay};
    };
    // Minutes round up: 30 seconds give "in 1 min" and 3540 give "in 59 min". At 3541 seconds the
    // next full minute would be the 60th, so the clock time 9:59 AM takes over. 15 and a half
    // hours after Monday 9:00 is 0:30 on Tuesday, which adds the weekday. "All day" wins over
    // "Now" for an event that starts at the present.
    const struct {
        CalendarEventItem event;
        const char* label;
    } cases[] = {
        {at(0, true), "All day"},
        {at(0), "Now"},
        {at(-600), "Now"},
        {at(30), "in 1 min"},
        {at(3540), "in 59 min"},
        {at(3541), "9:59 AM"},
        {at(6 * 3600 + 1800), "3:30 PM"},
        {at(15 * 3600 + 30 * 60), "Tue 12:30 AM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CalendarSettings::timeLabel(c.event, now, format, QLocale(QStringLiteral("en_US"))),
            QString::fromLatin1(c.label));
    }
}

TEST_F(CalendarSettingsTest, VisibleEventsFollowTheItemsOptions)
{
    // Each rejected event fails for one reason: "day" is in a visible calendar but lasts all day,
    // and "hidden" is timed but belongs to calendar "b". If either option were ignored, a second
    // event would be left.
    const QList<CalendarEventItem> events {
        {.id = QStringLiteral("day"), .calendarIdentifier = QStringLiteral("a"), .isAllDay = true},
        {.id = QStringLiteral("hidden"), .calendarIdentifier = QStringLiteral("b")},
        {.id = QStringLiteral("shown"), .calendarIdentifier = QStringLiteral("a")},
    };
    const DockItem item = widgetItem(WidgetKind::calendar,
        {{QStringLiteral("hiddenCalendars"), QStringLiteral("b")},
            {QStringLiteral("allDay"), QStringLiteral("hide")}});
    const auto model = makeModel({item});
    const auto visible = CalendarSettings::visibleEvents(events, WidgetContext::make(item, *model));
    ASSERT_EQ(visible.size(), 1);
    EXPECT_EQ(visible[0].id, QStringLiteral("shown"));
}

} // namespace pelvane
