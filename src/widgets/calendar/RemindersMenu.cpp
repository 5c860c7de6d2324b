/*
 * Fills a context menu from the reminders service and from the stored "list" setting. Whether
 * access is granted, denied or neither decides which entries appear: the list choices need it
 * granted, and the notice of a missing service needs it denied or no service at all. Choices go
 * out through a WidgetSettingWriter, while the other commands call the service when they are
 * triggered.
 */
#include "widgets/calendar/RemindersMenu.h"

#include "core/Texts.h"
#include "widgets/calendar/EventStoreService.h"
#include "widgets/host/WidgetSettingWriter.h"

#include <QActionGroup>
#include <QMenu>
#include <QPointer>

namespace pelvane {

namespace {

// Menus read "&" as a keyboard mnemonic; list titles are shown exactly as they are.
QString literal(QString title)
{
    // Qt draws "&&" as a single "&", so "R&D" goes in as "R&&D" and reads "R&D".
    return title.replace(u'&', QStringLiteral("&&"));
}

} // namespace

void RemindersMenu::addTo(QMenu& menu) const
{
    // Held in a QPointer because the lambdas below keep a copy: it turns null if the service is
    // destroyed before the entry is triggered.
    const QPointer<EventStoreService> store = service ? service : EventStoreService::shared();
    const bool granted = store && store->reminderAccess() == EventStoreAccess::granted;
    if (granted) {
        QMenu* lists = menu.addMenu(Text::localized("List"));
        auto* group = new QActionGroup(lists);
        group->setExclusive(true);
        const WidgetSettingWriter writer(context);
        // Without the setting this is the empty string, which is also the value "All Lists" is
        // added with, so that entry gets the tick.
        const QString selected = context.setting(QStringLiteral("list")).value_or(QString());
        const auto add = [&](const QString& title, const QString& value) {
            QAction* action = lists->addAction(literal(title),
                writer.writing(
                    value.isEmpty() ? std::nullopt : std::optional(value), QStringLiteral("list")));
            action->setCheckable(true);
            action->setChecked(value == selected);
            group->addAction(action);
        };
        add(Text::localized("All Lists"), QString());
        for (const EventStoreCalendar& list : store->reminderLists())
            add(list.title, list.id);
    }
    // Said rather than a command that could change nothing: the tasks come once the service runs.
    const bool missingService = !store || store->reminderAccess() == EventStoreAccess::denied;
    if (missingService)
        menu.addAction(EventStoreService::noServiceText())->setEnabled(false);
    if (store && !store->canOpenApp(EntityType::reminder)) {
        menu.addAction(EventStoreService::noApplicationText(EntityType::reminder))->setEnabled(false);
    } else {
        menu.addAction(Text::localized("Open Reminders"), [store] {
            if (store)
                store->openApp(QStringLiteral("com.apple.reminders"));
        });
    }
    if (!missingService) {
        menu.addAction(Text::localized("Refresh"), [store] {
            if (store)
                store->reload(EntityType::reminder);
        });
    }
    menu.addSeparator();
}

} // namespace pelvane
