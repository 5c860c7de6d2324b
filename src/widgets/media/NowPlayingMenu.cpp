/*
 * Adds the now-playing entries to a context menu. Checks, installed players and refusals are read
 * once while addTo() runs, so later changes do not reach a menu already built. The actions write
 * options through NowPlayingOptions or call the shared service.
 */
#include "widgets/media/NowPlayingMenu.h"

#include "core/Texts.h"
#include "model/DockModel.h"
#include "platform/Workspace.h"
#include "widgets/media/NowPlayingOptions.h"
#include "widgets/media/NowPlayingService.h"

#include <QActionGroup>
#include <QMenu>
#include <QPointer>

namespace pelvane {

void NowPlayingMenu::addTo(QMenu& menu) const
{
    const QPointer<NowPlayingService> service = NowPlayingService::shared();
    // A local copy for the lambdas: naming the member would capture `this`, and the struct need
    // not live until an entry is chosen.
    const WidgetContext c = context;

    QMenu* sources = menu.addMenu(Text::localized("Source"));
    const NowPlayingSource current = NowPlayingOptions::source(c);
    for (const NowPlayingSource source : allNowPlayingSources) {
        QAction* action = sources->addAction(sourceTitle(source));
        action->setCheckable(true);
        action->setChecked(source == current);
        // The menu is the connection's context object, so the connection ends with it.
        QObject::connect(action, &QAction::triggered, &menu,
            [c, source] { NowPlayingOptions::setSetting(c, NowPlayingOptions::sourceKey, rawName(source)); });
    }

    QAction* hide = menu.addAction(Text::localized("Hide When No Player Is Running"));
    hide->setCheckable(true);
    hide->setChecked(NowPlayingOptions::hidesIdle(c));
    // `on` is the state after the click, since a checkable action toggles before it emits
    // triggered.
    QObject::connect(hide, &QAction::triggered, &menu, [c](bool on) {
        NowPlayingOptions::setSetting(
            c, NowPlayingOptions::hideIdleKey, on ? std::optional(QStringLiteral("1")) : std::nullopt);
    });

    for (const MusicPlayer player : allMusicPlayers) {
        if (!service || !service->isInstalled(player))
            continue;
        QObject::connect(menu.addAction(Text::localized("Open %@", {playerTitle(player)})),
            &QAction::triggered, &menu, [service, player] {
                // Asked again on the click, as the service may have been destroyed while the menu
                // was open; the QPointer is null then.
                if (service)
                    service->open(player);
            });
    }

    if (service && !service->deniedPlayers().isEmpty()) {
        const QPointer<DockModel> model = c.model;
        QObject::connect(
            menu.addAction(Text::localized("Automation Settings…")), &QAction::triggered, &menu, [model] {
                // This system has no such page; the workspace refuses the address as it is.
                if (model && model->workspace())
                    model->workspace()->openURL(QStringLiteral(
                        "x-apple.systempreferences:com.apple.preference.security?Privacy_Automation"));
            });
    }
    menu.addSeparator();
}

} // namespace pelvane
