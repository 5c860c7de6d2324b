#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>

#include <utility>

namespace pelvane::testing {

inline const QString watcherName = QStringLiteral("org.kde.StatusNotifierWatcher");
inline const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");

// The StatusNotifier watcher a panel registers on the session bus (Plasma's, or the XApp watcher): it
// takes items in and tells that a host shows them.
class StandInWatcher final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredStatusNotifierItems)

public:
    explicit StandInWatcher(QDBusConnection connection)
        : m_connection(std::move(connection))
    {
        m_connection.registerObject(watcherPath, this,
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties
                | QDBusConnection::ExportAllSignals);
        m_connection.registerService(watcherName);
    }
    ~StandInWatcher() override
    {
        m_connection.unregisterObject(watcherPath);
        m_connection.unregisterService(watcherName);
    }

    // The items registered: the bus name and the object path of each.
    QList<std::pair<QString, QString>> items;

    bool isStatusNotifierHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList registeredStatusNotifierItems() const
    {
        QStringList names;
        for (const auto& [service, path] : items)
            names << service + path;
        return names;
    }

public slots:
    void RegisterStatusNotifierItem(const QString& given, const QDBusMessage& message)
    {
        // An item names its bus name, or only its object path on the caller's connection.
        if (given.startsWith(u'/'))
            items.append({message.service(), given});
        else
            items.append({given, QStringLiteral("/StatusNotifierItem")});
    }
    void RegisterStatusNotifierHost(const QString&) { }

signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierItemUnregistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    QDBusConnection m_connection;
};

} // namespace pelvane::testing
