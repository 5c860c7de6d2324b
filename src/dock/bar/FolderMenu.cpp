/*
 * Builds a folder's context menu as a snapshot: check marks and the enabled state are worked out
 * from the item while addTo() runs. Choosing an entry calls the model, for settings through
 * setSetting(), and leaves the copied item as it was, so a menu has to be built anew to show the
 * result. For colour and display, the default is the absence of the key.
 */
#include "dock/bar/FolderMenu.h"

#include "core/LinuxTexts.h"
#include "core/RawNames.h"
#include "core/Texts.h"
#include "core/items/FolderSettings.h"
#include "dock/bar/IconMenu.h"
#include "model/DockModel.h"

#include <QMenu>

namespace pelvane {

bool FolderMenu::setting(const QString& key, const std::optional<QString>& value) const
{
    const auto found = item.settings.constFind(key);
    // An absent key matches only none, and a present key never matches none, even when its value
    // is empty.
    if (found == item.settings.cend())
        return !value.has_value();
    return value && *value == *found;
}

void FolderMenu::setSetting(const QString& key, const std::optional<QString>& value) const
{
    model.setSetting(value, key, item.id);
}

void FolderMenu::addTo(QMenu& menu) const
{
    DockModel* target = &model;
    const DockItem folder = item;
    // The actions run after addTo() has returned, when this object may be gone, so they capture
    // copies. The copy still refers to the model, which must outlive the menu.
    const FolderMenu self = *this;

    // Adds a checkable entry that stores `value` under `key` whatever its check state.
    const auto addChoice = [&self](QMenu& into, const QString& title, const QString& key,
                               const std::optional<QString>& value, bool checked) {
        QAction* action = into.addAction(title, [self, key, value] { self.setSetting(key, value); });
        action->setCheckable(true);
        action->setChecked(checked);
    };

    menu.addAction(
        Text::localized(linuxTexts::openInFileManager), [target, folder] { target->open(folder); });
    menu.addSeparator();
    menu.addAction(Text::localized("Rename…"), [target, folder] { target->renameFolder(folder); });

    const bool showsName = showsFolderName(item);
    // The state at building time decides the action: with the name shown, choosing the entry
    // removes the key, otherwise it stores 1.
    QAction* name = menu.addAction(Text::localized("Show Name Below Icon"), [self, showsName] {
        self.setSetting(
            folderSettingKeys::showsName, showsName ? std::nullopt : std::optional(QStringLiteral("1")));
    });
    name->setCheckable(true);
    name->setChecked(showsName);

    QMenu* colors = menu.addMenu(Text::localized("Color"));
    addChoice(*colors, Text::localized("System"), folderSettingKeys::color, std::nullopt,
        setting(folderSettingKeys::color, std::nullopt));
    colors->addSeparator();
    // A stored value that equals no raw name leaves all entries unchecked, System too, because
    // System needs the key to be absent.
    for (const FolderColor color : allCases<FolderColor>()) {
        const QString raw = rawName(color);
        addChoice(
            *colors, title(color), folderSettingKeys::color, raw, setting(folderSettingKeys::color, raw));
    }

    const bool showsLetter = !folderLetter(item).isEmpty();
    QAction* letter = menu.addAction(Text::localized("Show Letter"), [self, showsLetter] {
        // Off stores an empty letter; on removes it, so the title's first letter returns.
        self.setSetting(folderSettingKeys::letter, showsLetter ? std::optional(QString()) : std::nullopt);
    });
    letter->setCheckable(true);
    letter->setChecked(showsLetter);
    // The letter belongs to the drawn folder, which the tile shows only while a colour is set.
    letter->setEnabled(folderColor(item).has_value());

    QMenu* display = menu.addMenu(Text::localized("Display As"));
    addChoice(*display, Text::localized("Stack"), folderSettingKeys::display, std::nullopt,
        setting(folderSettingKeys::display, std::nullopt));
    const QString finder = QStringLiteral("finder");
    addChoice(*display, Text::localized(linuxTexts::openInFileManager), folderSettingKeys::display, finder,
        setting(folderSettingKeys::display, finder));

    QMenu* sorts = menu.addMenu(Text::localized("Sort By"));
    // The check mark follows the order that folderSort() returns, not the stored text, so an item
    // without the key is matched as well.
    const FolderSort currentSort = folderSort(item);
    for (const FolderSort sort : allCases<FolderSort>())
        addChoice(*sorts, title(sort), folderSettingKeys::sort, rawName(sort), sort == currentSort);

    IconMenu {item, model}.addTo(menu);
    menu.addSeparator();
    const QUuid id = item.id;
    menu.addAction(Text::localized("Add Spacer After"),
        [target, id] { target->insertAfter(DockItem::Kind::spacer(), id); });
    menu.addAction(Text::localized("Remove from Dock"), [target, id] { target->remove(id); });
}

} // namespace pelvane
