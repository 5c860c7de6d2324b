#include "platform/linux/LauncherEntryBadges.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include <algorithm>
#include <utility>

namespace pelvane {

namespace {

const QString busService = QStringLiteral("org.freedesktop.DBus");
const QString busPath = QStringLiteral("/org/freedesktop/DBus");
const QString updateSignature = QStringLiteral("sa{sv}");

// The announcement's properties as plain values; a value that is itself a structure stays a
// QDBusArgument, which no property accepts.
std::optional<QVariantMap> properties(const QVariant& argument)
{
    if (argument.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    const auto wire = argument.value<QDBusArgument>();
    if (wire.currentSignature() != u"a{sv}")
        return std::nullopt;
    QVariantMap map;
    wire >> map;
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it->metaType() == QMetaType::fromType<QDBusVariant>())
            *it = it->value<QDBusVariant>().variant();
    }
    return map;
}

} // namespace

LauncherEntryBadges::LauncherEntryBadges(QDBusConnection connection, QStringList dataFolders, QObject* parent)
    : AppBadges(parent)
    , m_connection(std::move(connection))
    , m_index(std::move(dataFolders))
    , m_senders(new QDBusServiceWatcher(this))
{
    m_senders->setConnection(m_connection);
    m_senders->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(m_senders, &QDBusServiceWatcher::serviceUnregistered, this, &LauncherEntryBadges::senderLeft);
    if (!m_connection.isConnected())
        return;
    // An empty service and path take the signal from every sender on every object.
    m_connection.connect(QString(), QString(), QString(interfaceName), QStringLiteral("Update"), this,
        SLOT(update(QDBusMessage)));
}

LauncherEntryBadges::~LauncherEntryBadges()
{
    if (m_connection.isConnected())
        m_connection.disconnect(QString(), QString(), QString(interfaceName), QStringLiteral("Update"), this,
            SLOT(update(QDBusMessage)));
}

void LauncherEntryBadges::update(const QDBusMessage& message)
{
    if (message.signature() != updateSignature || message.arguments().size() != 2)
        return;
    const QString sender = message.service();
    const auto id = LauncherEntry::desktopFileId(message.arguments().at(0).toString());
    const auto changes = properties(message.arguments().at(1));
    if (sender.isEmpty() || !id || !changes)
        return;

    auto known = m_applications.find(*id);
    if (known == m_applications.end()) {
        if (m_applications.size() >= mostApplications)
            return;
        Application application;
        for (const DesktopEntry& entry : m_index.entries()) {
            if (entry.id == *id) {
                application.path = entry.path;
                break;
            }
        }
        if (application.path.isEmpty() || !application.entry.apply(*changes))
            return;
        application.sender = sender;
        m_applications.insert(*id, std::move(application));
    } else {
        if (!known->entry.apply(*changes))
            return;
        const QString earlier = std::exchange(known->sender, sender);
        if (earlier != sender && !announcedBy(earlier))
            m_senders->removeWatchedService(earlier);
    }
    watchSender(sender);
    publish();
}

bool LauncherEntryBadges::announcedBy(const QString& sender) const
{
    return std::ranges::any_of(
        m_applications, [&](const Application& application) { return application.sender == sender; });
}

void LauncherEntryBadges::watchSender(const QString& sender)
{
    if (m_senders->watchedServices().contains(sender))
        return;
    m_senders->addWatchedService(sender);
    // A sender that left before the watch began is not announced as leaving: ask whether it is there.
    QDBusMessage ask
        = QDBusMessage::createMethodCall(busService, busPath, busService, QStringLiteral("NameHasOwner"));
    ask << sender;
    auto* call = new QDBusPendingCallWatcher(m_connection.asyncCall(ask), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, sender](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<bool> reply = *done;
        if (!reply.isError() && !reply.value())
            senderLeft(sender);
    });
}

void LauncherEntryBadges::senderLeft(const QString& sender)
{
    m_senders->removeWatchedService(sender);
    const auto before = m_applications.size();
    m_applications.removeIf([&](const auto& application) { return application.value().sender == sender; });
    if (m_applications.size() != before)
        publish();
}

void LauncherEntryBadges::publish()
{
    QMap<QString, QString> badges;
    for (const Application& application : std::as_const(m_applications)) {
        if (const auto badge = application.entry.badge())
            badges.insert(application.path, *badge);
    }
    if (badges == m_badges)
        return;
    m_badges = std::move(badges);
    emit badgesChanged();
}

} // namespace pelvane
