/*
 * Checks how an item's stored list id turns into the reminders it shows, without any widget.
 * selectedList() looks the id up among the service's lists, and its result goes into reminders(),
 * so an id that names no list ends up as all lists.
 */
#include "widgets/calendar/RemindersSettings.h"
#include "widgets/calendar/EventStoreService.h"

#include "support/FakeEventStore.h"
#include "support/ManualScheduler.h"
#include "support/QtPrinters.h"
#include "support/WidgetContexts.h"

#include <gtest/gtest.h>

namespace pelvane {

TEST(RemindersSettings, TheChosenListsRemindersOrAllWhenItNamesNoList)
{
    ManualClock clock;
    ManualScheduler scheduler {clock};
    // Declared before the service, which reads it again at each reload and so must not outlive it.
    FakeEventStore store;
    store.reminderLists = {
        {QStringLiteral("home"), QStringLiteral("Home")}, {QStringLiteral("work"), QStringLiteral("Work")}};
    store.openReminders = {
        {.id = QStringLiteral("1"), .listIdentifier = QStringLiteral("work")},
        {.id = QStringLiteral("2"), .listIdentifier = QStringLiteral("home")},
        {.id = QStringLiteral("3"), .listIdentifier = QStringLiteral("work")},
    };
    EventStoreService service {clock, scheduler, store};
    service.activate(EntityType::reminder);
    // Ticked off and no longer open in the store: still listed while it lingers.
    service.complete(store.openReminders[2]);
    // Has to follow complete(), which takes the reminder from this very list. After the reload
    // only the service still knows reminder 3.
    store.openReminders.removeLast();
    service.reload(EntityType::reminder);

    const struct {
        const char* name;
        std::optional<QString> list;
        std::optional<QString> selected;
        QStringList ids;
    } cases[] = {
        {"no option", std::nullopt, std::nullopt, {"1", "2", "3"}},
        {"a list", QStringLiteral("work"), QStringLiteral("work"), {"1", "3"}},
        {"a list that is gone", QStringLiteral("gone"), std::nullopt, {"1", "2", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMap<QString, QString> settings;
        if (c.list)
            settings.insert(QStringLiteral("list"), *c.list);
        const WidgetContext context
            = widgetContext(WidgetKind::reminders, DockEdge::bottom, 48, std::nullopt, settings);
        const auto selected = RemindersSettings::selectedList(context, service);
        // Compares ids alone; a stale id and no option both give nullopt.
        EXPECT_EQ(selected ? std::optional(selected->id) : std::nullopt, c.selected);
        QStringList ids;
        for (const ReminderItem& reminder : RemindersSettings::reminders(selected, service))
            ids << reminder.id;
        // The order counts as well: the lingering 3 keeps its place at the end.
        EXPECT_EQ(ids, c.ids);
    }
}

} // namespace pelvane
