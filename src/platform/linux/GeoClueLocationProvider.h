#pragma once

#include "platform/LocationProvider.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QString>

namespace pelvane {

// The position from GeoClue on the system bus. Each request makes a client of GeoClue's manager,
// names the program "pelvane", asks for about a kilometre's accuracy, starts it, takes the first
// position it reports, and stops and deletes the client again. GeoClue's agent asks the user while
// the client starts, so the status is never undecided: it is authorized until GeoClue refuses
// (an AccessDenied answer), and denied for the rest of the run from then. Every other failure is
// `unavailable` and leaves the status as it was, so that a later request asks again: no system bus,
// no GeoClue on it or none to start, and GeoClue failing. All calls are asynchronous.
class GeoClueLocationProvider final : public LocationProvider {
    Q_OBJECT
public:
    static constexpr char service[] = "org.freedesktop.GeoClue2";
    static constexpr char managerPath[] = "/org/freedesktop/GeoClue2/Manager";
    static constexpr char desktopId[] = "pelvane";
    // GeoClue's accuracy levels: 4 is a city, 5 a neighbourhood (about a kilometre), 8 exact.
    static constexpr uint accuracyLevel = 5;

    explicit GeoClueLocationProvider(
        QDBusConnection bus = QDBusConnection::systemBus(), QObject* parent = nullptr);
    ~GeoClueLocationProvider() override;

    Status status() const override { return m_denied ? Status::denied : Status::authorized; }
    void requestPermission() override { }
    void requestLocation() override;
    void cancel() override;

private slots:
    void locationUpdated(const QDBusObjectPath& previous, const QDBusObjectPath& current);

private:
    // Calls `method` and hands its reply to `done` unless the request it belongs to has ended.
    void call(const QString& path, const QString& interface, const QString& method,
        const QVariantList& arguments, std::function<void(const class QDBusMessage&)> done);
    void gotClient(const QDBusMessage& reply);
    void setProperty(const QString& name, const QVariant& value, std::function<void()> next);
    void fail(const QString& errorName);
    // Stops and deletes the client of the request under way, if any, and ends the request.
    void end();

    QDBusConnection m_bus;
    bool m_denied = false;
    bool m_active = false;
    quint64 m_generation = 0;
    QString m_client;
};

} // namespace pelvane
