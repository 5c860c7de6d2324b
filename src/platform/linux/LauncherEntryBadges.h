#pragma once

#include "core/badges/LauncherEntry.h"
#include "platform/AppBadges.h"
#include "platform/linux/DesktopEntryIndex.h"

#include <QDBusConnection>
#include <QHash>

class QDBusMessage;
class QDBusServiceWatcher;

namespace pelvane {

// The badges applications announce on the session bus with the launcher-entry signal
// (com.canonical.Unity.LauncherEntry.Update, from any sender on any object path), as chat and mail
// programs do for the docks and task bars of Linux desktops. Per application the latest of what it
// announced is kept; an application is named by its desktop file id and found in the installed
// desktop entries. What a sender announced goes when it leaves the bus. Announcements that are not
// well formed, name no installed application or come beyond the number of applications kept are
// ignored without a word: any program on the bus may send them.
//
// Nothing wakes the program but an announcement and the end of a sender that announced something.
class LauncherEntryBadges final : public AppBadges {
    Q_OBJECT
public:
    static constexpr QLatin1StringView interfaceName {"com.canonical.Unity.LauncherEntry"};
    // More applications than any desktop shows badges for; announcements for others are ignored.
    static constexpr qsizetype mostApplications = 512;

    // Without a connected bus there are never any badges.
    explicit LauncherEntryBadges(QDBusConnection connection,
        QStringList dataFolders = DesktopEntryIndex::defaultDataFolders(), QObject* parent = nullptr);
    ~LauncherEntryBadges() override;

    QMap<QString, QString> badges() const override { return m_badges; }

private slots:
    void update(const QDBusMessage& message);
    void senderLeft(const QString& sender);

private:
    struct Application {
        QString path; // of its desktop entry
        QString sender; // the unique bus name that announced it last
        LauncherEntry entry;
    };

    void watchSender(const QString& sender);
    // Whether the sender announced any application still kept.
    bool announcedBy(const QString& sender) const;
    void publish();

    QDBusConnection m_connection;
    DesktopEntryIndex m_index;
    QDBusServiceWatcher* m_senders;
    QHash<QString, Application> m_applications; // by desktop file id
    QMap<QString, QString> m_badges;
};

} // namespace pelvane
