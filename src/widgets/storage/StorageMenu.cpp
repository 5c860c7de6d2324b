/*
 * Adds the storage entries to a context menu from the scan state read once, so an open menu keeps
 * its entries when the scan moves on. The handlers run after this call has returned, so they hold
 * copies and guarded pointers, and they are connected with the menu as context, which ends them
 * with it.
 */
#include "widgets/storage/StorageMenu.h"

#include "core/Texts.h"
#include "model/DockModel.h"
#include "widgets/storage/StorageResultsWindow.h"
#include "widgets/storage/StorageService.h"

#include <QMenu>
#include <QPointer>

namespace pelvane {

void StorageMenu::addTo(QMenu& menu) const
{
    // The application's service; tests that make none still see the items.
    const QPointer<StorageService> service = StorageService::shared();
    // A missing service counts as idle, so the menu offers a first scan.
    const ScanState scan = service ? service->scan() : ScanState::idle();
    // The context is copied into the handler, since this object may be gone when the entry is
    // chosen.
    const auto showWindow
        = [context = context] { StorageResultsWindow::queue(context, &StorageResultsWindow::show); };
    const auto confirm
        = [context = context] { StorageResultsWindow::queue(context, &StorageResultsWindow::confirmScan); };
    if (scan.progress()) {
        QObject::connect(
            menu.addAction(Text::localized("Show Scan Progress…")), &QAction::triggered, &menu, showWindow);
        QObject::connect(
            menu.addAction(Text::localized("Cancel Scan")), &QAction::triggered, &menu, [service] {
                if (service)
                    service->cancelScan();
            });
    } else if (scan.result()) {
        QObject::connect(
            menu.addAction(Text::localized("Show Scan Results…")), &QAction::triggered, &menu, showWindow);
        QObject::connect(
            menu.addAction(Text::localized("Scan Home Folder Again…")), &QAction::triggered, &menu, confirm);
    } else {
        QObject::connect(
            menu.addAction(Text::localized("Scan Home Folder…")), &QAction::triggered, &menu, confirm);
    }
    const QPointer<DockModel> model = context.model;
    if (StorageService::hasStorageSettings()) {
        QObject::connect(
            menu.addAction(Text::localized("Open Storage Settings")), &QAction::triggered, &menu, [model] {
                // Checked when the entry is chosen: the model may have gone while the menu was
                // open.
                if (model && model->workspace())
                    StorageService::openStorageSettings(*model->workspace());
            });
    }
    QObject::connect(menu.addAction(Text::localized("Refresh")), &QAction::triggered, &menu, [service] {
        if (service)
            service->refresh();
    });
    menu.addSeparator();
}

} // namespace pelvane
