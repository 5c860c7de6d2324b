#pragma once

#include "core/stocks/StockQuote.h"
#include "core/stocks/StockRange.h"
#include "core/stocks/StockSearchResult.h"
#include "core/stocks/StocksError.h"
#include "platform/ScheduledTask.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <chrono>
#include <expected>
#include <functional>

namespace pelvane {

class Clock;
class HttpClient;
class Scheduler;

// The one place where stock data is fetched. It keeps in memory the latest one-day quote of every
// symbol a view shows, refreshes them every five minutes while some view shows them, loads longer
// charts on demand, checks watchlists for unknown symbols and searches symbols. Main thread only.
//
// A view attach()es the symbols it shows when it comes into sight and detach()es the same list when it
// goes; the first attach arms the refresh, the last detach disarms it. Failures are silent: they only
// mark the symbol or chart and keep the older data.
class StocksService final : public QObject {
    Q_OBJECT
public:
    using Quotes = QHash<QString, StockQuote>;
    using SearchResults = std::expected<QList<StockSearchResult>, StocksError>;

    static constexpr std::chrono::seconds refreshPeriod {300};
    static constexpr std::chrono::seconds quoteLifetime {300};
    static constexpr std::chrono::seconds shortChartLifetime {300};
    static constexpr std::chrono::seconds longChartLifetime {3600};
    static constexpr std::chrono::seconds requestTimeout {15};
    static constexpr qint64 maximumBodyBytes = 1024 * 1024;

    // `base` is where both endpoints live (Stocks::baseURL's form).
    StocksService(
        const Clock& clock, Scheduler& scheduler, HttpClient& http, QString base, QObject* parent = nullptr);
    ~StocksService() override;

    // The application's instance; none in tests that do not make one.
    static StocksService* shared();
    static void setShared(StocksService* service);

    const Quotes& quotes() const { return m_quotes; }
    const QSet<QString>& failures() const { return m_failures; }
    const Quotes& charts() const { return m_charts; }
    const QSet<QString>& chartFailures() const { return m_chartFailures; }
    const QSet<QString>& loadingCharts() const { return m_loadingCharts; }
    // Views registered per symbol now.
    int clients(const QString& symbol) const { return m_clients.value(symbol); }
    bool isLoopArmed() const { return m_loop.isActive(); }

    void attach(const QStringList& symbols);
    // Never counts below zero; the data stays.
    void detach(const QStringList& symbols);
    // Loads every attached symbol again, whatever its age, except those already loading.
    void refresh();

    // The stored chart of a range; for one day the quote stands in.
    std::optional<StockQuote> chart(const QString& symbol, StockRange range) const;
    void loadChart(const QString& symbol, StockRange range, bool force);
    bool chartFailed(const QString& symbol, StockRange range) const;
    bool isLoadingChart(const QString& symbol, StockRange range) const;

    // The symbols the service does not know, in the list's order, checked one request at a time;
    // failures of the exchange count as known. `done` never runs once `context` is gone, and no
    // further request is sent then.
    void unknownSymbols(
        const QStringList& symbols, const QObject* context, std::function<void(QStringList)> done);
    // A symbol search. A blank query answers an empty list on the next turn without a request.
    void search(const QString& query, const QObject* context, std::function<void(SearchResults)> done);

    static QString chartKey(const QString& symbol, StockRange range);

signals:
    // `quotes` or `failures` changed.
    void quotesChanged();
    // `charts`, `chartFailures` or `loadingCharts` changed.
    void chartsChanged();

private:
    using FetchDone = std::function<void(std::expected<StockQuote, StocksError>)>;

    void load(const QString& symbol);
    void store(const StockQuote& quote, const QString& symbol);
    void markFailed(const QString& symbol);
    void fetch(const QString& symbol, StockRange range, const QObject* context, FetchDone done);
    void armLoop();
    void checkNext(QStringList remaining, QStringList unknown, const QObject* context,
        std::function<void(QStringList)> done);

    const Clock& m_clock;
    Scheduler& m_scheduler;
    HttpClient& m_http;
    QString m_base;

    Quotes m_quotes;
    QSet<QString> m_failures;
    Quotes m_charts;
    QSet<QString> m_chartFailures;
    QSet<QString> m_loadingCharts;

    QHash<QString, int> m_clients;
    QHash<QString, std::chrono::nanoseconds> m_fetchedAt;
    QSet<QString> m_inFlight;
    ScheduledTask m_loop;
    QHash<QString, std::chrono::nanoseconds> m_chartFetchedAt;
};

} // namespace pelvane
