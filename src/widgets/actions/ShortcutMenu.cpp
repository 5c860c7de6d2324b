/*
 * Builds a shortcut tile's context-menu entries from the names the catalogue holds at that moment;
 * it does not list them anew. The actions fire later, so they keep a weak pointer to the catalogue
 * and a copy of the setting writer.
 */
#include "widgets/actions/ShortcutMenu.h"

#include "core/LinuxTexts.h"
#include "core/Texts.h"
#include "model/DockModel.h"
#include "platform/Workspace.h"
#include "widgets/actions/ShortcutWidget.h"
#include "widgets/actions/ShortcutsCatalog.h"
#include "widgets/host/WidgetSettingWriter.h"

#include <QMenu>
#include <QPointer>

namespace pelvane {

namespace {

// Menus read "&" as a mnemonic; a shortcut's name is shown as it is.
QString literal(QString text)
{
    // "R&D" becomes "R&&D", which the menu shows as "R&D".
    return text.replace(u'&', QStringLiteral("&&"));
}

} // namespace

void ShortcutMenu::addTo(QMenu& menu) const
{
    // Weak, because the catalogue may be gone by the time an action fires.
    const QPointer<ShortcutsCatalog> live = catalog ? catalog : ShortcutsCatalog::shared();
    const WidgetSettingWriter writer(context);
    const std::optional<QString> chosen = context.setting(ShortcutWidget::nameKey);

    QMenu* shortcuts = menu.addMenu(Text::localized("Shortcut"));
    const QStringList names = live ? live->names() : QStringList();
    if (names.isEmpty())
        shortcuts->addAction(Text::localized("No Shortcuts Found"))->setEnabled(false);
    for (const QString& name : names) {
        QAction* action = shortcuts->addAction(literal(name));
        action->setCheckable(true);
        // With no setting stored, the empty optional equals no name and nothing is ticked.
        action->setChecked(chosen == name);
        QObject::connect(
            action, &QAction::triggered, shortcuts, writer.writing(name, ShortcutWidget::nameKey));
    }
    shortcuts->addSeparator();
    shortcuts->addAction(Text::localized("Reload List"), [live] {
        if (live)
            live->reload();
    });

    menu.addAction(Text::localized(linuxTexts::openShortcutsFolder), [live, writer] {
        // Asked for at the click, not when the menu is built.
        DockModel* model = writer.model();
        if (live && model && model->workspace())
            model->workspace()->openURL(live->openableURL());
    });
    menu.addSeparator();
}

} // namespace pelvane
