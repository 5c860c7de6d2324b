#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <functional>

namespace pelvane {

// A D-Bus daemon of its own for one test, never the user's: a session-type bus in a temporary folder,
// with an activation folder the test can put service files in, and room for 2048 connections (a
// thousand programs of a benchmark). It ends with the object.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();

    bool isRunning() const { return !m_address.isEmpty(); }
    const QString& address() const { return m_address; }
    // Where service files for bus activation go.
    QString servicesFolder() const { return m_dir.path() + QStringLiteral("/services"); }
    QString folder() const { return m_dir.path(); }
    // A new connection of its own, by a name unique in the process.
    QDBusConnection connect();
    // Ends the daemon, as a session bus ends under its programs.
    void end();

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};

// An MPRIS 2 player on a private bus, on a connection of its own. It answers the Properties calls
// and the player's methods from `properties`, logs every call it gets ("GetAll", "PlayPause",
// "SetPosition /t/1 120000000", "Set Volume 0.5", "Seek 5000000"), can hold its replies back, and
// can drop its name.
class FakeMprisPlayer final : public QDBusVirtualObject {
public:
    // Under org.mpris.MediaPlayer2.<suffix>.
    FakeMprisPlayer(
        PrivateBus& bus, const QString& suffix, QVariantMap properties, QString desktopEntry = {});
    // On a connection of the caller's.
    FakeMprisPlayer(
        QDBusConnection connection, const QString& suffix, QVariantMap properties, QString desktopEntry = {});
    ~FakeMprisPlayer() override;

    QVariantMap properties; // of org.mpris.MediaPlayer2.Player, with Metadata as a map
    QStringList calls;
    bool holdsReplies = false;
    // Replies held back, oldest first.
    int heldCount() const { return int(m_held.size()); }
    void releaseReplies();
    // Sends PropertiesChanged for the player interface with `changed`.
    void announce(const QVariantMap& changed);
    void dropName();
    const QString& busName() const { return m_name; }

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

    // Properties as an MPRIS player keeps them, with its track id an object path.
    static QVariantMap playing(const QString& status, const QString& title, const QString& trackPath,
        qlonglong lengthMicros = 200'000'000, double volume = 0.5);

private:
    void reply(const QDBusMessage& message);

    QDBusConnection m_connection;
    QString m_name;
    QString m_desktopEntry;
    QList<QDBusMessage> m_held;
};

} // namespace pelvane
