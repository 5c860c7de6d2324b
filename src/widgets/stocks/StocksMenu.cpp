/*
 * Adds the stocks entries to a menu, leaving out the one that opens the application when the
 * workspace does not have it. The handlers run after addTo() has returned, so they capture a copy
 * of the context or guarded pointers, not this object.
 */
#include "widgets/stocks/StocksMenu.h"

#include "core/Texts.h"
#include "model/DockModel.h"
#include "platform/Workspace.h"
#include "widgets/stocks/StocksService.h"
#include "widgets/stocks/StocksWatchlistWindow.h"

#include <QMenu>
#include <QPointer>

namespace pelvane {

void StocksMenu::addTo(QMenu& menu) const
{
    QObject::connect(menu.addAction(Text::localized("Edit Watchlist…")), &QAction::triggered, &menu,
        [context = context] { StocksWatchlistWindow::show(context); });
    const QPointer<StocksService> service = StocksService::shared();
    QObject::connect(menu.addAction(Text::localized("Refresh")), &QAction::triggered, &menu, [service] {
        if (service)
            service->refresh();
    });
    const QPointer<DockModel> model = context.model;
    if (canOpenStocks(context)) {
        QObject::connect(
            menu.addAction(Text::localized("Open in Stocks")), &QAction::triggered, &menu, [model] {
                // The model or its workspace may have gone between building the menu and the
                // click, so both are tested again.
                if (model && model->workspace())
                    model->workspace()->openApplication(QString::fromLatin1(stocksApplication));
            });
    }
    menu.addSeparator();
}

bool StocksMenu::canOpenStocks(const WidgetContext& context)
{
    DockModel* model = context.model;
    return model && model->workspace()
        && model->workspace()->hasApplication(QString::fromLatin1(stocksApplication));
}

} // namespace pelvane
