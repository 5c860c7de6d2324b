/*
 * Turns a stock item's settings into the popout's content. The constructor and later context
 * changes both rely on build(), which discards the whole body and makes a new one from the parsed
 * symbols and style. contextChanged() compares the new settings with what build() last recorded
 * and rebuilds only when the layout or the listed symbols differ; otherwise it hands the new
 * context to the existing children. Clicking a row goes through push(), which asks the surrounding
 * navigation to open a detail page on the same service.
 */
#include "widgets/stocks/StocksPopout.h"

#include "core/Texts.h"
#include "core/stocks/Stocks.h"
#include "model/DockModel.h"
#include "platform/Workspace.h"
#include "widgets/kit/ViewEnvironment.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/popout/PopoutContainer.h"
#include "widgets/popout/PopoutFooter.h"
#include "widgets/popout/PopoutNavigation.h"
#include "widgets/stocks/StockDetail.h"
#include "widgets/stocks/StockListRow.h"
#include "widgets/stocks/StocksMenu.h"
#include "widgets/stocks/StocksService.h"

#include <QVBoxLayout>

namespace pelvane {

StocksPopout::StocksPopout(WidgetContext context, QWidget* parent)
    : StocksPopout(std::move(context), StocksService::shared(), parent)
{ }

StocksPopout::StocksPopout(WidgetContext context, StocksService* service, QWidget* parent)
    : PopoutView(std::move(context), parent)
    , m_service(service)
    , m_guard(*this, service)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build();
}

QStringList StocksPopout::symbols(const WidgetContext& context)
{
    // The count is capped by the list's own size because first(n) needs n to be within the list:
    // twelve symbols give eight, three give three.
    return Stocks::parseSymbols(context.setting(QStringLiteral("symbols")))
        .first(std::min<qsizetype>(
            maximumRows, Stocks::parseSymbols(context.setting(QStringLiteral("symbols"))).size()));
}

bool StocksPopout::showsList(const WidgetContext& context)
{
    return context.style.id == u"watchlist" && symbols(context).size() >= 2;
}

void StocksPopout::contextChanged()
{
    const QStringList shown = symbols(context());
    const bool list = showsList(context());
    // The symbol list matters only to the row layout; a single page can take another symbol in
    // place. Under the watchlist style, going from three symbols to one makes showsList() false
    // and so rebuilds.
    if (list != m_list || (list && shown != m_shown)) {
        build();
        return;
    }
    if (m_detail) {
        m_detail->setContext(context());
        // The single layout's symbol may change under an open page.
        m_detail->setSymbol(shown.value(0, Stocks::defaultSymbols().first()));
    }
    for (StockListRow* row : m_rows)
        row->setContext(context());
}

void StocksPopout::build()
{
    // On the first call this is null and the delete does nothing. Later, the row, detail and
    // button pointers refer to widgets of the old body, so each is reset before anyone can read it
    // again.
    delete m_body;
    m_rows.clear();
    m_detail = nullptr;
    m_shown = symbols(context());
    m_list = showsList(context());
    // The list holds its symbols; a single detail page holds its own.
    m_guard.setSymbols(m_list ? m_shown : QStringList());

    auto* content = new QWidget;
    auto* blocks = new QVBoxLayout(content);
    blocks->setContentsMargins(0, 0, 0, 0);
    blocks->setSpacing(PopoutContainer::spacing);
    if (m_list) {
        auto* rows = new QVBoxLayout;
        rows->setSpacing(rowSpacing);
        for (const QString& symbol : m_shown) {
            auto* row = new StockListRow(context(), symbol, m_service, [this, symbol] { push(symbol); });
            rows->addWidget(row);
            m_rows.append(row);
        }
        blocks->addLayout(rows);
    } else {
        m_detail = new StockDetail(context(), m_shown.value(0, Stocks::defaultSymbols().first()), m_service);
        blocks->addWidget(m_detail);
    }
    // Offered only where there is a Stocks application to open.
    const QPointer<DockModel> model = context().model;
    m_open = nullptr;
    if (StocksMenu::canOpenStocks(context())) {
        m_open = new PopoutButton(
            Text::localized("Open Stocks"), QStringLiteral("arrow.up.forward.app"), true, [model] {
                // The model is held weakly and tested at the click, so a button that outlives it
                // does nothing.
                if (model && model->workspace())
                    model->workspace()->openApplication(QString::fromLatin1(StocksMenu::stocksApplication));
            });
        blocks->addWidget(new PopoutFooter({m_open}));
    }
    m_body = new PopoutContainer(PopoutContainer::standardWidth, content, this);
    layout()->addWidget(m_body);
}

void StocksPopout::push(const QString& symbol)
{
    // Without a navigation around this view there is nowhere to push to, and the click is ignored.
    PopoutNavigation* navigation = ViewEnvironment::value(this, popoutNavigation);
    if (!navigation)
        return;
    const QString title
        = Stocks::parseNames(context().setting(QStringLiteral("names"))).value(symbol, symbol);
    const QPointer<StocksService> service = m_service;
    // The page maker captures the symbol and a weak service pointer but not this popout, so it
    // does not depend on the popout when it runs.
    navigation->push(title, [symbol, service](const WidgetContext& context, QWidget* parent) -> PopoutView* {
        return new StockDetail(context, symbol, service, parent);
    });
}

} // namespace pelvane
