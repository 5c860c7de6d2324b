#pragma once

#include "core/Error.h"
#include "core/weather/GeocodingPlace.h"
#include "core/weather/WeatherForecast.h"
#include "core/weather/WeatherLocation.h"
#include "platform/ScheduledTask.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <chrono>
#include <expected>
#include <functional>
#include <optional>

namespace pelvane {

class Clock;
class HttpClient;
class Scheduler;

// The one place weather is fetched. It keeps, in memory only, the latest forecast of every place a
// view shows, under the place's key, and fetches again while views show it: at once when a view
// attaches a place without a fresh forecast, and every 20 minutes while any view is attached.
// Nothing is fetched, and no timer runs, while no view is attached. Main thread only.
//
// A failed fetch is silent: it marks the key and keeps the older forecast. `updated` is sent after
// every completed fetch, success or failure, also when nothing changed.
class WeatherService final : public QObject {
    Q_OBJECT
public:
    // How long a forecast stays fresh, and the period of the refresh loop.
    static constexpr std::chrono::seconds refreshInterval {1200};
    static constexpr std::chrono::seconds requestTimeout {15};
    static constexpr qint64 maximumBytes = 256 * 1024;

    // Where the two services are reached; the public ones unless the environment names others.
    struct Endpoints {
        QUrl forecast;
        QUrl geocoding;
    };
    static Endpoints defaultEndpoints();

    using Places = std::expected<QList<GeocodingPlace>, Error>;

    // `language` is the language the city search names places in ("en", "de").
    WeatherService(HttpClient& http, const Clock& clock, Scheduler& scheduler, QString language,
        Endpoints endpoints = defaultEndpoints(), QObject* parent = nullptr);
    ~WeatherService() override;

    // The application's instance; none in tests that do not make one.
    static WeatherService* shared();
    static void setShared(WeatherService* service);

    // The latest forecast fetched for a key, also when a later fetch failed.
    std::optional<WeatherForecast> forecast(const QString& key) const;
    // Whether the latest fetch for a key failed.
    bool hasFailed(const QString& key) const;

    // A view shows `location`: fetches at once unless its key is fresh (fetched within 20 minutes, and
    // not failed since) or being fetched, and starts
    // the refresh loop. Every attach is balanced by one detach of the same location.
    void attach(const WeatherLocation& location);
    // A view no longer shows `location`; the last detach stops the refresh loop. The forecast stays.
    void detach(const WeatherLocation& location);
    // Fetches every attached place again, whatever its age, unless it is being fetched.
    void refresh();

    // Searches cities; `done` runs later, on the main thread, unless `context` is gone. A query that
    // is empty once trimmed asks nothing and gets an empty list at once.
    void search(const QString& query, const QObject* context, std::function<void(Places)> done);

    // Views attached to a key now (0 when none).
    int clients(const QString& key) const { return m_clients.value(key); }
    // Whether the refresh loop waits for its next pass.
    bool isRefreshing() const { return m_loop.isActive(); }

signals:
    void updated(const QString& key);

private:
    bool isStale(const QString& key) const;
    void load(const QString& key);
    void armLoop();
    void loaded(const QString& key, std::expected<WeatherForecast, Error> result);

    HttpClient& m_http;
    const Clock& m_clock;
    Scheduler& m_scheduler;
    QString m_language;
    Endpoints m_endpoints;

    QHash<QString, WeatherForecast> m_forecasts;
    QSet<QString> m_failures;
    QHash<QString, int> m_clients;
    QHash<QString, WeatherLocation> m_locations;
    QHash<QString, std::chrono::nanoseconds> m_fetchedAt;
    QSet<QString> m_inFlight;
    ScheduledTask m_loop;
};

} // namespace pelvane
