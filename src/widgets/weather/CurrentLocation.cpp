/*
 * Finds the present position and a town name for it, and answers each caller through a callback.
 * locate() files a request as a Waiter: in one list until permission is decided, in another until
 * a fix arrives. statusChanged() moves waiters from the first to the second or refuses them;
 * located() and failed() empty the second. Requests waiting together share one fix and one name
 * lookup, and finish() gives the answers.
 */
#include "widgets/weather/CurrentLocation.h"

#include "core/Texts.h"
#include "core/weather/WeatherLocation.h"
#include "platform/Clock.h"
#include "platform/DesktopTools.h"
#include "platform/HttpClient.h"
#include "platform/Scheduler.h"
#include "platform/Workspace.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace pelvane {

namespace {

// Does not own the instance; it is null until setShared() is called and again once that instance
// is destroyed.
CurrentLocation* sharedLocation = nullptr;

} // namespace

CurrentLocation::CurrentLocation(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    LocationProvider* provider = &m_services.provider;
    connect(provider, &LocationProvider::statusChanged, this, &CurrentLocation::statusChanged);
    connect(provider, &LocationProvider::located, this, &CurrentLocation::located);
    connect(provider, &LocationProvider::failed, this, &CurrentLocation::failed);
}

CurrentLocation::~CurrentLocation()
{
    // Destroying some other instance must leave the shared one in place.
    if (sharedLocation == this)
        sharedLocation = nullptr;
}

CurrentLocation* CurrentLocation::shared()
{
    return sharedLocation;
}

void CurrentLocation::setShared(CurrentLocation* location)
{
    sharedLocation = location;
}

void CurrentLocation::locate(const QObject* context, std::function<void(Result)> done)
{
    // The flag lets finish() tell a request made without a context, which is still answered, from
    // one whose context has since gone, which is skipped.
    Waiter waiter {context, context != nullptr, std::move(done)};
    if (status() == LocationProvider::Status::notDetermined) {
        // Filed before asking, so an answer given during the call itself finds the waiter.
        m_authorizationWaiters.append(std::move(waiter));
        m_services.provider.requestPermission();
        return;
    }
    if (status() != LocationProvider::Status::authorized) {
        // Answered on a later turn, as every other outcome is.
        QMetaObject::invokeMethod(
            this, [waiter = std::move(waiter)] { finish({waiter}, std::unexpected(Failure::denied)); },
            Qt::QueuedConnection);
        return;
    }
    waitForFix(std::move(waiter));
}

void CurrentLocation::waitForFix(Waiter waiter)
{
    // Only the first waiter starts a request and its timeout; those that come while it runs join
    // the list. Three calls in a row lead to one requestLocation().
    const bool idle = m_locationWaiters.isEmpty();
    m_locationWaiters.append(std::move(waiter));
    if (!idle)
        return;
    // A request that is never answered would keep its callers waiting for ever.
    m_timeout = m_services.scheduler.after(fixTimeout, [this] {
        // Cancelled before the waiters are told, because a callback may call locate() again and
        // cancelling afterwards would stop that new request.
        m_services.provider.cancel();
        failed(Failure::unavailable);
    });
    // Comes last so that a provider answering within the call finds the waiter and the timeout in
    // place; a timeout set afterwards would outlive its request.
    m_services.provider.requestLocation();
}

void CurrentLocation::statusChanged()
{
    const auto status = this->status();
    if (status == LocationProvider::Status::notDetermined)
        return;
    // Emptied before any callback runs, so a callback that calls locate() does not change the list
    // being walked.
    const QList<Waiter> waiters = std::exchange(m_authorizationWaiters, {});
    for (const Waiter& waiter : waiters) {
        if (status == LocationProvider::Status::authorized)
            waitForFix(waiter);
        else
            finish({waiter}, std::unexpected(Failure::denied));
    }
}

