/*
 * Drives the customize page of a stocks item with a fake HTTP client and a scheduler moved by
 * hand, so a test decides when a typing pause ends and in which order answers arrive. Edits on the
 * page go to the model, and the model's change signal hands the page a new context, as in use.
 * Three paths are covered: the delayed symbol search, the ticker list that is checked with the
 * quote service before it is written, and the names and price display that are written at once.
 * Many tests turn on late answers, which must not overwrite newer input.
 */
#include "widgets/stocks/StocksCustomize.h"

#include "core/stocks/Stocks.h"
#include "model/DockModelFixture.h"
#include "support/HeapInUse.h"
#include "support/ScopedLocale.h"
#include "widgets/kit/ActivityIndicator.h"
#include "widgets/kit/CustomizeSection.h"
#include "widgets/kit/PopoutListButton.h"
#include "widgets/kit/PopoutPushButton.h"
#include "widgets/kit/PopoutSegments.h"
#include "widgets/stocks/StocksFixtures.h"
#include "widgets/stocks/StocksService.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace pelvane {
namespace {

using namespace std::chrono_literals;
using testing::DockModelTest;
using testing::widgetItem;
using Settings = QMap<QString, QString>;

// A search answer with these hits: symbol, name and exchange each.
QByteArray searchBody(const QList<std::array<const char*, 3>>& hits)
{
    // Names go in without escaping, so a hit may not contain a quote or a backslash.
    QByteArray quotes;
    // A null exchange leaves the "exchDisp" field out altogether, which is how a hit without an
    // exchange is made.
    for (const auto& [symbol, name, exchange] : hits) {
        quotes += QByteArray(quotes.isEmpty() ? "" : ",") + R"({"symbol":")" + symbol + R"(","longname":")"
            + name + R"(","quoteType":"EQUITY")"
            + (exchange ? QByteArray(R"(,"exchDisp":")") + exchange + '"' : QByteArray()) + "}";
    }
    return R"({"quotes":[)" + quotes + "]}";
}

// Tells searches from the quote requests that go through the same client.
bool isSearch(const HttpRequest& request)
{
    return request.url.path().endsWith(u"/search");
}

// A stocks item's customize page as the popout shows it: every change of the model hands it the
// item's new context. The HTTP client answers only when the test says so.
class StocksCustomizeTest : public DockModelTest {
protected:
    StocksCustomizeTest() { StocksService::setShared(&service); }
    // Runs before the members are destroyed, so the shared pointer is cleared while `service`
    // still exists.
    ~StocksCustomizeTest() override { StocksService::setShared(nullptr); }

    // Starts over with a new item, model and page. The returned reference holds until the next
    // open() or until `page` is reset or replaced. The style given here overrides one in
    // `settings`.
    StocksCustomize& open(const char* style, Settings settings = {})
    {
        settings.insert(QStringLiteral("style"), QString::fromLatin1(style));
        // The old page goes before the model it was built on is replaced.
        page.reset();
        item = widgetItem(WidgetKind::stocks, settings);
        model = makeModel({item});
        page = std::make_unique<StocksCustomize>(context(), &service);
        // The page is the connection's context object, so the connection ends with it. A page put
        // in `page` by other means than open() does not get new contexts.
        QObject::connect(model.get(), &DockModel::layoutChanged, page.get(), [this] {
            if (page)
                page->setContext(context());
        });
        return *page;
    }
    // The item must still be in the layout, as the result of findItem() is used without a check.
    WidgetContext context() const { return WidgetContext::make(*model->layout().findItem(item.id), *model); }
    // Tells a key that was removed, nullopt, from one that holds an empty text.
    std::optional<QString> stored(const char* key) const
    {
        const Settings settings = model->layout().findItem(item.id)->settings;
        return settings.contains(key) ? std::optional(settings.value(key)) : std::nullopt;
    }
    // Counts the searches sent since the test began, answered or not.
    qsizetype searches() const { return std::ranges::count_if(http.requests, isSearch); }
    // Types `text` one key at a time, `gap` apart.
    void type(QLineEdit* field, const QString& text, std::chrono::milliseconds gap = 0ms)
    {
        // The clock moves after the last key too, so with a gap of 100 ms that much of the pause
        // has already passed on return.
        for (const QChar c : text) {
            QTest::keyClicks(field, QString(c));
            scheduler.advance(gap);
        }
    }
    // As a paste would: tabs included.
    static void replaceText(QLineEdit* field, const QString& text)
    {
        // With everything selected, insert() replaces the old text in one edit, where keys would
        // be handled one by one.
        field->selectAll();
        field->insert(text);
    }

