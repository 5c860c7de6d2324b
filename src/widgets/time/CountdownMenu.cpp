#include "widgets/time/CountdownMenu.h"

#include "core/Texts.h"
#include "model/DockModel.h"
#include "widgets/time/CountdownEditorWindow.h"
#include "widgets/time/CountdownSettings.h"

#include <QMenu>
#include <QPointer>

namespace pelvane {

void CountdownMenu::addTo(QMenu& menu) const
{
    menu.addAction(localized("Edit…"), [context = context] { CountdownEditorWindow::show(context); });
    if (CountdownSettings::target(context)) {
        menu.addAction(
            localized("Clear"), [model = QPointer<DockModel>(context.model), id = context.item.id] {
                if (model)
                    model->setSetting(std::nullopt, CountdownSettings::targetKey, id);
            });
    }
    menu.addSeparator();
}

} // namespace pelvane
