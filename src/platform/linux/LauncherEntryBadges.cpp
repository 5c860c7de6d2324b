/*
 * Turns launcher-entry signals into a map of badges by desktop entry path. An announcement goes
 * through update, which checks it, applies it to the kept application and hands a changed badge to
 * changed; publish later merges the gathered changes into m_badges and emits one signal. The
 * sender counts mirror the kept applications: a sender's count is the number of applications it
 * announced last, so whatever alters an application's sender must alter the counts too. The end of
 * a sender takes the same gathered path, while the end of the bus clears everything at once.
 */
#include "platform/linux/LauncherEntryBadges.h"

#include "platform/Scheduler.h"
#include "platform/SystemLog.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include <utility>

namespace pelvane {

namespace {

const QString busService = QStringLiteral("org.freedesktop.DBus");
const QString busPath = QStringLiteral("/org/freedesktop/DBus");
const QString updateSignature = QStringLiteral("sa{sv}");
// What the connection itself says when the bus ends.
const QString localPath = QStringLiteral("/org/freedesktop/DBus/Local");
const QString localInterface = QStringLiteral("org.freedesktop.DBus.Local");
const QString disconnected = QStringLiteral("Disconnected");
// RequestName's flag that lets another owner take the name over.
constexpr uint allowReplacement = 0x1;

// The announcement's properties as plain values; a value that is itself a structure stays a
// QDBusArgument, which no property accepts.
std::optional<QVariantMap> properties(const QVariant& argument)
{
    // A structured argument arrives as an unread QDBusArgument. Its signature is compared before
    // reading, because the extraction below is only right for a map from strings to variants.
    if (argument.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    const auto wire = argument.value<QDBusArgument>();
    if (wire.currentSignature() != u"a{sv}")
        return std::nullopt;
    QVariantMap map;
    wire >> map;
    // A value still wrapped in a QDBusVariant after the map is read is replaced by what it holds,
    // so that the entry sees plain values. One layer is taken off.
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it->metaType() == QMetaType::fromType<QDBusVariant>())
            *it = it->value<QDBusVariant>().variant();
    }
    return map;
}

} // namespace

// The signals are connected before the name is requested: programs announce everything again when
// the name gets an owner, and announcements sent before the connection would be missed.
LauncherEntryBadges::LauncherEntryBadges(
    QDBusConnection connection, Scheduler& scheduler, QStringList dataFolders, QObject* parent)
    : AppBadges(parent)
    , m_connection(std::move(connection))
    , m_scheduler(scheduler)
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
    m_connection.connect(QString(), localPath, localInterface, disconnected, this, SLOT(busEnded()));

    // In line behind an owner the name has, and let go to any dock that asks for it: all that matters
    // is that it has an owner.
    QDBusMessage request
        = QDBusMessage::createMethodCall(busService, busPath, busService, QStringLiteral("RequestName"));
    request << QString(busName) << allowReplacement;
    auto* call = new QDBusPendingCallWatcher(m_connection.asyncCall(request), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        // Waiting in the queue behind another owner is an ordinary reply, not an error, so only a
        // request that failed is logged.
        const QDBusPendingReply<uint> reply = *done;
        if (reply.isError())
            SystemLog::shared().write(QStringLiteral("pelvane: could not ask for the bus name ") + busName
                + QStringLiteral(", badges of libunity programs will not show: ") + reply.error().message());
    });
}

LauncherEntryBadges::~LauncherEntryBadges()
{
    // With the bus gone there is no subscription to remove and no name to give back.
    if (!m_connection.isConnected())
        return;
    m_connection.disconnect(QString(), QString(), QString(interfaceName), QStringLiteral("Update"), this,
        SLOT(update(QDBusMessage)));
    m_connection.disconnect(QString(), localPath, localInterface, disconnected, this, SLOT(busEnded()));
    // Not waited for: the bus lets go of the name at the latest when this process leaves it.
    QDBusMessage release
        = QDBusMessage::createMethodCall(busService, busPath, busService, QStringLiteral("ReleaseName"));
    release << QString(busName);
    m_connection.send(release);
}

