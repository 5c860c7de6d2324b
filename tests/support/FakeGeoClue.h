#pragma once

#include "support/PrivateBus.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>

#include <memory>

namespace pelvane {

// One position object of the fake GeoClue.
class FakeGeoClueLocation final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.GeoClue2.Location")
    Q_PROPERTY(double Latitude MEMBER latitude)
    Q_PROPERTY(double Longitude MEMBER longitude)
public:
    double latitude = 0;
    double longitude = 0;
};

// The fake's one client object: it records what is set and called, and answers Start as told.
class FakeGeoClueClient final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.GeoClue2.Client")
    Q_PROPERTY(QString DesktopId MEMBER desktopId)
    Q_PROPERTY(uint RequestedAccuracyLevel MEMBER accuracy)
public:
    QString desktopId;
    uint accuracy = 0;
    QStringList calls;
    // The error Start answers with; none: it starts.
    QString startError;
    // Called once Start has been answered.
    std::function<void()> afterStart;

public slots:
    void Start()
    {
        calls << QStringLiteral("Start");
        if (!startError.isEmpty()) {
            sendErrorReply(startError, QStringLiteral("refused"));
            return;
        }
        if (afterStart)
            QMetaObject::invokeMethod(this, afterStart, Qt::QueuedConnection);
    }
    void Stop() { calls << QStringLiteral("Stop"); }

signals:
    void LocationUpdated(const QDBusObjectPath& old, const QDBusObjectPath& now);
};

// GeoClue's manager as far as the program uses it, on a bus connection of its own: CreateClient
// hands out the one client, DeleteClient is recorded.
class FakeGeoClue final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.GeoClue2.Manager")
public:
    static constexpr char clientPath[] = "/org/freedesktop/GeoClue2/Client/1";
    static constexpr char locationPath[] = "/org/freedesktop/GeoClue2/Client/1/Location/0";

    explicit FakeGeoClue(QDBusConnection bus)
        : m_bus(std::move(bus))
    {
        const auto flags = QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals
            | QDBusConnection::ExportAllProperties;
        registered = m_bus.registerObject(QStringLiteral("/org/freedesktop/GeoClue2/Manager"), this, flags)
            && m_bus.registerObject(QString::fromLatin1(clientPath), &client, flags)
            && m_bus.registerObject(QString::fromLatin1(locationPath), &location, flags)
            && m_bus.registerService(QStringLiteral("org.freedesktop.GeoClue2"));
    }
    ~FakeGeoClue() override
    {
        m_bus.unregisterService(QStringLiteral("org.freedesktop.GeoClue2"));
        m_bus.unregisterObject(
            QStringLiteral("/org/freedesktop/GeoClue2/Manager"), QDBusConnection::UnregisterTree);
        m_bus.unregisterObject(QString::fromLatin1(clientPath), QDBusConnection::UnregisterTree);
    }

    // Reports the position object as the client's new position.
    void report(double latitude, double longitude)
    {
        location.latitude = latitude;
        location.longitude = longitude;
        emit client.LocationUpdated(QDBusObjectPath("/"), QDBusObjectPath(QString::fromLatin1(locationPath)));
    }

    bool registered = false;
    FakeGeoClueClient client;
    FakeGeoClueLocation location;
    QStringList calls;

public slots:
    QDBusObjectPath CreateClient()
    {
        calls << QStringLiteral("CreateClient");
        return QDBusObjectPath(QString::fromLatin1(clientPath));
    }
    void DeleteClient(const QDBusObjectPath& path) { calls << QStringLiteral("DeleteClient ") + path.path(); }

private:
    QDBusConnection m_bus;
};

} // namespace pelvane
