/*
 * Adds the entries that edit the list of zones. The list each entry will write is worked out while
 * the menu is being built, from the zones listed at that time.
 */
#include "widgets/time/WorldClockMenu.h"

#include "core/Texts.h"
#include "core/time/WorldClockZones.h"
#include "widgets/host/WidgetSettingWriter.h"

#include <QMenu>

namespace pelvane {

void WorldClockMenu::addTo(QMenu& menu) const
{
    const QList<QByteArray> listed = WorldClockZones::ids(
        WorldClockZones::current(context.setting(WorldClockZones::settingKey), context.style.id));
    const auto write = [writer = WidgetSettingWriter(context)](const QList<QByteArray>& ids) {
        return writer.writing(WorldClockZones::join(ids), WorldClockZones::settingKey);
    };
    // Gives a copy of the list with each occurrence of the zone taken out; a zone that is not
    // listed leaves the copy equal to the original.
    const auto without = [&](const QByteArray& zone) {
        QList<QByteArray> rest = listed;
        rest.removeAll(zone);
        return rest;
    };

    if (context.style.id == QStringLiteral("cities")) {
        QMenu* add = menu.addMenu(Text::localized("Add City"));
        for (const char* preset : WorldClockZones::common) {
            const QByteArray id(preset);
            if (listed.contains(id) || !WorldClockZones::zone(QString::fromLatin1(id)))
                continue;
            add->addAction(WorldClockZones::cityName(QString::fromLatin1(id)), write(listed + QList {id}));
        }
        add->setEnabled(listed.size() < maximumCities);
        // Removing the only city would write an empty list, so no such entry is offered.
        if (listed.size() >= 2) {
            for (const QByteArray& id : listed) {
                menu.addAction(
                    Text::localized("Remove %@", {WorldClockZones::cityName(QString::fromLatin1(id))}),
                    write(without(id)));
            }
        }
    } else {
        QMenu* city = menu.addMenu(Text::localized("City"));
        for (const char* preset : WorldClockZones::common) {
            const QByteArray id(preset);
            if (!WorldClockZones::zone(QString::fromLatin1(id)))
                continue;
            // Moves the choice to the front without listing it twice: with A, B, C listed,
            // choosing C writes C, A, B, and choosing a new D writes D, A, B, C.
            QAction* action = city->addAction(
                WorldClockZones::cityName(QString::fromLatin1(id)), write(QList {id} + without(id)));
            action->setCheckable(true);
            // Only the first zone counts as the choice here; the empty test comes first because
            // first() needs an element.
            action->setChecked(!listed.isEmpty() && listed.first() == id);
        }
    }
    menu.addSeparator();
}

} // namespace pelvane
