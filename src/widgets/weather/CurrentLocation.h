#pragma once

#include "platform/LocationProvider.h"
#include "platform/ScheduledTask.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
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
class Workspace;

// The computer's position as a named place, for weather items that follow it. Callers that ask
// while a request is under way share it, and the name of one fix is looked up once for all of
// them (the naming service allows one request a second). Nothing is stored. Main thread only.
class CurrentLocation final : public QObject {
    Q_OBJECT
public:
    using Failure = LocationProvider::Failure;
    struct Place {
        QString name;
        double latitude = 0;
        double longitude = 0;

        friend bool operator==(const Place&, const Place&) = default;
    };
    using Result = std::expected<Place, Failure>;

    // A request without a position by then fails as `unavailable`.
    static constexpr std::chrono::seconds fixTimeout {30};
    static constexpr std::chrono::seconds nameTimeout {15};
    static constexpr qint64 nameMaximumBytes = 64 * 1024;

    static QUrl defaultNamingBase() { return QUrl(QStringLiteral("https://nominatim.openstreetmap.org")); }

    struct Services {
        LocationProvider& provider;
        HttpClient& http;
        const Clock& clock;
        Scheduler& scheduler;
        // The language places are named in ("en", "de").
        QString language;
        // Sent as the User-Agent of every naming request, as the naming service asks.
        QByteArray userAgent;
        QUrl namingBase = defaultNamingBase();
    };

    explicit CurrentLocation(Services services, QObject* parent = nullptr);
    ~CurrentLocation() override;

    static CurrentLocation* shared();
    static void setShared(CurrentLocation* location);

    // One position, named; `done` runs once, later, unless `context` is gone by then. Asks for
    // permission first while none is decided; fails with `denied` unless permission is granted.
    void locate(const QObject* context, std::function<void(Result)> done);

    LocationProvider::Status status() const { return m_services.provider.status(); }
    // When the last position came, on the monotonic clock; none before the first.
    std::optional<std::chrono::nanoseconds> lastFix() const { return m_lastFix; }
    // How long ago the last position came; none before the first.
    std::optional<std::chrono::nanoseconds> sinceLastFix() const;

    // Opens the desktop's location privacy settings where it has them (GNOME's); false where it has
    // none.
    static bool openPrivacySettings(Workspace& workspace);

    // The place name of a reverse-geocoding answer: the town, else the county, else the name the
    // service gives; none when the answer names nothing.
    static std::optional<QString> townName(const QByteArray& answer);
    // The reverse-geocoding request for a position.
    QUrl namingURL(double latitude, double longitude) const;

private:
    struct Waiter {
        QPointer<const QObject> context;
        bool hasContext = false;
        std::function<void(Result)> done;
    };

    void statusChanged();
    void located(const QList<LocationProvider::Location>& locations);
    void failed(Failure failure);
    void waitForFix(Waiter waiter);
    static void finish(QList<Waiter> waiters, const Result& result);

    Services m_services;
    QList<Waiter> m_authorizationWaiters;
    QList<Waiter> m_locationWaiters;
    std::optional<std::chrono::nanoseconds> m_lastFix;
    ScheduledTask m_timeout;
};

} // namespace pelvane
