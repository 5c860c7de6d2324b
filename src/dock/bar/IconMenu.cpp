/*
 * Adds the entries that choose or reset an item's icon; their actions copy the model pointer and
 * the id, so they don't depend on this object's lifetime.
 */
#include "dock/bar/IconMenu.h"

#include "core/Texts.h"
#include "core/items/ItemSettingKeys.h"
#include "model/DockModel.h"

#include <QMenu>

namespace pelvane {

void IconMenu::addTo(QMenu& menu) const
{
    DockModel* target = &model;
    const QUuid id = item.id;
    menu.addAction(Text::localized("Change Icon…"), [target, id] { target->chooseIcon(id); });
    if (item.settings.contains(itemSettingKeys::icon))
        menu.addAction(Text::localized("Reset Icon"), [target, id] { target->resetIcon(id); });
}

} // namespace pelvane