void CurrentLocation::located(const QList<LocationProvider::Location>& locations)
{
    if (locations.isEmpty() || m_locationWaiters.isEmpty())
        return;
    m_timeout.cancel();
    const LocationProvider::Location location = locations.last();
    // Stamped when the fix arrives, so sinceLastFix() counts it even if the name lookup then
    // fails.
    m_lastFix = m_services.clock.monotonic();
    // These waiters leave the list before the lookup: a later failed() cannot answer them a second
    // time, and a new locate() starts its own request.
    QList<Waiter> waiters = std::exchange(m_locationWaiters, {});
    HttpRequest request {namingURL(location.latitude, location.longitude),
        {{"User-Agent", m_services.userAgent}}, nameTimeout, nameMaximumBytes};
    m_services.http.get(request, this, [waiters = std::move(waiters), location](HttpClient::Result result) {
        // Stays empty on a failed request, a status other than 200, a truncated body or an answer
        // without a name. The callers still get the coordinates, under the general label.
        std::optional<QString> name;
        if (result && result->status == 200 && !result->truncated)
            name = townName(result->body);
        finish(waiters,
            Place {
                name.value_or(Text::localized("Current Location")), location.latitude, location.longitude});
    });
}

// Answers those waiting for a fix; those waiting for permission stay in their own list.
void CurrentLocation::failed(Failure failure)
{
    m_timeout.cancel();
    finish(std::exchange(m_locationWaiters, {}), std::unexpected(failure));
}

void CurrentLocation::finish(QList<Waiter> waiters, const Result& result)
{
    for (const Waiter& waiter : waiters) {
        if (waiter.hasContext && !waiter.context)
            continue;
        // Calling an empty std::function would throw.
        if (waiter.done)
            waiter.done(result);
    }
}

std::optional<std::chrono::nanoseconds> CurrentLocation::sinceLastFix() const
{
    if (!m_lastFix)
        return std::nullopt;
    // Measured on the monotonic clock, so setting the system time does not change the age.
    return m_services.clock.monotonic() - *m_lastFix;
}

bool CurrentLocation::openPrivacySettings(Workspace& workspace)
{
    DesktopTools& tools = DesktopTools::shared();
    if (!tools.has(DesktopTools::Tool::locationSettings))
        return false;
    tools.open(DesktopTools::Tool::locationSettings, &workspace);
    return true;
}

QUrl CurrentLocation::namingURL(double latitude, double longitude) const
{
    QUrl url = m_services.namingBase;
    QString path = url.path();
    // A base path of "/geo/" or "/geo" gives "/geo/reverse", with no doubled slash.
    while (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + QStringLiteral("/reverse"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("jsonv2"));
    query.addQueryItem(QStringLiteral("lat"), fixedDecimals(latitude, 4));
    query.addQueryItem(QStringLiteral("lon"), fixedDecimals(longitude, 4));
    query.addQueryItem(QStringLiteral("zoom"), QStringLiteral("10"));
    // Encoded beforehand because QUrlQuery leaves a character such as + as it stands;
    // "de,en;q=0.5" goes out as "de%2Cen%3Bq%3D0.5".
    query.addQueryItem(
        QStringLiteral("accept-language"), QString::fromLatin1(QUrl::toPercentEncoding(m_services.language)));
    url.setQuery(query);
    return url;
}

std::optional<QString> CurrentLocation::townName(const QByteArray& answer)
{
    // Text that is not valid JSON gives a null document, which fails the object test.
    const QJsonDocument document = QJsonDocument::fromJson(answer);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    const QJsonObject address = root.value(QStringLiteral("address")).toObject();
    // The order sets the preference and empty strings are passed over: an empty "city" with "town"
    // and "county" filled in gives the town. A missing address reads as an empty object, so the
    // search falls through to "name".
    for (const char* key : {"city", "town", "village", "hamlet", "county"}) {
        const QJsonValue value = address.value(QLatin1String(key));
        if (value.isString() && !value.toString().isEmpty())
            return value.toString();
    }
    const QJsonValue name = root.value(QStringLiteral("name"));
    if (name.isString() && !name.toString().isEmpty())
        return name.toString();
    return std::nullopt;
}

} // namespace pelvane
