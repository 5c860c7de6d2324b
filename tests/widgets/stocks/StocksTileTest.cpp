/*
 * Runs stocks tiles, their menu and the watchlist window against a fake HTTP client whose requests
 * stay held until the test has them answered. The usual path is a model with one item, a context
 * made from that item, a widget shown from the context, and then an answer that the script picks
 * by symbol. What a tile shows before that answer is its loading state, which some tests look at
 * on purpose. The fixture's service is the shared one for the length of a test, so open windows
 * must go before it does.
 */
#include "widgets/stocks/StocksMenu.h"
#include "widgets/stocks/StocksWatchlistWindow.h"
#include "widgets/stocks/StocksWidget.h"

#include "core/stocks/Stocks.h"
#include "support/ScopedLocale.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/WindowConcealment.h"
#include "widgets/stocks/StockChart.h"
#include "widgets/stocks/StocksFixtures.h"
#include "widgets/stocks/StocksService.h"
#include "widgets/stocks/StocksSettings.h"
#include "widgets/system/SystemTileClicksTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

using Settings = QMap<QString, QString>;

// Stocks tiles in a model, with the application's popout controller and a stocks service whose HTTP
// client answers from the fixtures when the test lets it.
class StocksTileTest : public SystemTileClicksTest<WidgetKind::stocks> {
protected:
    // The body runs once all members exist, so the shared pointer and the script's `this` refer to
    // finished objects.
    StocksTileTest()
    {
        StocksService::setShared(&service);
        // The lists are read through `this` on each run, so a test may change `failing` or
        // `unknown` after construction. A symbol in both lists fails, because that check comes
        // first.
        http.script = [this](const HttpRequest& request) -> std::optional<HttpClient::Result> {
            const QString symbol = requestedSymbol(request);
            if (failing.contains(symbol))
                return FakeHttpClient::failure();
            if (unknown.contains(symbol))
                return FakeHttpClient::response(404, stocksFixture("unknown-404.json"));
            // 101.5 against 100 is up 1.5 and also 1.5 percent, so the percent and the change
            // texts share their digits.
            if (symbol == u"AAPL")
                return FakeHttpClient::response(200, chartBody(symbol, 101.5, 100));
            // Equal numbers give a move of exactly zero.
            if (symbol == u"FLAT")
                return FakeHttpClient::response(200, chartBody(symbol, 100, 100));
            // Any other symbol gets an answer too, so a test can use a new one without adding a
            // fixture.
            return FakeHttpClient::response(200, chartBody(symbol, 42, 40));
        };
    }
    // Windows are closed and deleted first, while the service and the models they were opened on
    // still exist; only then is the shared service unset.
    ~StocksTileTest() override
    {
        // Items of context() live in `own`, while `first` and `second` belong to the base
        // fixture's model. find() gives null for an item without a window.
        for (const DockItem& item : extra)
            if (auto* editor = StocksWatchlistWindow::find(item.id))
                editor->reject();
        for (const DockItem& item : {first, second})
            if (auto* editor = StocksWatchlistWindow::find(item.id))
                editor->reject();
        // A rejected window is deleted by a deferred event, and no event loop runs here to deliver
        // it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StocksService::setShared(nullptr);
    }

    // A context of a new stocks item with these settings, in its own model.
    WidgetContext context(DockEdge edge, const char* styleID, Settings settings = {})
    {
        extra = {widgetItem(WidgetKind::stocks, settings)};
        // Inserted after the caller's settings, so `styleID` wins over a "style" among them.
        extra.first().settings.insert(QStringLiteral("style"), QString::fromLatin1(styleID));
        // This destroys the model of an earlier call. Tests that call context() in a loop let go
        // of their tile or window before the next round.
        own = makeModel(extra);
        WidgetContext c = WidgetContext::make(*own->layout().findItem(extra.first().id), *own);
        c.edge = edge;
        // The size depends on the edge, so it is worked out for the edge given here; tile() then
        // resizes the widget to it.
        c.size = size(c.unit, c.style, edge);
        return c;
    }
    // A tile shown at its size, its quotes answered.
    std::unique_ptr<StocksWidget> tile(const WidgetContext& c)
    {
        auto widget = std::make_unique<StocksWidget>(c, &service);
        widget->setAppearance(SystemColors::Appearance::light);
        widget->resize(c.size.toSize());
        // Showing must come before answering: a tile holds its symbols only while it is in sight,
        // so a hidden one would have asked for nothing.
        widget->show();
        http.answerScripted();
        return widget;
    }
    // Geometry is relative to the parent, so two frames can be compared only when both widgets are
    // children of the same tile.
    static QRectF frame(const QWidget* widget) { return QRectF(widget->geometry()); }

