/*
 * Fills the bar's context menu from the model's present state and turns a choice into a call on
 * the model or on a callback it holds. Ticks and submenus are settled while the menu is built, but
 * the icon size and the callbacks are read at the click. The actions capture a pointer to the
 * model and none to this struct, so a temporary DockMenu can build the menu, while the model has
 * to outlive it.
 */
#include "dock/bar/DockMenu.h"

#include "core/Texts.h"
#include "core/items/SpacerSize.h"
#include "core/widgets/WidgetCategory.h"
#include "core/widgets/WidgetKind.h"
#include "model/DockModel.h"
#include "widgets/kit/MenuText.h"

#include <QMenu>

namespace pelvane {

void DockMenu::addTo(QMenu& menu) const
{
    DockModel* target = &model;

    menu.addAction(Text::localized("Widget Gallery…"), [target] {
        // Looked up at the click, so a callback set after the menu was built still counts; without
        // one the click does nothing.
        if (target->onOpenGallery())
            target->onOpenGallery()();
    });

    QMenu* widgets = menu.addMenu(Text::localized("Add Widget"));
    for (const WidgetCategory category : allCases<WidgetCategory>()) {
        QList<WidgetKind> kinds;
        for (const WidgetKind kind : availableWidgetKinds()) {
            // Qualified because the loop variable of the same name hides the function.
            if (pelvane::category(kind) == category)
                kinds << kind;
        }
        // A category without a kind to add has no heading either.
        if (kinds.isEmpty())
            continue;
        widgets->addSection(plainMenuText(title(category)));
        for (const WidgetKind kind : std::as_const(kinds)) {
            // No "style" setting: the widget starts in its kind's default style.
            widgets->addAction(
                plainMenuText(title(kind)), [target, kind] { target->append(DockItem::Kind::widget(kind)); });
        }
    }

    menu.addAction(Text::localized("Add Folder…"), [target] { target->addFromOpenPanel(true); });
    menu.addAction(Text::localized("Add File or App…"), [target] { target->addFromOpenPanel(false); });
    menu.addAction(Text::localized("Add Spacer"), [target] { target->append(DockItem::Kind::spacer()); });
    menu.addAction(Text::localized("Add Small Spacer"), [target] {
        target->append(
            DockItem::Kind::spacer(), {{QString(spacerSizeSettingsKey), rawName(SpacerSize::small)}});
    });
    menu.addSeparator();

    QMenu* size = menu.addMenu(Text::localized("Size"));
    // The step counts from the size shown at the click: 48 asks the model for 52.
    size->addAction(Text::localized("Bigger"),
        [target] { target->setVisibleIconSize(target->derived().iconSize + sizeStep); });
    size->addAction(Text::localized("Smaller"),
        [target] { target->setVisibleIconSize(target->derived().iconSize - sizeStep); });
    QAction* magnification = size->addAction(Text::localized("Magnification"));
    magnification->setCheckable(true);
    magnification->setChecked(model.layout().settings.magnifies);
    // Unlike toggled, triggered is not emitted by setChecked, so setting the tick from code edits
    // no layout.
    QObject::connect(magnification, &QAction::triggered, target, [target](bool checked) {
        target->editLayout([checked](DockLayout& layout) { layout.settings.magnifies = checked; });
    });
    menu.addSeparator();

    const DockLayout& layout = model.layout();
    if (layout.profiles().size() >= 2) {
        QMenu* docks = menu.addMenu(Text::localized("Switch Dock"));
        for (const DockProfile& profile : layout.profiles()) {
            // Copied because the action outlives this loop, and the profiles may change before the
            // click.
            const QUuid id = profile.id;
            QAction* action
                = docks->addAction(plainMenuText(profile.name), [target, id] { target->switchProfile(id); });
            action->setCheckable(true);
            action->setChecked(id == layout.activeProfileID());
        }
    }

    menu.addAction(Text::localized("Dock Settings…"), [target] {
        if (target->onOpenSettings())
            target->onOpenSettings()();
    });
}

// A given parent owns the menu too, through Qt's object tree, so the returned pointer must be
// reset or released before that parent is destroyed.
std::unique_ptr<QMenu> DockMenu::make(QWidget* parent) const
{
    auto menu = std::make_unique<QMenu>(parent);
    addTo(*menu);
    return menu;
}

} // namespace pelvane