    ScopedLocale english {"en_US"};
    FakeHttpClient http;
    // Holds on to `http`, so it is declared after it. The same order puts `page` last, which
    // destroys it before the model and the service it uses.
    StocksService service {clock, scheduler, http, QString::fromLatin1(Stocks::defaultBase)};
    DockItem item;
    std::unique_ptr<DockModel> model;
    std::unique_ptr<StocksCustomize> page;
};

TEST_F(StocksCustomizeTest, FourSectionsInOrder)
{
    StocksCustomize& page = open("watchlist");
    QStringList titles;
    for (const CustomizeSection* section : page.sections())
        titles << section->titleLabel()->text();
    EXPECT_EQ(titles, (QStringList {"Find a Stock", "Tickers", "Display Names", "Price Display"}));
    // No symbols are stored, so the field shows the default list as its text, not as a
    // placeholder.
    EXPECT_EQ(page.tickersField()->text(), QStringLiteral("AAPL, MSFT, NVDA"));
    EXPECT_EQ(page.tickersField()->placeholderText(), QStringLiteral("AAPL, MSFT, SAP.DE"));
    EXPECT_EQ(page.nameSymbols(), (QStringList {"AAPL", "MSFT", "NVDA"}));
    EXPECT_EQ(page.tickersFooter(), QStringLiteral("Comma-separated. The widget shows the first three."));
    // Opening the second page destroys the first, so `page` must not be used from here on.
    EXPECT_EQ(
        open("stock").tickersFooter(), QStringLiteral("Comma-separated. The widget shows the first one."));
}

TEST_F(StocksCustomizeTest, OneSearchForTheTextOnceTypingRests)
{
    StocksCustomize& page = open("watchlist");
    // The four keys take 400 ms in all, more than the pause of 300 ms. Nothing is sent meanwhile,
    // because each key starts the wait again.
    type(page.searchField(), QStringLiteral("appl"), 100ms);
    // 0.1 s since the last key.
    EXPECT_EQ(searches(), 0);
    // 100 + 199 = 299 ms since the last key, one short of the pause.
    scheduler.advance(199ms);
    EXPECT_EQ(searches(), 0);
    scheduler.advance(1ms);
    ASSERT_EQ(searches(), 1);
    // The "&" behind the text shows that the query ends there, so a trailing blank would be
    // noticed.
    EXPECT_TRUE(http.requests.last().url.toEncoded().contains("q=appl&"));
    // The page itself is not shown in these tests, so visibility is asked relative to it.
    EXPECT_TRUE(page.searchSpinner()->isVisibleTo(&page));
    http.answer(0, FakeHttpClient::response(200, searchBody({{"AAPL", "Apple Inc.", "NASDAQ"}})));
    EXPECT_FALSE(page.searchSpinner()->isVisibleTo(&page));
    ASSERT_EQ(page.resultRows().size(), 1);

    // Only blanks change: the wait starts again and the same text is asked again.
    QTest::keyClicks(page.searchField(), QStringLiteral(" "));
    scheduler.advance(299ms);
    EXPECT_EQ(searches(), 1);
    scheduler.advance(1ms);
    EXPECT_EQ(searches(), 2);
    EXPECT_TRUE(http.requests.last().url.toEncoded().contains("q=appl&"));
}