    // Fixes the decimal point in expected texts such as "101.50", whatever the machine's locale.
    ScopedLocale english {"en_US"};
    FakeHttpClient http;
    // Declared after `http`, which it is given, so it is destroyed before it.
    StocksService service {clock, scheduler, http, QString::fromLatin1(Stocks::defaultBase)};
    // Symbols whose requests fail outright, without any HTTP response.
    QStringList failing;
    // Symbols answered with a 404.
    QStringList unknown;
    // The item of the latest context() call; tests use its id to find it again in `own`.
    QList<DockItem> extra;
    std::unique_ptr<DockModel> own;
};

// Checks which layout an edge and a style lead to, then measures the children against the shares
// of the reference height that the widget itself publishes.
TEST_F(StocksTileTest, FourLayoutsByEdgeAndStyle)
{
    // Five symbols are more than any layout here shows: the stock layouts take the first and the
    // watchlists the first three. Lower case shows that symbols are turned to upper case.
    const Settings five {{"symbols", "aapl msft nvda tsla amd"}};
    const struct {
        DockEdge edge;
        const char* style;
        StocksWidget::Layout layout;
        int columns;
    } cases[] = {
        {DockEdge::bottom, "stock", StocksWidget::Layout::stock, 1},
        {DockEdge::left, "stock", StocksWidget::Layout::stockColumn, 1},
        {DockEdge::bottom, "watchlist", StocksWidget::Layout::watchlist, 3},
        {DockEdge::right, "watchlist", StocksWidget::Layout::watchlistRows, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style + std::string(c.edge == DockEdge::bottom ? " bottom" : " side"));
        const WidgetContext ctx = context(c.edge, c.style, five);
        const auto shown = tile(ctx);
        // Spacings are shares of this height, so the expected distances follow the context's size
        // instead of fixed pixels.
        const qreal h = ctx.referenceHeight();
        const QRectF inner = QRectF(shown->rect()).marginsRemoved(ctx.padding());
        // Layout and count are asserted, not just expected, because the cases below index up to
        // the third column.
        ASSERT_EQ(shown->shownLayout(), c.layout);
        ASSERT_EQ(shown->columns().size(), c.columns);
        for (const auto& column : shown->columns()) {
            // Every line whole and inside the tile.
            for (const ElidedLabel* label : {column.name, column.price, column.move}) {
                EXPECT_TRUE(QRectF(shown->rect()).contains(frame(label))) << label->text().toStdString();
                // The two texts differ once a label has been shortened, so equality means that
                // nothing was elided.
                EXPECT_EQ(label->shownText(), label->text());
            }
            EXPECT_EQ(column.price->text(),
                column.symbol == u"AAPL" ? QStringLiteral("101.50") : QStringLiteral("42.00"));
        }
        const auto& first = shown->columns().first();
        switch (c.layout) {
        case StocksWidget::Layout::stock:
            EXPECT_EQ(first.symbol, QStringLiteral("AAPL"));
            EXPECT_NEAR(frame(first.name).left(), inner.left(), 1);
            // Rounding up and the extra pixel allow for a share that falls between whole pixels,
            // as do the tolerances below.
            EXPECT_LE(first.chart->height(), std::ceil(StocksWidget::stockChartHeightShare * h) + 1);
            EXPECT_GE(frame(first.chart).left(),
                frame(first.price).right() + StocksWidget::stockSpacingShare * h - 2);
            // The chart ends at the right padding and is centred on the whole tile, not on the
            // text beside it.
            EXPECT_NEAR(frame(first.chart).right(), inner.right(), 1);
            EXPECT_NEAR(frame(first.chart).center().y(), shown->rect().center().y(), 1);
            break;
        case StocksWidget::Layout::stockColumn:
            // On a side edge the chart sits under the move, fills the width and reaches down to
            // the bottom padding.
            EXPECT_NEAR(frame(first.chart).top(),
                frame(first.move).bottom() + StocksWidget::columnSpacingShare * h, 2);
            EXPECT_NEAR(frame(first.chart).bottom(), inner.bottom(), 1);
            EXPECT_NEAR(frame(first.chart).width(), inner.width(), 2);
            break;
        case StocksWidget::Layout::watchlist: {
            const auto& columns = shown->columns();
            EXPECT_EQ((QStringList {columns[0].symbol, columns[1].symbol, columns[2].symbol}),
                (QStringList {"AAPL", "MSFT", "NVDA"}));
            // The gap runs from the right side of one name to the left side of the next, so it is
            // measured between labels and not between column origins.
            EXPECT_NEAR(frame(columns[1].name).left() - frame(columns[0].name).right(),
                StocksWidget::watchlistSpacingShare * h, 2);
            EXPECT_NEAR(columns[0].name->width(), columns[2].name->width(), 1);
            // Neither watchlist layout makes a chart, so the pointer must be null.
            for (const auto& column : columns)
                EXPECT_EQ(column.chart, nullptr);
            break;
        }
        case StocksWidget::Layout::watchlistRows: {
            const auto& rows = shown->columns();
            // The first two rows set the pitch that the third has to repeat.
            const qreal pitch = frame(rows[1].name).top() - frame(rows[0].name).top();
            EXPECT_NEAR(frame(rows[2].name).top() - frame(rows[1].name).top(), pitch, 1);
            // Equal pitch alone would allow overlapping rows, so a row must also start below the
            // last line of the one above.
            EXPECT_GT(frame(rows[1].name).top(), frame(rows[0].move).bottom());
            for (const auto& row : rows)
                EXPECT_EQ(row.chart, nullptr);
            break;
        }
        }
    }
}

