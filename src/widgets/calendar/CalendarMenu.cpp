/*
 * Fills a context menu from the state of the event service and the settings at the moment of the
 * call. Entries that depend on the service are chosen by whether it exists, what access it gives
 * and whether it can open an application. The actions write back through CalendarSettings or call
 * the service, and nothing here updates the menu afterwards.
 */
#include "widgets/calendar/CalendarMenu.h"

#include "core/Texts.h"
#include "widgets/calendar/CalendarSettings.h"
#include "widgets/calendar/EventStoreService.h"
#include "widgets/kit/MenuText.h"

#include <QMenu>
#include <QPointer>

namespace pelvane {

void CalendarMenu::addTo(QMenu& menu) const
{
    // The actions run later than this call, so they hold a guarded pointer and test it again
    // before use.
    const QPointer<EventStoreService> store = service ? service : EventStoreService::shared();
    if (store && !store->canOpenApp(EntityType::event)) {
        // Said where the command would be, rather than a command that does nothing.
        menu.addAction(EventStoreService::noApplicationText(EntityType::event))->setEnabled(false);
    } else {
        QObject::connect(
            menu.addAction(Text::localized("Open Calendar")), &QAction::triggered, &menu, [store] {
                if (store)
                    store->openCalendar(std::nullopt);
            });
    }

    // Access that is neither granted nor denied gives no submenu and no missing-service notice,
    // but still a refresh entry.
    const bool granted = store && store->eventAccess() == EventStoreAccess::granted;
    if (granted) {
        QMenu* calendars = menu.addMenu(Text::localized("Calendars"));
        const QSet<QString> hidden = CalendarSettings::hiddenCalendars(context);
        for (const EventStoreCalendar& calendar : store->eventCalendars()) {
            QAction* toggle = calendars->addAction(plainMenuText(calendar.title));
            toggle->setCheckable(true);
            toggle->setChecked(!hidden.contains(calendar.id));
            // A check means shown, while the setting stores hidden, hence the negation. Context
            // and id are copied because the action outlives both the loop variable and this call.
            QObject::connect(
                toggle, &QAction::triggered, &menu, [context = context, id = calendar.id](bool on) {
                    CalendarSettings::setHidden(!on, id, context);
                });
        }
    }
    // Said rather than a command that could change nothing: the events come once the service runs.
    const bool missingService = !store || store->eventAccess() == EventStoreAccess::denied;
    if (missingService && context.style.id != u"date")
        menu.addAction(EventStoreService::noServiceText())->setEnabled(false);

    QAction* allDay = menu.addAction(Text::localized("Include All-Day Events"));
    allDay->setCheckable(true);
    allDay->setChecked(CalendarSettings::includesAllDay(context));
    QObject::connect(allDay, &QAction::triggered, &menu,
        [context = context](bool on) { CalendarSettings::setIncludesAllDay(on, context); });

    if (!missingService) {
        QObject::connect(menu.addAction(Text::localized("Refresh")), &QAction::triggered, &menu, [store] {
            if (store)
                store->reload(EntityType::event);
        });
    }
    menu.addSeparator();
}

} // namespace pelvane