void LauncherEntryBadges::update(const QDBusMessage& message)
{
    // The signature guarantees a string followed by a property map, so both arguments can be taken
    // by index below.
    if (message.signature() != updateSignature || message.arguments().size() != 2)
        return;
    // For a signal this is the sender's unique bus name. Without one its departure could not be
    // followed, so the announcement is dropped.
    const QString sender = message.service();
    const auto id = LauncherEntry::desktopFileId(message.arguments().at(0).toString());
    const auto changes = properties(message.arguments().at(1));
    if (sender.isEmpty() || !id || !changes)
        return;

    auto known = m_applications.find(*id);
    if (known == m_applications.end()) {
        // The limit is tested before the installed entries are searched, so ids beyond it cost no
        // walk through the index. Applications already kept are still updated when the limit is
        // reached.
        if (m_applications.size() >= mostApplications)
            return;
        const auto path = installedPath(*id);
        if (!path)
            return;
        // The entry is filled in before it is stored: an announcement that apply turns down leaves
        // neither an application nor a sender count behind.
        Application application {*path, sender, {}};
        if (!application.entry.apply(*changes))
            return;
        // Read before the application is moved into the hash, as the local object must not be used
        // afterwards.
        const auto badge = application.entry.badge();
        m_applications.insert(*id, std::move(application));
        countSender(sender);
        if (badge)
            changed(*path, badge);
        return;
    }
    // Remembered before apply alters the entry, so that an announcement that leaves the badge as
    // it was starts no wait.
    const auto before = known->entry.badge();
    if (!known->entry.apply(*changes))
        return;
    // The application now belongs to the latest sender, and the departure of the earlier one no
    // longer removes it. Both counts move by one to match.
    if (known->sender != sender) {
        const QString earlier = std::exchange(known->sender, sender);
        countSender(sender);
        uncountSender(earlier);
    }
    if (const auto badge = known->entry.badge(); badge != before)
        changed(known->path, badge);
}

std::optional<QString> LauncherEntryBadges::installedPath(const QString& id)
{
    // A walk over all installed entries, made by update only for an id not yet kept; the path
    // found is then stored with the application.
    for (const DesktopEntry& entry : m_index.entries()) {
        if (entry.id == id)
            return entry.path;
    }
    return std::nullopt;
}

void LauncherEntryBadges::countSender(const QString& sender)
{
    // A missing count starts at zero, so the first application goes on to start the watch, and the
    // second and later ones stop here.
    if (m_senderCounts[sender]++ > 0)
        return;
    m_senders->addWatchedService(sender);
    // A sender that left before the watch began is not announced as leaving: ask whether it is there.
    QDBusMessage ask
        = QDBusMessage::createMethodCall(busService, busPath, busService, QStringLiteral("NameHasOwner"));
    ask << sender;
    auto* call = new QDBusPendingCallWatcher(m_connection.asyncCall(ask), this);
    // The answer may come after the watcher has already reported the departure, or after the
    // sender's count was dropped; senderLeft then finds no count and does nothing. A failed call
    // is not taken as a departure.
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, sender](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<bool> reply = *done;
        if (!reply.isError() && !reply.value())
            senderLeft(sender);
    });
}

void LauncherEntryBadges::uncountSender(const QString& sender)
{
    const auto it = m_senderCounts.find(sender);
    if (it == m_senderCounts.end() || --*it > 0)
        return;
    // The count is erased rather than left at zero, because senderLeft takes the presence of a key
    // to mean that the sender still has applications.
    m_senderCounts.erase(it);
    m_senders->removeWatchedService(sender);
}

void LauncherEntryBadges::senderLeft(const QString& sender)
{
    // Removing the count first makes a second report of the same departure harmless.
    if (!m_senderCounts.remove(sender))
        return;
    m_senders->removeWatchedService(sender);
    // Calling changed from inside the removal is possible because it only records the change and
    // starts the wait; it does not touch m_applications.
    m_applications.removeIf([&](const auto& application) {
        if (application.value().sender != sender)
            return false;
        if (application.value().entry.badge())
            changed(application.value().path, std::nullopt);
        return true;
    });
}

void LauncherEntryBadges::busEnded()
{
    m_senders->setWatchedServices({});
    m_senderCounts.clear();
    m_applications.clear();
    // The wait is cancelled and the gathered changes dropped, so that no badge from the ended bus
    // is published later. Listeners are told at once, and only if badges were showing.
    m_publishing.cancel();
    m_changes.clear();
    if (m_badges.isEmpty())
        return;
    m_badges.clear();
    emit badgesChanged();
}

void LauncherEntryBadges::changed(const QString& path, const std::optional<QString>& badge)
{
    // A later change to the same path replaces the earlier one. The running wait is not restarted,
    // so steady announcements cannot put it off: changes at 0 ms and 10 ms are both published
    // about 17 ms after the first.
    m_changes.insert(path, badge);
    if (!m_publishing.isActive())
        m_publishing = m_scheduler.after(gathering, [this] { publish(); });
}

void LauncherEntryBadges::publish()
{
    // Compared with what is showing, not with the previous announcement: a badge that goes from 3
    // to 4 and back to 3 within one wait emits nothing.
    bool changed = false;
    for (auto it = m_changes.cbegin(); it != m_changes.cend(); ++it) {
        const auto shown = m_badges.constFind(it.key());
        if (!it.value()) {
            if (shown != m_badges.cend()) {
                m_badges.erase(shown);
                changed = true;
            }
        } else if (shown == m_badges.cend() || *shown != *it.value()) {
            m_badges.insert(it.key(), *it.value());
            changed = true;
        }
    }
    m_changes.clear();
    if (changed)
        emit badgesChanged();
}

} // namespace pelvane