TEST_F(StocksCustomizeTest, ClearingTheQueryDropsWhatIsStillComing)
{
    StocksCustomize& page = open("watchlist");
    type(page.searchField(), QStringLiteral("ms"));
    scheduler.advance(300ms);
    http.answer(0, FakeHttpClient::failure());
    EXPECT_TRUE(page.failureLine()->isVisibleTo(&page));
    EXPECT_TRUE(page.results().isEmpty());

    // A new text clears the failure line at once; its request is then overtaken by clearing.
    QTest::keyClicks(page.searchField(), QStringLiteral("f"));
    EXPECT_FALSE(page.failureLine()->isVisibleTo(&page));
    scheduler.advance(300ms);
    // The request for "msf" is now on its way but unanswered, which is the state that clearing has
    // to deal with.
    ASSERT_EQ(http.heldCount(), 1);
    page.searchField()->clear();
    EXPECT_FALSE(page.searchSpinner()->isVisibleTo(&page));
    // Longer than the pause: an empty text sends no search, so the count stays at the two for "ms"
    // and "msf".
    scheduler.advance(1s);
    EXPECT_EQ(searches(), 2);
    // The answer to "msf" arrives after the field was cleared and must bring back neither results
    // nor rows.
    http.answer(0, FakeHttpClient::response(200, searchBody({{"MSFT", "Microsoft", "NASDAQ"}})));
    EXPECT_TRUE(page.results().isEmpty());
    EXPECT_TRUE(page.resultRows().isEmpty());
    EXPECT_FALSE(page.searchSpinner()->isVisibleTo(&page));

    // The same for a failure overtaken by a newer text: no failure line.
    type(page.searchField(), QStringLiteral("ab"));
    scheduler.advance(300ms);
    // The newer text has not been sent yet. Typing it is enough to make the answer to "ab" out of
    // date.
    QTest::keyClicks(page.searchField(), QStringLiteral("c"));
    http.answer(0, FakeHttpClient::failure());
    EXPECT_FALSE(page.searchFailed());
    EXPECT_FALSE(page.failureLine()->isVisibleTo(&page));
}

TEST_F(StocksCustomizeTest, AtMostSixRowsMarkedByTheList)
{
    StocksCustomize& page = open("watchlist", {{"symbols", "AAPL, SAP.DE"}});
    type(page.searchField(), QStringLiteral("a"));
    scheduler.advance(300ms);
    http.answer(0,
        FakeHttpClient::response(200,
            searchBody({{"AAPL", "Apple Inc.", "NASDAQ"}, {"AMZN", "Amazon & Co <b>Inc</b>", "NASDAQ"},
                {"SAP.DE", "SAP SE", "XETRA"}, {"APC.F", "Apple", nullptr}, {"AMD", "AMD", "NASDAQ"},
                {"ABNB", "Airbnb", "NASDAQ"}, {"ADBE", "Adobe", "NASDAQ"}})));
    // The page keeps the seven results it was given; the limit of six applies to the rows, so ADBE
    // gets none.
    EXPECT_EQ(page.results().size(), 7);
    QStringList shown;
    // Joins what a row shows, with "-" for a part that is missing. A symbol already in the list
    // has a check mark in place of its exchange, APC.F came without an exchange, and the markup in
    // Amazon's name stays plain text.
    for (const PopoutListButton* row : page.resultRows())
        shown << row->title() + u'|' + row->detail().value_or("-") + u'|' + row->trailing().value_or("-");
    EXPECT_EQ(shown,
        (QStringList {"AAPL|Apple Inc.|\u2713", "AMZN|Amazon & Co <b>Inc</b>|NASDAQ", "SAP.DE|SAP SE|\u2713",
            "APC.F|Apple|-", "AMD|AMD|NASDAQ", "ABNB|Airbnb|NASDAQ"}));
}

TEST_F(StocksCustomizeTest, AddingPutsTheSymbolByTheStyle)
{
    // The list that applies when no symbols are stored. Adding to it has to write the defaults out
    // together with the new symbol, or they would be lost.
    const QStringList defaults = Stocks::parseSymbols(std::nullopt);
    const struct {
        const char* name;
        QStringList saved;
        const char* symbol;
        bool watchlist;
        // None means there is nothing to write.
        std::optional<QStringList> result;
    } cases[] = {
        {"appended", {"AAPL", "MSFT"}, "TSLA", true, QStringList {"AAPL", "MSFT", "TSLA"}},
        {"already there", {"AAPL", "MSFT"}, "MSFT", true, std::nullopt},
        {"moved to the front", {"AAPL", "MSFT", "NVDA"}, "NVDA", false, QStringList {"NVDA", "AAPL", "MSFT"}},
        {"put in front", {"AAPL", "MSFT"}, "TSLA", false, QStringList {"TSLA", "AAPL", "MSFT"}},
        {"after the defaults", defaults, "TSLA", true, defaults + QStringList {"TSLA"}},
        {"before the defaults", defaults, "TSLA", false, QStringList {"TSLA"} + defaults},
    };
    // A watchlist appends and leaves a listed symbol where it is. A single stock shows the first
    // symbol, so the added one goes in front, and a listed one moves there without being doubled:
    // NVDA added to AAPL, MSFT, NVDA gives NVDA, AAPL, MSFT.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StocksCustomize::added(c.saved, QString::fromLatin1(c.symbol), c.watchlist), c.result);
    }
}

