#pragma once

#include "core/badges/LauncherEntry.h"
#include "platform/AppBadges.h"
#include "platform/ScheduledTask.h"
#include "platform/linux/DesktopEntryIndex.h"

#include <QDBusConnection>
#include <QHash>

#include <chrono>

class QDBusMessage;
class QDBusServiceWatcher;

namespace pelvane {

class Scheduler;

// The badges applications announce on the session bus with the launcher-entry signal
// (com.canonical.Unity.LauncherEntry.Update, from any sender on any object path), as chat and mail
// programs do for the docks and task bars of Linux desktops. Per application the latest of what it
// announced is kept; an application is named by its desktop file id and found in the installed
// desktop entries. What a sender announced goes when it leaves the bus, and everything goes when
// the bus itself ends. Announcements that are not well formed, name no installed application or
// come beyond the number of applications kept are ignored without a word: any program on the bus
// may send them.
//
// libunity, which most such programs use, announces only while some process owns the bus name
// com.canonical.Unity, and announces everything again when the name gets an owner. So the port asks
// for that name while it lives, behind any dock that holds it already (the signal reaches every
// listener whoever owns the name), and lets go of it when it goes.
//
// However fast the announcements come, the badges change at most once a frame, and one announcement
// costs the same however many applications are kept. Nothing wakes the program but an announcement,
// the end of a sender that announced something, and the one frame's wait an announcement that
// changed a badge starts.
class LauncherEntryBadges final : public AppBadges {
    Q_OBJECT
public:
    static constexpr QLatin1StringView interfaceName {"com.canonical.Unity.LauncherEntry"};
    static constexpr QLatin1StringView busName {"com.canonical.Unity"};
    // More applications than any desktop shows badges for; announcements for others are ignored.
    static constexpr qsizetype mostApplications = 512;
    // How long announcements gather before the badges change: one frame of a 60 Hz screen.
    static constexpr std::chrono::milliseconds gathering {17};

    // Without a connected bus there are never any badges.
    LauncherEntryBadges(QDBusConnection connection, Scheduler& scheduler,
        QStringList dataFolders = DesktopEntryIndex::defaultDataFolders(), QObject* parent = nullptr);
    ~LauncherEntryBadges() override;

    QMap<QString, QString> badges() const override { return m_badges; }

private slots:
    void update(const QDBusMessage& message);
    void senderLeft(const QString& sender);
    void busEnded();

private:
    struct Application {
        QString path; // of its desktop entry
        QString sender; // the unique bus name that announced it last
        LauncherEntry entry;
    };

    std::optional<QString> installedPath(const QString& id);
    // Counts one more application last announced by the sender, and follows the sender's presence
    // from the first.
    void countSender(const QString& sender);
    // Counts one application fewer; a sender with none left is no longer followed.
    void uncountSender(const QString& sender);
    // Keeps the application's new badge (none: no badge) for the end of the frame; a frame already
    // waited for takes this change along.
    void changed(const QString& path, const std::optional<QString>& badge);
    // Only what changed in the frame is looked at.
    void publish();

    QDBusConnection m_connection;
    Scheduler& m_scheduler;
    DesktopEntryIndex m_index;
    QDBusServiceWatcher* m_senders;
    QHash<QString, Application> m_applications; // by desktop file id
    QHash<QString, qsizetype> m_senderCounts; // applications by the sender that announced them last
    QMap<QString, QString> m_badges;
    QHash<QString, std::optional<QString>> m_changes; // badges by path, for the end of the frame
    ScheduledTask m_publishing;
};

} // namespace pelvane
