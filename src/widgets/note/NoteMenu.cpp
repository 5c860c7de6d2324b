/*
 * Fills the submenu from the list of papers, reading the stored paper once for the tick and
 * connecting each entry to a write of its own name.
 */
#include "widgets/note/NoteMenu.h"

#include "core/Texts.h"
#include "core/note/NotePaper.h"
#include "widgets/host/WidgetSettingWriter.h"
#include "widgets/note/NoteWidget.h"

#include <QMenu>

namespace pelvane {

void NoteMenu::addTo(QMenu& menu) const
{
    QMenu* colors = menu.addMenu(Text::localized("Color"));
    const NotePaper shown = notePaper(context.setting(NoteWidget::colorKey));
    const WidgetSettingWriter writer(context);
    for (const NotePaper paper : allCases<NotePaper>()) {
        QAction* action = colors->addAction(title(paper));
        action->setCheckable(true);
        action->setChecked(paper == shown);
        // With `colors` as the context object, the connection ends when the submenu is destroyed.
        QObject::connect(
            action, &QAction::triggered, colors, writer.writing(rawName(paper), NoteWidget::colorKey));
    }
    menu.addSeparator();
}

} // namespace pelvane
