/*
 * Asks GeoClue over D-Bus for one position per request, as a chain of asynchronous calls. A client
 * object is obtained, its two properties are set, it is started, and its LocationUpdated signal
 * leads to reading the coordinates. Each step starts in the reply of the one before, and an error
 * at any of them goes to fail(). Success, failure, cancelling and destruction all pass through
 * end(), which releases the client and makes replies still under way count as stale.
 */
#include "platform/linux/GeoClueLocationProvider.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace pelvane {

namespace {

const QString managerInterface = QStringLiteral("org.freedesktop.GeoClue2.Manager");
const QString clientInterface = QStringLiteral("org.freedesktop.GeoClue2.Client");
const QString locationInterface = QStringLiteral("org.freedesktop.GeoClue2.Location");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// GeoClue answered that the program may not know where the computer is: its agent, or the user
// through it, refused. A GeoClue that is not there to ask (not installed, not startable) or fails
// otherwise has refused nothing.
bool meansDenied(const QString& error)
{
    return error == u"org.freedesktop.DBus.Error.AccessDenied";
}

} // namespace

GeoClueLocationProvider::GeoClueLocationProvider(QDBusConnection bus, QObject* parent)
    : LocationProvider(parent)
    , m_bus(std::move(bus))
{ }

GeoClueLocationProvider::~GeoClueLocationProvider()
{
    end();
}

void GeoClueLocationProvider::requestLocation()
{
    // A request made while one is running joins it: the one signal that ends it answers both.
    if (m_active)
        return;
    m_active = true;
    // m_active alone can't tell an old reply from a current one once a new request has begun. If
    // the first request runs as generation 1, cancelling makes it 2 and the next request 3, so a
    // late reply holding 1 is ignored.
    ++m_generation;
    if (!m_bus.isConnected()) {
        // Answered later like every request.
        QMetaObject::invokeMethod(
            this,
            [this, generation = m_generation] {
                // The request may have been cancelled, or cancelled and made anew, before the
                // event loop gets here.
                if (m_active && generation == m_generation)
                    fail(QStringLiteral("org.freedesktop.DBus.Error.Disconnected"));
            },
            Qt::QueuedConnection);
        return;
    }
    call(QString::fromLatin1(managerPath), managerInterface, QStringLiteral("CreateClient"), {},
        [this](const QDBusMessage& reply) {
            if (reply.type() == QDBusMessage::ErrorMessage
                && reply.errorName() == u"org.freedesktop.DBus.Error.UnknownMethod") {
                // Older GeoClue has one client per connection only.
                call(QString::fromLatin1(managerPath), managerInterface, QStringLiteral("GetClient"), {},
                    [this](const QDBusMessage& reply) { gotClient(reply); });
                return;
            }
            gotClient(reply);
        });
}

void GeoClueLocationProvider::cancel()
{
    end();
}

void GeoClueLocationProvider::call(const QString& path, const QString& interface, const QString& method,
    const QVariantList& arguments, std::function<void(const QDBusMessage&)> done)
{
    QDBusMessage message
        = QDBusMessage::createMethodCall(QString::fromLatin1(service), path, interface, method);
    message.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, watcher, generation = m_generation, done = std::move(done)] {
            watcher->deleteLater();
            // Checked here for every call, so the callbacks passed as `done` can rely on their
            // request still being the current one.
            if (!m_active || generation != m_generation)
                return;
            done(watcher->reply());
        });
}

void GeoClueLocationProvider::gotClient(const QDBusMessage& reply)
{
    if (reply.type() == QDBusMessage::ErrorMessage) {
        fail(reply.errorName());
        return;
    }
    const QList<QVariant> arguments = reply.arguments();
    // A reply without an object path gives an empty string here, which ends the request as
    // unavailable, since an empty error name is no refusal.
    const QString path = arguments.isEmpty() ? QString() : arguments.first().value<QDBusObjectPath>().path();
    if (path.isEmpty()) {
        fail(QString());
        return;
    }
    m_client = path;
    // Subscribed before Start is sent, so that the first update can't slip by unheard.
    m_bus.connect(QString::fromLatin1(service), m_client, clientInterface, QStringLiteral("LocationUpdated"),
        this, SLOT(locationUpdated(QDBusObjectPath, QDBusObjectPath)));
    // Nested so that each property is accepted before the next step, and Start is sent only after
    // both. A successful Start brings no position by itself; that comes with the signal.
    setProperty(QStringLiteral("DesktopId"), QString::fromLatin1(desktopId), [this] {
        setProperty(QStringLiteral("RequestedAccuracyLevel"), QVariant::fromValue(accuracyLevel), [this] {
            call(m_client, clientInterface, QStringLiteral("Start"), {}, [this](const QDBusMessage& reply) {
                if (reply.type() == QDBusMessage::ErrorMessage)
                    fail(reply.errorName());
            });
        });
    });
}

