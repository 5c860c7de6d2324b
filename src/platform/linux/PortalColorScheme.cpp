/*
 * Keeps one colour-scheme preference in step with the desktop portal over D-Bus. Answers to reads
 * and change signals both end in setPreference(), after unwrapped() strips the variants and
 * fromValue() maps the number. The read during construction blocks, so a running portal's
 * preference is known once the constructor returns; later reads are asynchronous. m_generation,
 * raised by each read, matching signal and loss of the portal, decides whether a late answer still
 * counts.
 */
#include "platform/linux/PortalColorScheme.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace pelvane {

namespace {

const QString settingChangedName = QStringLiteral("SettingChanged");
const QString unknownMethod = QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");

// ReadOne answers with the value in a variant; Read, which portals before ReadOne only have, with
// the value in a variant in a variant.
enum class Method { readOne, read };

QDBusMessage readCall(Method method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QString(PortalColorScheme::service),
        QString(PortalColorScheme::path), QString(PortalColorScheme::interfaceName),
        method == Method::readOne ? QStringLiteral("ReadOne") : QStringLiteral("Read"));
    call << QString(PortalColorScheme::settingsNamespace) << QString(PortalColorScheme::key);
    // A portal that is not running is not started for this.
    call.setAutoStartService(false);
    return call;
}

// The value inside `depth` variants; an invalid value when it is not wrapped so.
QVariant unwrapped(QVariant value, int depth)
{
    for (int i = 0; i < depth; ++i) {
        // With depth 2, a variant in a variant holding uint 1 comes out as uint 1; a value wrapped
        // less deeply ends here as invalid.
        if (value.metaType() != QMetaType::fromType<QDBusVariant>())
            return {};
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

bool isUnknownMethod(const QDBusMessage& reply)
{
    // Only this error leads to the older method; a timeout or another error counts as no
    // preference.
    return reply.type() == QDBusMessage::ErrorMessage && reply.errorName() == unknownMethod;
}

} // namespace

PortalColorScheme::PortalColorScheme(QDBusConnection connection, QObject* parent)
    : ColorSchemeSource(parent)
    , m_connection(std::move(connection))
    , m_watcher(new QDBusServiceWatcher(this))
{
    if (!m_connection.isConnected())
        return;
    // Subscribed before the first read, so a change made while that read runs still arrives as a
    // signal afterwards.
    m_connection.connect(QString(service), QString(path), QString(interfaceName), settingChangedName, this,
        SLOT(settingChanged(QDBusMessage)));
    m_watcher->setConnection(m_connection);
    m_watcher->setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    m_watcher->addWatchedService(QString(service));
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& owner) {
            if (!owner.isEmpty()) {
                read(false);
                return;
            }
            // Gone: what it said no longer holds, and an answer still on its way is dropped.
            ++m_generation;
            setPreference(Preference::none);
        });
    // An unregistered portal is not asked; the watcher starts the read once it gets an owner.
    if (const QDBusConnectionInterface* bus = m_connection.interface();
        bus && bus->isServiceRegistered(QString(service)).value())
        read(true);
}

PortalColorScheme::~PortalColorScheme()
{
    if (m_connection.isConnected())
        m_connection.disconnect(QString(service), QString(path), QString(interfaceName), settingChangedName,
            this, SLOT(settingChanged(QDBusMessage)));
}

ColorSchemeSource::Preference PortalColorScheme::fromValue(const QVariant& value)
{
    // The type must match exactly: an int 1 gives none, as does an invalid value from unwrapped().
    if (value.metaType() != QMetaType::fromType<uint>())
        return Preference::none;
    switch (value.toUInt()) {
    case 1:
        return Preference::dark;
    case 2:
        return Preference::light;
    default:
        return Preference::none;
    }
}

void PortalColorScheme::read(bool wait)
{
    const quint64 generation = ++m_generation;
    if (wait) {
        const QDBusMessage reply = m_connection.call(readCall(Method::readOne), QDBus::Block, readTimeoutMs);
        // Each call has its own timeout, so this fallback can stretch the wait to about twice
        // readTimeoutMs.
        if (isUnknownMethod(reply))
            readReply(m_connection.call(readCall(Method::read), QDBus::Block, readTimeoutMs), 2);
        else
            readReply(reply, 1);
        return;
    }
    // The lambda gets itself as a parameter and the handler keeps a copy, since read() has
    // returned by the time an answer arrives. The fallback to Read keeps the first call's
    // generation.
    const auto ask = [this, generation](Method method, const auto& self) -> void {
        auto* call = new QDBusPendingCallWatcher(m_connection.asyncCall(readCall(method)), this);
        connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, generation, method, self](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                // If read 2 is pending when a signal raises m_generation to 3, its answer is
                // dropped here and cannot overwrite the newer value.
                if (generation != m_generation)
                    return;
                const QDBusMessage reply = done->reply();
                if (method == Method::readOne && isUnknownMethod(reply))
                    self(Method::read, self);
                else
                    readReply(reply, method == Method::read ? 2 : 1);
            });
    };
    ask(Method::readOne, ask);
}

void PortalColorScheme::readReply(const QDBusMessage& reply, int depth)
{
    // A portal without the setting, one that fails, or none: no preference.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) {
        setPreference(Preference::none);
        return;
    }
    setPreference(fromValue(unwrapped(reply.arguments().constFirst(), depth)));
}

void PortalColorScheme::settingChanged(const QDBusMessage& message)
{
    const QVariantList arguments = message.arguments();
    // The signature is tested first because it guarantees the three arguments indexed here and
    // below.
    if (message.signature() != u"ssv" || arguments.at(0).toString() != settingsNamespace
        || arguments.at(1).toString() != key)
        return;
    // Newer than any answer still on its way.
    ++m_generation;
    setPreference(fromValue(unwrapped(arguments.at(2), 1)));
}

void PortalColorScheme::setPreference(Preference preference)
{
    if (preference == m_preference)
        return;
    // Stored before the signal goes out, so a directly connected slot calling preference() gets
    // the new value.
    m_preference = preference;
    emit preferenceChanged();
}

} // namespace pelvane
