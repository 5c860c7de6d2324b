#include "widgets/note/NoteMenu.h"

#include "core/Texts.h"
#include "core/note/NotePaper.h"
#include "model/DockModel.h"
#include "widgets/note/NoteWidget.h"

#include <QMenu>
#include <QPointer>

namespace pelvane {

void NoteMenu::addTo(QMenu& menu) const
{
    QMenu* colors = menu.addMenu(localized(QT_TRANSLATE_NOOP("pelvane", "Color")));
    const NotePaper shown = notePaper(context.setting(NoteWidget::colorKey));
    const QPointer<DockModel> model = context.model;
    for (const NotePaper paper : allCases<NotePaper>()) {
        QAction* action = colors->addAction(title(paper));
        action->setCheckable(true);
        action->setChecked(paper == shown);
        QObject::connect(action, &QAction::triggered, colors, [model, id = context.item.id, paper] {
            if (model)
                model->setSetting(rawName(paper), NoteWidget::colorKey, id);
        });
    }
    menu.addSeparator();
}

} // namespace pelvane