void GeoClueLocationProvider::setProperty(
    const QString& name, const QVariant& value, std::function<void()> next)
{
    // The value travels as a D-Bus variant, which the standard Set method expects; without the
    // QDBusVariant wrapper it would go out as its bare type.
    call(m_client, propertiesInterface, QStringLiteral("Set"),
        {clientInterface, name, QVariant::fromValue(QDBusVariant(value))},
        [this, next = std::move(next)](const QDBusMessage& reply) {
            if (reply.type() == QDBusMessage::ErrorMessage) {
                fail(reply.errorName());
                return;
            }
            next();
        });
}

void GeoClueLocationProvider::locationUpdated(const QDBusObjectPath&, const QDBusObjectPath& current)
{
    // A signal already queued can still be delivered after end() has unsubscribed.
    if (!m_active || m_client.isEmpty())
        return;
    // The signal carries only the path of a location object, so its properties are fetched in a
    // further call. If two updates come close together, the first good answer ends the request and
    // the other is dropped as stale.
    call(current.path(), propertiesInterface, QStringLiteral("GetAll"), {locationInterface},
        [this](const QDBusMessage& reply) {
            if (reply.type() == QDBusMessage::ErrorMessage || reply.arguments().isEmpty()) {
                fail(reply.errorName());
                return;
            }
            const QVariantMap properties = qdbus_cast<QVariantMap>(reply.arguments().first());
            const QVariant latitude = properties.value(QStringLiteral("Latitude"));
            const QVariant longitude = properties.value(QStringLiteral("Longitude"));
            if (latitude.typeId() != QMetaType::Double || longitude.typeId() != QMetaType::Double) {
                fail(QString());
                return;
            }
            // Ended before the signal, so that a slot may call requestLocation() again at once;
            // while m_active was still set, that call would be ignored.
            end();
            emit located({{latitude.toDouble(), longitude.toDouble()}});
        });
}

void GeoClueLocationProvider::fail(const QString& errorName)
{
    const bool denied = meansDenied(errorName);
    end();
    // The refusal is remembered before statusChanged() is emitted, and a repeated one then emits
    // only failed().
    if (denied && !m_denied) {
        m_denied = true;
        emit statusChanged();
    }
    emit failed(denied ? Failure::denied : Failure::unavailable);
}

void GeoClueLocationProvider::end()
{
    // Makes a second call harmless, as when the destructor follows a cancel() or a finished
    // request.
    if (!m_active)
        return;
    m_active = false;
    ++m_generation;
    // No client path has arrived yet, so there is nothing to unsubscribe from, stop or delete.
    if (m_client.isEmpty())
        return;
    // The arguments must match those given to connect() in gotClient(), or the subscription stays.
    m_bus.disconnect(QString::fromLatin1(service), m_client, clientInterface,
        QStringLiteral("LocationUpdated"), this, SLOT(locationUpdated(QDBusObjectPath, QDBusObjectPath)));
    // Stopped and deleted without waiting for the answers; nothing of them matters any more.
    for (const auto& [path, interface, method, arguments] : {
             std::tuple {m_client, clientInterface, QStringLiteral("Stop"), QVariantList {}},
             std::tuple {QString::fromLatin1(managerPath), managerInterface, QStringLiteral("DeleteClient"),
                 QVariantList {QVariant::fromValue(QDBusObjectPath(m_client))}},
         }) {
        QDBusMessage message
            = QDBusMessage::createMethodCall(QString::fromLatin1(service), path, interface, method);
        message.setArguments(arguments);
        m_bus.send(message);
    }
    // Cleared last, as the unsubscribing and both messages need the path; empty again, it marks
    // that no client is held.
    m_client.clear();
}

} // namespace pelvane