TEST_F(StocksTileTest, TextsAndColoursOfTheMove)
{
    using Appearance = SystemColors::Appearance;
    // Without a "symbols" setting the first column is AAPL, so just the "unchanged" case names a
    // symbol. With the price alone, the move label holds a single space, not an empty string.
    const struct {
        const char* name;
        Settings settings;
        QString label;
        QString price;
        QString move;
        QColor colour;
    } cases[] = {
        {"percent", {}, "AAPL", "101.50", "+1.50%", StocksSettings::gain(Appearance::light)},
        {"display name", {{"names", "AAPL=Apple"}}, "Apple", "101.50", "+1.50%",
            StocksSettings::gain(Appearance::light)},
        {"markup is text", {{"names", "AAPL=<b>Apple</b>"}}, "<b>Apple</b>", "101.50", "+1.50%",
            StocksSettings::gain(Appearance::light)},
        {"change", {{"priceDisplay", "change"}}, "AAPL", "101.50", "+1.50",
            StocksSettings::gain(Appearance::light)},
        {"price only", {{"priceDisplay", "price"}}, "AAPL", "101.50", " ",
            StocksSettings::gain(Appearance::light)},
        {"unchanged", {{"symbols", "flat"}}, "FLAT", "100.00", "+0.00%",
            SystemColors::secondaryLabel(Appearance::light)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shown = tile(context(DockEdge::bottom, "stock", c.settings));
        const auto& column = shown->columns().first();
        EXPECT_EQ(column.name->text(), c.label);
        EXPECT_EQ(column.price->text(), c.price);
        EXPECT_EQ(column.move->text(), c.move);
        // Comparing doubles for equality works here because 101.5 and 100 have exact binary forms.
        EXPECT_EQ(column.chart->quote()->price, c.price.toDouble());
    }
}

// Follows a watchlist through three states: nothing answered, one quote and one failure, and a
// failure after a quote.
TEST_F(StocksTileTest, PlaceholdersUntilAQuoteAndAfterAFailure)
{
    failing = {"DOWN"};
    const WidgetContext c = context(DockEdge::bottom, "watchlist", {{"symbols", "aapl down"}});
    // Built by hand because tile() would answer the requests before the loading texts could be
    // read.
    StocksWidget shown(c, &service);
    shown.resize(c.size.toSize());
    shown.show();
    // Nothing answered yet.
    EXPECT_EQ(shown.columns()[0].price->text(), QStringLiteral("--"));
    EXPECT_EQ(shown.columns()[0].move->text(), QStringLiteral("--"));
    http.answerScripted();
    EXPECT_EQ(shown.columns()[0].price->text(), QStringLiteral("101.50"));
    // A failure with no earlier quote changes the price text, while the move keeps its
    // placeholder.
    EXPECT_EQ(shown.columns()[1].price->text(), QStringLiteral("No data"));
    EXPECT_EQ(shown.columns()[1].move->text(), QStringLiteral("--"));

    // A later failure keeps the older quote.
    failing = {"AAPL", "DOWN"};
    service.refresh();
    http.answerScripted();
    // Proves that the failure has arrived; otherwise the old price below could simply mean an
    // unanswered request.
    EXPECT_TRUE(service.failures().contains("AAPL"));
    EXPECT_EQ(shown.columns()[0].price->text(), QStringLiteral("101.50"));
}

// The service counts clients per symbol, and a tile counts as one for what it shows only while it
// is visible.
TEST_F(StocksTileTest, HoldsItsSymbolsOnlyInSightAndSwapsThemOnAChange)
{
    WidgetContext c = context(DockEdge::bottom, "watchlist", {{"symbols", "aapl msft"}});
    auto shown = tile(c);
    EXPECT_EQ(service.clients("AAPL"), 1);
    EXPECT_EQ(service.clients("MSFT"), 1);

    // MSFT is in both lists and must end at one client, neither dropped nor counted twice by the
    // swap.
    own->setSetting(QStringLiteral("msft nvda"), QStringLiteral("symbols"), extra.first().id);
    shown->setContext(WidgetContext::make(*own->layout().findItem(extra.first().id), *own));
    EXPECT_EQ(service.clients("AAPL"), 0);
    EXPECT_EQ(service.clients("MSFT"), 1);
    EXPECT_EQ(service.clients("NVDA"), 1);
    EXPECT_EQ(shown->columns().size(), 2);

    // Concealing the window releases the symbols just as hiding does, and with no clients left the
    // refresh loop is no longer armed.
    WindowConcealment::of(*shown).setConcealed(true);
    EXPECT_EQ(service.clients("NVDA"), 0);
    EXPECT_FALSE(service.isLoopArmed());
    WindowConcealment::of(*shown).setConcealed(false);
    EXPECT_EQ(service.clients("NVDA"), 1);
    shown->hide();
    EXPECT_EQ(service.clients("NVDA"), 0);
    // Shown again so that the tile holds its symbols when it is destroyed, which has to release
    // them as well.
    shown->show();
    shown.reset();
    EXPECT_EQ(service.clients("NVDA"), 0);
    EXPECT_EQ(service.clients("MSFT"), 0);
}

// Uses the base fixture's own item, whose id the popout controller is asked about.
TEST_F(StocksTileTest, AClickTogglesThePopout)
{
    StocksWidget shown(WidgetContext::make(first, *model), &service);
    shown.resize(shown.context().size.toSize());
    shown.show();
    click(shown);
    EXPECT_TRUE(controller.isShowing(first.id));
    // The same click closes what the first one opened, instead of opening it again.
    click(shown);
    EXPECT_FALSE(controller.isShowing(first.id));
}

// Reads the entries with and without the Stocks application, then triggers them by their index in
// the first menu.
TEST_F(StocksTileTest, MenuEntries)
{
    QMenu menu;
    // The menu builder is a temporary, so the entries triggered further down must work after it is
    // gone.
    StocksMenu {WidgetContext::make(first, *model)}.addTo(menu);
    QStringList texts;
    for (QAction* entry : menu.actions())
        texts << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    EXPECT_EQ(texts, (QStringList {QStringLiteral("Edit Watchlist…"), "Refresh", "Open in Stocks", "-"}));

    // Not offered where no Stocks application is installed.
    workspace.missingApplications.insert(QString::fromLatin1(StocksMenu::stocksApplication));
    // A second menu is needed because the first keeps the entries it was built with.
    QMenu without;
    StocksMenu {WidgetContext::make(first, *model)}.addTo(without);
    QStringList withoutTexts;
    for (QAction* entry : without.actions())
        withoutTexts << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    EXPECT_EQ(withoutTexts, (QStringList {QStringLiteral("Edit Watchlist…"), "Refresh", "-"}));
    // Put back before the first menu's "Open in Stocks" entry is triggered below.
    workspace.missingApplications.clear();

    // "Refresh" reloads what every tile shows, except what is loading.
    const WidgetContext one = context(DockEdge::bottom, "stock", {{"symbols", "aapl"}});
    StocksWidget a(one, &service);
    a.show();
    http.answerScripted();
    StocksWidget b(WidgetContext::make(second, *model), &service); // AAPL too, then MSFT below
    // The first tile moves on to MSFT, whose request stays held. AAPL was answered before and
    // needs no new load when the second tile appears.
    own->setSetting(QStringLiteral("msft"), QStringLiteral("symbols"), extra.first().id);
    a.setContext(WidgetContext::make(*own->layout().findItem(extra.first().id), *own));
    b.show();
    ASSERT_EQ(http.heldCount(), 1); // MSFT's first load, still running
    // Refresh must ask for AAPL again but not repeat MSFT, so the held requests grow from one to
    // two.
    menu.actions()[1]->trigger();
    QStringList asked;
    for (const HttpRequest& request : http.held())
        asked << requestedSymbol(request);
    // Sorted because the order in which the service asks is not what is tested.
    asked.sort();
    EXPECT_EQ(asked, (QStringList {"AAPL", "MSFT"}));

    menu.actions()[2]->trigger();
    EXPECT_EQ(workspace.openedApplications, QStringList {"file:///System/Applications/Stocks.app"});

    // The item has no symbols of its own, so the field starts with the default list. The fixture's
    // destructor closes this window.
    menu.actions()[0]->trigger();
    StocksWatchlistWindow* window = StocksWatchlistWindow::find(first.id);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->field()->text(), QStringLiteral("AAPL, MSFT, NVDA"));
}