TEST_F(StocksCustomizeTest, APickedResultIsWrittenAndTheSearchStartsOver)
{
    http.script = [](const HttpRequest& request) -> std::optional<HttpClient::Result> {
        if (!isSearch(request))
            return std::nullopt;
        return FakeHttpClient::response(
            200, searchBody({{"MSFT", "Microsoft", "NASDAQ"}, {"TSLA", "Tesla", "NASDAQ"}}));
    };
    StocksCustomize& page = open("watchlist", {{"symbols", "AAPL, MSFT"}});
    // An edit that is not applied, so it differs from the stored list. It must survive a pick that
    // changes nothing and give way to one that does.
    replaceText(page.tickersField(), QStringLiteral("AAPL, NVDA"));
    type(page.searchField(), QStringLiteral("t"));
    scheduler.advance(300ms);
    http.answerScripted();
    ASSERT_EQ(page.resultRows().size(), 2);

    // Already listed: nothing changes, not even the page.
    page.resultRows()[0]->click();
    EXPECT_EQ(stored("symbols"), QStringLiteral("AAPL, MSFT"));
    EXPECT_EQ(page.query(), QStringLiteral("t"));
    EXPECT_EQ(page.results().size(), 2);
    EXPECT_EQ(page.tickers(), QStringLiteral("AAPL, NVDA"));

    // Return adds the first result; a single stock puts it in front.
    model->setSetting(QStringLiteral("stock"), QStringLiteral("style"), item.id);
    QTest::keyClick(page.searchField(), Qt::Key_Return);
    // Built from the stored AAPL, MSFT; the NVDA from the unapplied edit is not taken along.
    EXPECT_EQ(stored("symbols"), QStringLiteral("MSFT, AAPL"));
    EXPECT_EQ(page.query(), QString());
    EXPECT_TRUE(page.results().isEmpty());
    EXPECT_TRUE(page.resultRows().isEmpty());
    // None means that no edit is pending, so the field follows the stored list again.
    EXPECT_EQ(page.tickers(), std::nullopt);
    EXPECT_EQ(page.tickersField()->text(), QStringLiteral("MSFT, AAPL"));
    EXPECT_EQ(page.nameSymbols(), (QStringList {"MSFT", "AAPL"}));
    // With no results Return does nothing.
    QTest::keyClick(page.searchField(), Qt::Key_Return);
    EXPECT_EQ(stored("symbols"), QStringLiteral("MSFT, AAPL"));
    // Starting over empties the query without asking for anything.
    EXPECT_EQ(searches(), 1);
}

TEST_F(StocksCustomizeTest, ApplyChecksTheListBeforeWritingIt)
{
    // ZZZZ and QQQQ are unknown to the quote service; FAIL cannot be reached.
    http.script = [](const HttpRequest& request) -> std::optional<HttpClient::Result> {
        const QString symbol = requestedSymbol(request);
        if (symbol == u"ZZZZ" || symbol == u"QQQQ")
            return FakeHttpClient::response(404, stocksFixture("unknown-404.json"));
        if (symbol == u"FAIL")
            return FakeHttpClient::response(500, "");
        return FakeHttpClient::response(200, chartBody(symbol, 10));
    };
    // One case needs a symbol that is refused for its length; 21 letters are.
    const QString tooLong(21, u'A');
    // Commas, semicolons, blanks and tabs all separate, and symbols are upper-cased. A malformed
    // symbol stops the check before any request, and the message lists such symbols in order,
    // repeats included. An unknown one is found by asking. FAIL gets a server error, which does
    // not prove it unknown, so it is saved; the second msft is dropped.
    const struct {
        QString pending;
        std::optional<QString> problem;
        QString saved;
        bool asked;
    } cases[] = {
        {",; \t,", "Enter at least one symbol.", "AAPL", false},
        {"aapl a/b " + tooLong + " a/b <B>X</B>", "Not a symbol: A/B, " + tooLong + ", A/B, <B>X</B>", "AAPL",
            false},
        {"zzzz aapl qqqq", "Unknown symbol: ZZZZ, QQQQ", "AAPL", true},
        {"msft;nvda\tmsft fail", std::nullopt, "MSFT, NVDA, FAIL", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pending.toStdString());
        StocksCustomize& page = open("watchlist", {{"symbols", "AAPL"}});
        EXPECT_FALSE(page.applyButton()->isEnabled());
        replaceText(page.tickersField(), c.pending);
        EXPECT_TRUE(page.applyButton()->isEnabled());
        // The requests pile up over the cases, so each compares with its own start.
        const qsizetype before = http.requests.size();
        page.applyButton()->click();
        EXPECT_EQ(http.requests.size() > before, c.asked);
        if (c.asked) {
            EXPECT_TRUE(page.isChecking());
            EXPECT_FALSE(page.applyButton()->isEnabled());
            EXPECT_TRUE(page.checkSpinner()->isVisibleTo(&page));
        }
        http.answerScripted();
        // Delivers what the answers have posted, so the outcome is there to be read without
        // running an event loop.
        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(page.isChecking());
        EXPECT_EQ(page.problem(), c.problem);
        EXPECT_EQ(stored("symbols"), c.saved);
        if (c.problem) {
            // The problem takes the place of the footer's usual hint.
            EXPECT_EQ(page.tickersFooter(), *c.problem);
            EXPECT_EQ(page.tickersField()->text(), c.pending); // kept for correcting
        } else {
            EXPECT_EQ(page.tickers(), std::nullopt);
            EXPECT_EQ(page.tickersField()->text(), c.saved);
        }
    }
}

