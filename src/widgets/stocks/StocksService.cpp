/*
 * Fetches quotes and charts over HTTP, keeps them in memory and tells views when they change.
 * Requests go through fetch(), which decodes the answer and hands a quote or an error to its
 * caller; only search() sends its own. Periodic quotes are tracked by symbol and on-demand charts
 * by symbol and range, each with its own loading marks, failures and fetch times. One-day results
 * also pass through store(), so a chart request or a watchlist check refreshes the quote too. The
 * clock, scheduler and HTTP client are held by reference and must outlive the service.
 */
#include "widgets/stocks/StocksService.h"

#include "core/stocks/Stocks.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/Scheduler.h"

#include <QPointer>

namespace pelvane {

namespace {

// Not owned: null until setShared() is called, and null again once the registered instance is
// destroyed.
StocksService* sharedService = nullptr;

std::chrono::nanoseconds chartLifetime(StockRange range)
{
    return range == StockRange::oneDay || range == StockRange::fiveDays ? StocksService::shortChartLifetime
                                                                        : StocksService::longChartLifetime;
}

HttpRequest request(const QUrl& url)
{
    HttpRequest request;
    request.url = url;
    request.headers = {{"User-Agent", "Mozilla/5.0"}};
    request.timeout = StocksService::requestTimeout;
    request.maximumBytes = StocksService::maximumBodyBytes;
    return request;
}

// The body of an answer with an accepted status, or why there is none to read.
std::expected<QByteArray, StocksError> acceptedBody(const HttpClient::Result& result, QList<int> accepted)
{
    if (!result)
        return std::unexpected(StocksError {StocksError::Kind::transport, result.error().description});
    // Tested before the status, so a cut body never reaches a decoder, even with status 200.
    if (result->truncated)
        return std::unexpected(
            StocksError {StocksError::Kind::badServerResponse, QStringLiteral("the answer is too long")});
    // An answer without a status is refused as well and reported as status 0.
    if (!result->status || !accepted.contains(*result->status))
        return std::unexpected(StocksError {StocksError::Kind::badServerResponse,
            QStringLiteral("the server answered with status %1").arg(result->status.value_or(0))});
    return result->body;
}

} // namespace

StocksService::StocksService(
    const Clock& clock, Scheduler& scheduler, HttpClient& http, QString base, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_scheduler(scheduler)
    , m_http(http)
    , m_base(std::move(base))
{ }

StocksService::~StocksService()
{
    // Another instance may have been registered since; destroying this one must not unregister
    // that one.
    if (sharedService == this)
        sharedService = nullptr;
}

StocksService* StocksService::shared()
{
    return sharedService;
}

void StocksService::setShared(StocksService* service)
{
    sharedService = service;
}

QString StocksService::chartKey(const QString& symbol, StockRange range)
{
    return symbol + u'|' + StockRanges::rawValue(range);
}

void StocksService::attach(const QStringList& symbols)
{
    const auto now = m_clock.monotonic();
    for (const QString& symbol : symbols) {
        // Counted even when no load is needed. A symbol listed twice counts twice, so detach()
        // must get the same list to balance it.
        ++m_clients[symbol];
        // Only successes record a time, so a symbol whose load failed is tried again at the next
        // attach. A quote 120 seconds old is kept; at exactly 300 seconds it is loaded again.
        if (const auto fetched = m_fetchedAt.constFind(symbol);
            fetched != m_fetchedAt.cend() && now - *fetched < quoteLifetime)
            continue;
        if (m_inFlight.contains(symbol))
            continue;
        load(symbol);
    }
    // A running deadline is left alone, so views that keep appearing cannot push the next refresh
    // back.
    if (!m_loop.isActive() && !m_clients.isEmpty())
        armLoop();
}

void StocksService::detach(const QStringList& symbols)
{
    for (const QString& symbol : symbols) {
        // An unregistered symbol reads as 0, and removing it then has no effect. Entries are
        // dropped rather than left at 0 because an empty map is what stops the loop.
        const int count = m_clients.value(symbol);
        if (count - 1 <= 0)
            m_clients.remove(symbol);
        else
            m_clients[symbol] = count - 1;
    }
    // Only the timer stops; requests already sent still store their results.
    if (m_clients.isEmpty())
        m_loop.cancel();
}

void StocksService::armLoop()
{
    // One deadline at a time on the clock that counts suspend: after a sleep longer than the period
    // the pass comes as soon as the computer wakes.
    m_loop = m_scheduler.atMonotonic(m_clock.monotonic() + refreshPeriod, [this] {
        // The next deadline is counted from this pass, so missed periods are not made up: an
        // hour's sleep brings one refresh, not twelve.
        refresh();
        if (!m_clients.isEmpty())
            armLoop();
    });
}

void StocksService::refresh()
{
    for (auto it = m_clients.cbegin(); it != m_clients.cend(); ++it)
        if (!m_inFlight.contains(it.key()))
            load(it.key());
}

void StocksService::load(const QString& symbol)
{
    // Marked before the request starts, so that attach() and refresh() do not send a second one
    // for the same symbol.
    m_inFlight.insert(symbol);
    fetch(symbol, StockRange::oneDay, this, [this, symbol](std::expected<StockQuote, StocksError> quote) {
        // Unmarked before the result is stored, so a listener of quotesChanged() may already start
        // a new load.
        m_inFlight.remove(symbol);
        if (quote)
            store(*quote, symbol);
        else
            markFailed(symbol);
    });
}

void StocksService::store(const StockQuote& quote, const QString& symbol)
{
    // Recorded even when the quote is the same as before, since its age starts anew.
    m_fetchedAt.insert(symbol, m_clock.monotonic());
    const auto old = m_quotes.constFind(symbol);
    // Worked out before the insert and remove below, which would alter what it compares. An equal
    // quote still counts as a change if it ends a failure.
    const bool changed = old == m_quotes.cend() || !(*old == quote) || m_failures.contains(symbol);
    m_quotes.insert(symbol, quote);
    m_failures.remove(symbol);
    if (changed)
        emit quotesChanged();
}

void StocksService::markFailed(const QString& symbol)
{
    // Repeated failures signal once. The older quote and its fetch time stay, so views can go on
    // showing it.
    if (m_failures.contains(symbol))
        return;
    m_failures.insert(symbol);
    emit quotesChanged();
}

std::optional<StockQuote> StocksService::chart(const QString& symbol, StockRange range) const
{
    if (const auto found = m_charts.constFind(chartKey(symbol, range)); found != m_charts.cend())
        return *found;
    if (range == StockRange::oneDay) {
        if (const auto quote = m_quotes.constFind(symbol); quote != m_quotes.cend())
            return *quote;
    }
    return std::nullopt;
}

void StocksService::loadChart(const QString& symbol, StockRange range, bool force)
{
    const QString key = chartKey(symbol, range);
    if (!force) {
        // Failures leave no time here, so they are retried on the next call. A chart 1000 seconds
        // old is reloaded for one or five days but kept for longer ranges. Forcing skips this age
        // check, not the loading check below.
        if (const auto fetched = m_chartFetchedAt.constFind(key);
            fetched != m_chartFetchedAt.cend() && m_clock.monotonic() - *fetched < chartLifetime(range))
            return;
    }
    if (m_loadingCharts.contains(key))
        return;
    // Set before the signal, so listeners already see the chart as loading.
    m_loadingCharts.insert(key);
    emit chartsChanged();
    fetch(symbol, range, this, [this, symbol, range, key](std::expected<StockQuote, StocksError> quote) {
        m_loadingCharts.remove(key);
        if (quote) {
            m_charts.insert(key, *quote);
            m_chartFetchedAt.insert(key, m_clock.monotonic());
            m_chartFailures.remove(key);
            // A one-day chart is also the symbol's quote. If that changes, quotesChanged() is
            // emitted before chartsChanged().
            if (range == StockRange::oneDay)
                store(*quote, symbol);
        } else {
            // An earlier chart under this key is kept beside the failure mark.
            m_chartFailures.insert(key);
        }
        // The loading mark went either way, so the charts always changed.
        emit chartsChanged();
    });
}

bool StocksService::chartFailed(const QString& symbol, StockRange range) const
{
    if (m_chartFailures.contains(chartKey(symbol, range)))
        return true;
    if (range != StockRange::oneDay)
        return false;
    // A failed refresh counts against the one-day chart only while there is no quote to stand in
    // for it.
    return m_failures.contains(symbol) && !m_quotes.contains(symbol);
}

bool StocksService::isLoadingChart(const QString& symbol, StockRange range) const
{
    return m_loadingCharts.contains(chartKey(symbol, range));
}

void StocksService::unknownSymbols(
    const QStringList& symbols, const QObject* context, std::function<void(QStringList)> done)
{
    checkNext(symbols, {}, context, std::move(done));
}

void StocksService::checkNext(
    QStringList remaining, QStringList unknown, const QObject* context, std::function<void(QStringList)> done)
{
    // Watches the caller's object across the whole chain of requests, each of which may take a
    // while.
    QPointer<const QObject> guard(context);
    if (remaining.isEmpty()) {
        // Answered on the next turn like every other outcome.
        QMetaObject::invokeMethod(
            this,
            [guard, unknown, done = std::move(done)] {
                if (guard)
                    done(unknown);
            },
            Qt::QueuedConnection);
        return;
    }
    const QString symbol = remaining.takeFirst();
    // Sent with the service itself as context, not the caller's object, so that a quote is stored
    // even if the caller has gone. The guard then ends the chain.
    fetch(symbol, StockRange::oneDay, this,
        [this, guard, symbol, remaining, unknown, done = std::move(done)](
            std::expected<StockQuote, StocksError> quote) mutable {
            if (quote)
                store(*quote, symbol);
            else if (quote.error().isUnknownSymbol())
                unknown.append(symbol);
            if (!guard)
                return;
            // Each answer starts the check of the rest. For three symbols with only the second
            // unknown, three requests run in turn and the final call reports just that one.
            checkNext(std::move(remaining), std::move(unknown), guard, std::move(done));
        });
}

void StocksService::search(
    const QString& query, const QObject* context, std::function<void(SearchResults)> done)
{
    const auto url = Stocks::searchURL(query, m_base);
    if (!url) {
        QPointer<const QObject> guard(context);
        QMetaObject::invokeMethod(
            this,
            [guard, done = std::move(done)] {
                if (guard)
                    done(QList<StockSearchResult>());
            },
            Qt::QueuedConnection);
        return;
    }
    m_http.get(request(*url), context, [done = std::move(done)](HttpClient::Result result) {
        const auto body = acceptedBody(result, {200});
        if (!body) {
            done(std::unexpected(body.error()));
            return;
        }
        done(Stocks::decodeSearch(*body));
    });
}

void StocksService::fetch(const QString& symbol, StockRange range, const QObject* context, FetchDone done)
{
    const auto url = Stocks::chartURL(symbol, range, m_base);
    // A symbol that yields no URL is answered as unknown without a request. The answer is queued,
    // so the callback does not run inside the caller, such as refresh() while it walks the client
    // map.
    if (!url) {
        QPointer<const QObject> guard(context);
        QMetaObject::invokeMethod(
            this,
            [guard, done = std::move(done)] {
                if (guard)
                    done(std::unexpected(StocksError::unknownSymbol()));
            },
            Qt::QueuedConnection);
        return;
    }
    m_http.get(request(*url), context, [done = std::move(done)](HttpClient::Result result) {
        // A 404 still carries the chart answer that tells an unknown symbol.
        const auto body = acceptedBody(result, {200, 404});
        if (!body) {
            done(std::unexpected(body.error()));
            return;
        }
        done(Stocks::decodeQuote(*body));
    });
}

} // namespace pelvane