// Saving first checks the form of the text, then asks the service about the symbols, and writes
// the setting only if neither finds a problem.
TEST_F(StocksTileTest, WatchlistWindowChecksBeforeItWrites)
{
    unknown = {"ZZZZ", "QQQQ"};
    // Semicolons, tabs, spaces and commas all separate, duplicates are dropped and the rest is
    // written in upper case joined by ", ". An ill-formed entry is reported without any request,
    // and unknown symbols are listed in the order typed.
    const struct {
        const char* typed;
        std::optional<QString> written; // none: nothing written
        QString message; // empty: the help
        bool asks = true; // whether the service is asked
    } cases[] = {
        {"aapl;msft\tnvda aapl", "AAPL, MSFT, NVDA", {}},
        {"a/b, msft", std::nullopt, "Not a symbol: A/B", false},
        {"aaaaaaaaaaaaaaaaaaaaa", std::nullopt, "Not a symbol: AAAAAAAAAAAAAAAAAAAAA", false},
        {"<B>x</B> ibm", std::nullopt, "Not a symbol: <B>X</B>", false},
        {",;", std::nullopt, "Enter at least one symbol.", false},
        {"zzzz aapl qqqq", std::nullopt, "Unknown symbol: ZZZZ, QQQQ", true},
        {"boom", "BOOM", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A server error does not prove a symbol unknown, so the text is still written. The script
        // stays replaced afterwards, which is why this row comes last.
        if (QString::fromLatin1(c.typed) == u"boom")
            http.script = [](const HttpRequest&) { return FakeHttpClient::response(500, ""); };
        const WidgetContext ctx = context(DockEdge::bottom, "stock");
        // Compared as a difference, so each round checks that its window gives back what it took.
        const qint64 depth = foreground.depth();
        StocksWatchlistWindow* window = StocksWatchlistWindow::show(ctx);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->size(), StocksWatchlistWindow::windowSize);
        EXPECT_EQ(window->field()->text(), QStringLiteral("AAPL, MSFT, NVDA"));
        EXPECT_EQ(window->field()->placeholderText(), QStringLiteral("AAPL, MSFT, SAP.DE"));
        // A second show() returns the open window and must not raise the foreground depth again,
        // which the next check confirms.
        EXPECT_EQ(StocksWatchlistWindow::show(ctx), window);
        EXPECT_EQ(foreground.depth(), depth + 1);
        // Messages repeat what was typed, so a text such as "<B>X</B>" must not be rendered as
        // markup.
        EXPECT_EQ(window->message()->textFormat(), Qt::PlainText);
        window->field()->setText(QString::fromLatin1(c.typed));
        // The fake client keeps every request of the test, so only growth past this count belongs
        // to this save.
        const qsizetype requests = http.requests.size();
        window->save();
        EXPECT_EQ(window->isChecking(), c.asks);
        EXPECT_EQ(http.requests.size() > requests, c.asks);
        // Answers and events alternate until the window closes. A round with a problem keeps it
        // open, so the count of ten ends the loop.
        for (int i = 0; i < 10 && StocksWatchlistWindow::find(extra.first().id); ++i) {
            http.answerScripted();
            QCoreApplication::processEvents();
        }
        const std::optional<DockItem> item = own->layout().findItem(extra.first().id);
        // Tells a missing setting from one with a value: no optional means that nothing was
        // written.
        EXPECT_EQ(item->settings.contains("symbols") ? std::optional(item->settings.value("symbols"))
                                                     : std::nullopt,
            c.written);
        if (c.written) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(StocksWatchlistWindow::find(extra.first().id), nullptr);
            EXPECT_EQ(foreground.depth(), depth);
            continue;
        }
        // After a problem the same window must still be there, since `window` is used again below.
        ASSERT_EQ(StocksWatchlistWindow::find(extra.first().id), window);
        EXPECT_FALSE(window->isChecking());
        EXPECT_EQ(window->message()->text(), c.message);
        EXPECT_TRUE(window->showsProblem());
        // The problem stays while the user types.
        window->field()->setText(QStringLiteral("aapl"));
        EXPECT_EQ(window->message()->text(), c.message);
        // Closed here because show() would otherwise hand this window, with its typed text, to the
        // next round if it found it open.
        window->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(foreground.depth(), depth);
    }
}

// Closes the window between the request and its answer, so the answer arrives when the window no
// longer exists.
TEST_F(StocksTileTest, ClosingTheWatchlistWindowWhileItChecksWritesNothing)
{
    const WidgetContext ctx = context(DockEdge::bottom, "stock");
    StocksWatchlistWindow* window = StocksWatchlistWindow::show(ctx);
    window->field()->setText(QStringLiteral("ibm"));
    window->save();
    ASSERT_TRUE(window->isChecking());
    // The field is locked during the check, so the text cannot change between checking and
    // writing.
    EXPECT_FALSE(window->field()->isEnabled());
    EXPECT_FALSE(window->findChild<QPushButton*>(QString(), Qt::FindChildrenRecursively) == nullptr);
    window->reject();
    // Really deletes the window before the answer is let through.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(foreground.depth(), 0);
    http.answerScripted();
    QCoreApplication::processEvents();
    EXPECT_FALSE(own->layout().findItem(extra.first().id)->settings.contains("symbols"));
    // The quote that came is kept all the same.
    EXPECT_TRUE(service.quotes().contains("IBM"));
}

} // namespace