TEST_F(StocksCustomizeTest, OnlyAnEditEnablesApplyAndAPassingCheckClearsTheProblem)
{
    StocksCustomize& page = open("watchlist", {{"symbols", "AAPL"}});
    // The field equals the stored list, so Return starts no check.
    QTest::keyClick(page.tickersField(), Qt::Key_Return);
    EXPECT_TRUE(http.requests.isEmpty());
    EXPECT_EQ(page.problem(), std::nullopt);

    replaceText(page.tickersField(), QStringLiteral("a/b"));
    // Return in the field does the same as the apply button.
    QTest::keyClick(page.tickersField(), Qt::Key_Return);
    ASSERT_EQ(page.problem(), QStringLiteral("Not a symbol: A/B"));
    // Typing leaves the problem in place; a check that starts takes it away.
    replaceText(page.tickersField(), QStringLiteral("msft"));
    EXPECT_EQ(page.problem(), QStringLiteral("Not a symbol: A/B"));
    QTest::keyClick(page.tickersField(), Qt::Key_Return);
    EXPECT_EQ(page.problem(), std::nullopt);
    EXPECT_EQ(page.tickersFooter(), QStringLiteral("Comma-separated. The widget shows the first three."));
    // A check that passes after more typing writes what it confirmed and drops the newer text.
    QTest::keyClicks(page.tickersField(), QStringLiteral(", tsla"));
    // Answers the check of "msft" while the field already reads "msft, tsla". What is written is
    // the list that was checked, not the text of the moment.
    http.answer(0, FakeHttpClient::response(200, chartBody(QStringLiteral("MSFT"), 10)));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(stored("symbols"), QStringLiteral("MSFT"));
    EXPECT_EQ(page.tickersField()->text(), QStringLiteral("MSFT"));
    EXPECT_FALSE(page.applyButton()->isEnabled());
}

