/*
 * Fetches forecasts for the places that views have attached and answers city searches. attach()
 * counts views per key, and load() lets one request per key run at a time. Its outcome goes
 * through loaded(), which stores it and emits `updated`; views then read forecast() and
 * hasFailed(). A timer repeats the fetches as long as some key has a view.
 */
#include "widgets/weather/WeatherService.h"

#include "core/weather/Weather.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/Scheduler.h"

namespace pelvane {

namespace {

// Not owned: whoever calls setShared() keeps the service alive, and its destructor clears this
// pointer.
WeatherService* sharedService = nullptr;

// The body of a complete answer with status 200; anything else is a failure.
std::expected<QByteArray, Error> body(const HttpClient::Result& result)
{
    if (!result)
        return std::unexpected(result.error());
    // A missing status also compares unequal to 200, and is reported as "none".
    if (result->status != 200)
        return std::unexpected(
            Error {QStringLiteral("the server answered with status %1")
                       .arg(result->status ? QString::number(*result->status) : QStringLiteral("none"))});
    if (result->truncated)
        return std::unexpected(Error {QStringLiteral("the answer is larger than allowed")});
    return result->body;
}

} // namespace

WeatherService::Endpoints WeatherService::defaultEndpoints()
{
    return {Weather::defaultForecastBase(), Weather::defaultGeocodingBase()};
}

// The client, clock and scheduler are kept by reference and must outlive the service.
WeatherService::WeatherService(HttpClient& http, const Clock& clock, Scheduler& scheduler, QString language,
    Endpoints endpoints, QObject* parent)
    : QObject(parent)
    , m_http(http)
    , m_clock(clock)
    , m_scheduler(scheduler)
    , m_language(std::move(language))
    , m_endpoints(std::move(endpoints))
{ }

WeatherService::~WeatherService()
{
    if (sharedService == this)
        sharedService = nullptr;
}

WeatherService* WeatherService::shared()
{
    return sharedService;
}

void WeatherService::setShared(WeatherService* service)
{
    sharedService = service;
}

std::optional<WeatherForecast> WeatherService::forecast(const QString& key) const
{
    const auto found = m_forecasts.constFind(key);
    if (found == m_forecasts.constEnd())
        return std::nullopt;
    return *found;
}

bool WeatherService::hasFailed(const QString& key) const
{
    return m_failures.contains(key);
}

void WeatherService::attach(const WeatherLocation& location)
{
    const QString key = location.key();
    m_clients[key] += 1;
    // Stored before load(), which finds the place by its key and does nothing without it.
    m_locations.insert(key, location);
    if (isStale(key))
        load(key);
    // A loop already waiting keeps its deadline: with views attached at 0 s and 600 s, the pass
    // still comes at 1200 s.
    if (!m_loop.isActive())
        armLoop();
}

void WeatherService::detach(const WeatherLocation& location)
{
    const QString key = location.key();
    const auto found = m_clients.find(key);
    // The last view's key is erased, not left at 0, since refresh() goes by the keys and the loop
    // stops only when none remain. A request under way is not cancelled, and its answer is still
    // stored.
    if (found != m_clients.end() && *found > 1)
        *found -= 1;
    else if (found != m_clients.end())
        m_clients.erase(found);
    if (m_clients.isEmpty())
        m_loop.cancel();
}

void WeatherService::refresh()
{
    // keys() is a copy, so a listener may attach or detach during the pass.
    for (const QString& key : m_clients.keys())
        load(key);
}

void WeatherService::search(const QString& query, const QObject* context, std::function<void(Places)> done)
{
    const auto url = Weather::searchURL(query, m_language, m_endpoints.geocoding);
    if (!url) {
        // Here `done` runs before search() returns.
        done(QList<GeocodingPlace> {});
        return;
    }
    m_http.get({*url, {}, requestTimeout, maximumBytes}, context,
        [done = std::move(done)](HttpClient::Result result) {
            const auto bytes = body(result);
            if (!bytes) {
                done(std::unexpected(bytes.error()));
                return;
            }
            done(Weather::decodePlaces(*bytes));
        });
}

bool WeatherService::isStale(const QString& key) const
{
    // A failed key is stale at once, also when its last success is recent (a refresh the user asked
    // for failed): the next view to show it asks again.
    const auto found = m_fetchedAt.constFind(key);
    return found == m_fetchedAt.constEnd() || m_failures.contains(key)
        || m_clock.monotonic() - *found >= refreshInterval;
}

void WeatherService::load(const QString& key)
{
    const auto location = m_locations.constFind(key);
    if (location == m_locations.constEnd() || m_inFlight.contains(key))
        return;
    const auto url = Weather::forecastURL(*location, m_endpoints.forecast);
    // Marked before the address is checked, as loaded() takes the mark away on every path. Without
    // an address, `updated` is emitted before load() returns.
    m_inFlight.insert(key);
    if (!url) {
        loaded(key, std::unexpected(Error {QStringLiteral("no forecast address for ") + key}));
        return;
    }
    m_http.get({*url, {}, requestTimeout, maximumBytes}, this, [this, key](HttpClient::Result result) {
        const auto bytes = body(result);
        if (!bytes) {
            loaded(key, std::unexpected(bytes.error()));
            return;
        }
        loaded(key, Weather::decodeForecast(*bytes));
    });
}

void WeatherService::loaded(const QString& key, std::expected<WeatherForecast, Error> result)
{
    // Failures are not logged: the views show what they have, and the loop tries again.
    if (result) {
        m_forecasts.insert(key, std::move(*result));
        m_failures.remove(key);
        m_fetchedAt.insert(key, m_clock.monotonic());
    } else {
        // The forecast and its time stay. After a success at 0 s and a failure at 600 s, the old
        // readings still show, but isStale() is already true.
        m_failures.insert(key);
    }
    // Cleared before the signal, so that a listener can start the next fetch of this key.
    m_inFlight.remove(key);
    emit updated(key);
}

void WeatherService::armLoop()
{
    // A deadline on the continuous clock: a pass that fell due while the computer slept runs when it
    // wakes.
    m_loop = m_scheduler.atMonotonic(m_clock.monotonic() + refreshInterval, [this] {
        // Armed before the pass, so that if a listener detaches the last view during refresh(),
        // detach() cancels the new deadline.
        armLoop();
        refresh();
    });
}

} // namespace pelvane
