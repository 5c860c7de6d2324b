/*
 * Adds two entries whose actions capture the model pointer and the id by value, so they outlive
 * this struct, often a temporary.
 */
#include "widgets/host/WidgetItemActions.h"

#include "core/Texts.h"
#include "model/DockModel.h"

#include <QMenu>

namespace pelvane {

void WidgetItemActions::addTo(QMenu& menu) const
{
    DockModel* target = &model;
    const QUuid id = item.id;
    menu.addAction(Text::localized("Duplicate"), [target, id] { target->duplicate(id); });
    menu.addAction(Text::localized("Remove Widget"), [target, id] { target->remove(id); });
}

} // namespace pelvane