TEST_F(StocksCustomizeTest, TheNewestApplyWins)
{
    const auto known = [](const char* symbol) {
        return FakeHttpClient::response(200, chartBody(QString::fromLatin1(symbol), 10));
    };
    // Made once, as both the failing case and any later use need the same answer.
    const auto unknown = FakeHttpClient::response(404, stocksFixture("unknown-404.json"));

    // A slow first check, a fast second one: the first's outcome, pass or fail, is dropped.
    for (const bool firstPasses : {true, false}) {
        SCOPED_TRACE(firstPasses);
        StocksCustomize& page = open("watchlist", {{"symbols", "AAPL"}});
        replaceText(page.tickersField(), QStringLiteral("msft"));
        QTest::keyClick(page.tickersField(), Qt::Key_Return);
        replaceText(page.tickersField(), QStringLiteral("nvda"));
        QTest::keyClick(page.tickersField(), Qt::Key_Return);
        // The second apply leaves the first request open, so its answer can still arrive late.
        ASSERT_EQ(http.heldCount(), 2);
        // Picked by path and not by index, so the newer check can be answered first.
        http.answer(QStringLiteral("/NVDA"), known("NVDA"));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(stored("symbols"), QStringLiteral("NVDA"));
        EXPECT_FALSE(page.isChecking());
        // Passing, this would put MSFT over NVDA; failing, it would show a problem for a list
        // nobody is waiting for. Neither may happen.
        http.answer(QStringLiteral("/MSFT"), firstPasses ? known("MSFT") : unknown);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(stored("symbols"), QStringLiteral("NVDA"));
        EXPECT_EQ(page.problem(), std::nullopt);
        EXPECT_EQ(page.tickersField()->text(), QStringLiteral("NVDA"));
    }

    // The page goes away while its check runs: the check still writes.
    {
        StocksCustomize& page = open("watchlist", {{"symbols", "AAPL"}});
        replaceText(page.tickersField(), QStringLiteral("msft"));
        page.applyButton()->click();
        // The local `page` is a reference to this very object and hides the member, hence
        // `this->`. From here on the reference is dead.
        this->page.reset();
        http.answer(0, known("MSFT"));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(stored("symbols"), QStringLiteral("MSFT"));
    }
    // ... unless a newer page of the item applied since.
    {
        StocksCustomize& first = open("watchlist", {{"symbols", "AAPL"}});
        replaceText(first.tickersField(), QStringLiteral("msft"));
        first.applyButton()->click();
        // A second page for the same item, with the first page's check still open. Assigning
        // destroys the first page, so `first` must not be used afterwards.
        page = std::make_unique<StocksCustomize>(context(), &service);
        replaceText(page->tickersField(), QStringLiteral("tsla"));
        page->applyButton()->click();
        // The newer check is answered first and the older one last. The older must notice that it
        // was overtaken, even though the page that started it is gone.
        http.answer(QStringLiteral("/TSLA"), known("TSLA"));
        http.answer(QStringLiteral("/MSFT"), known("MSFT"));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(stored("symbols"), QStringLiteral("TSLA"));
    }
}

TEST_F(StocksCustomizeTest, DisplayNamesAreWrittenPerKeystroke)
{
    StocksCustomize& page = open("watchlist", {{"symbols", "AAPL, MSFT"}, {"names", "MSFT=Micro"}});
    // The pointer is used to the end of the test, so writing a name must not rebuild the fields. A
    // rebuild would also take the focus from the user in mid-word.
    QLineEdit* apple = page.nameField(QStringLiteral("AAPL"));
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->text(), QString());
    EXPECT_EQ(page.nameField(QStringLiteral("MSFT"))->text(), QStringLiteral("Micro"));

    QStringList written;
    for (const QChar c : QStringLiteral("Alpha Inc")) {
        QTest::keyClicks(apple, QString(c));
        written << stored("names").value_or("-");
    }
    // The sixth key is a blank. It is trimmed from what is stored, so that entry equals the fifth,
    // but it has to stay in the field. If the echo put the trimmed text back, the next key would
    // give "AlphaI".
    EXPECT_EQ(written,
        (QStringList {"AAPL=A;MSFT=Micro", "AAPL=Al;MSFT=Micro", "AAPL=Alp;MSFT=Micro",
            "AAPL=Alph;MSFT=Micro", "AAPL=Alpha;MSFT=Micro", "AAPL=Alpha;MSFT=Micro",
            "AAPL=Alpha I;MSFT=Micro", "AAPL=Alpha In;MSFT=Micro", "AAPL=Alpha Inc;MSFT=Micro"}));
    EXPECT_EQ(apple->text(), QStringLiteral("Alpha Inc"));
    // The caret stays behind the ninth character, as typed, through nine echoes.
    EXPECT_EQ(apple->cursorPosition(), 9);

    // Clearing a field removes its entry; the last one takes the key with it.
    apple->selectAll();
    QTest::keyClick(apple, Qt::Key_Backspace);
    EXPECT_EQ(stored("names"), QStringLiteral("MSFT=Micro"));
    QLineEdit* micro = page.nameField(QStringLiteral("MSFT"));
    micro->selectAll();
    QTest::keyClick(micro, Qt::Key_Backspace);
    // With no entry left the key itself goes, instead of staying with an empty value.
    EXPECT_EQ(stored("names"), std::nullopt);

    // A name set elsewhere shows in the field.
    model->setSetting(QStringLiteral("AAPL=Apple"), QStringLiteral("names"), item.id);
    EXPECT_EQ(apple->text(), QStringLiteral("Apple"));
}

TEST_F(StocksCustomizeTest, DisplayNamesBuiltAnewForEveryNewOrderHoldNoMoreMemory)
{
    StocksCustomize& page = open("watchlist", {{"symbols", "AAPL, MSFT"}});
    bool swapped = false;
    // Each new order is a new section whose place in the page's layout the old one hands over.
    const double growth = heapGrowthPerRound(200, [&] {
        // Flips on each call, so each round is a real change of order and makes the page rebuild
        // its name fields.
        swapped = !swapped;
        model->setSetting(swapped ? QStringLiteral("MSFT, AAPL") : QStringLiteral("AAPL, MSFT"),
            QStringLiteral("symbols"), item.id);
        // Drops the save each change puts off again, which the scheduler would otherwise keep.
        scheduler.runDue();
    });
    // `swapped` starts false and flips before it is used, so this order stands after an odd number
    // of calls.
    EXPECT_EQ(page.nameSymbols(), (QStringList {"MSFT", "AAPL"}));
    // A section or layout item left behind would cost far more than this each round; the small
    // allowance is for noise in the measurement.
    EXPECT_LT(growth, 8) << "bytes a rebuild";
}

TEST_F(StocksCustomizeTest, ANameFieldPromptsWithTheQuotesName)
{
    StocksCustomize& page = open("watchlist", {{"symbols", "AAPL, MSFT"}});
    // Without a quote the symbol itself is the prompt.
    EXPECT_EQ(page.nameField(QStringLiteral("AAPL"))->placeholderText(), QStringLiteral("AAPL"));
    // Attaching makes the service ask for AAPL, which is the request answered next. The page picks
    // up the name from the service without a new context.
    service.attach({QStringLiteral("AAPL")});
    http.answer(0, FakeHttpClient::response(200, stocksFixture("aapl-1d.json")));
    EXPECT_EQ(page.nameField(QStringLiteral("AAPL"))->placeholderText(), QStringLiteral("Apple Inc."));
    EXPECT_EQ(page.nameField(QStringLiteral("MSFT"))->placeholderText(), QStringLiteral("MSFT"));
    // Matches the attach() above, so the service is left without a user of the symbol.
    service.detach({QStringLiteral("AAPL")});
}

TEST_F(StocksCustomizeTest, PriceDisplayWritesAtOnceAndPercentRemovesTheKey)
{
    StocksCustomize& page = open("watchlist", {{"priceDisplay", "bogus"}});
    // Gives the index of the selected segment, or -1 if none is, so a picker without a selection
    // fails the comparison instead of passing as the first one.
    const auto selected = [&] {
        const QList<PopoutSegment*> segments = page.priceDisplayPicker()->segments();
        for (qsizetype i = 0; i < segments.size(); ++i)
            if (segments[i]->isSelected())
                return i;
        return qsizetype(-1);
    };
    EXPECT_EQ(selected(), 1); // any other value reads as percent
    // Percent comes last, when a stored "price" is there to be removed. It is the default, so
    // choosing it deletes the key.
    const struct {
        int segment;
        std::optional<QString> stored;
    } cases[] = {{0, "change"}, {2, "price"}, {1, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.segment);
        page.priceDisplayPicker()->segments()[c.segment]->click();
        EXPECT_EQ(stored("priceDisplay"), c.stored);
        EXPECT_EQ(selected(), c.segment);
    }
}

TEST_F(StocksCustomizeTest, WhatIsTypedSurvivesNewContexts)
{
    StocksCustomize& page = open("watchlist", {{"symbols", "AAPL"}});
    replaceText(page.tickersField(), QStringLiteral("AAPL, MS"));
    // Put in the middle of the text, because setting the text again would move the cursor to the
    // end and show up below.
    page.tickersField()->setCursorPosition(4);
    type(page.searchField(), QStringLiteral("goo"));
    // Two new contexts follow, one from the page's own write and one from a change made elsewhere.
    page.priceDisplayPicker()->segments()[0]->click();
    model->setSetting(QStringLiteral("AAPL=Apple"), QStringLiteral("names"), item.id);
    EXPECT_EQ(page.tickersField()->text(), QStringLiteral("AAPL, MS"));
    EXPECT_EQ(page.tickersField()->cursorPosition(), 4);
    EXPECT_EQ(page.searchField()->text(), QStringLiteral("goo"));
    // The edit still counts as pending after both, so it can be applied.
    EXPECT_TRUE(page.applyButton()->isEnabled());
}

} // namespace
} // namespace pelvane
