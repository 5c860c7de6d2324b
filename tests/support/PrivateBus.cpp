/*
 * Runs a dbus-daemon on a socket in a temporary folder and puts a scripted media player on it. The
 * bus constructor writes the configuration, starts the daemon and reads the address it prints;
 * connect() then opens named connections to that address, which the destructor closes before it
 * stops the daemon. The player logs each call as text, then answers it from its property map or
 * queues it until releaseReplies(). Changing that map tells nobody: a test has to call announce()
 * as well.
 */
#include "support/PrivateBus.h"

#include "support/Patience.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

namespace pelvane {

namespace {

const QString playerPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// A map whose values go over the bus as variants, nested maps as a{sv}.
QVariant wire(const QVariant& value)
{
    // Recurses, so the Metadata map inside the player's properties is walked too; a value of
    // another type comes back as it is.
    if (value.typeId() == QMetaType::QVariantMap) {
        QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            *it = wire(*it);
        return map;
    }
    return value;
}

} // namespace

// Each early return leaves m_address empty, which isRunning() reports as false.
PrivateBus::PrivateBus()
{
    // The configuration names this folder, so it is made before the daemon starts.
    QDir(m_dir.path()).mkpath(QStringLiteral("services"));
    const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // One arg() call fills both places marked %1, the socket and the activation folder.
    file.write(
        QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=%1/socket</listen>
  <servicedir>%1/services</servicedir>
  <limit name="max_completed_connections">2048</limit>
  <limit name="max_connections_per_user">2048</limit>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
            .arg(m_dir.path())
            .toUtf8());
    // Closing flushes the text to disk before the daemon reads it.
    file.close();
    // Without forking, the daemon stays the child that m_daemon can terminate; descriptor 1 sends
    // its address to the output read below.
    m_daemon.start(QStringLiteral("dbus-daemon"),
        {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
            QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(patienceMs))
        return;
    // The address may come in pieces, so output is gathered up to a line end. One deadline bounds
    // all the waits together, and a daemon that exits early ends the loop too.
    QDeadlineTimer deadline(patienceMs);
    QByteArray line;
    while (!line.contains('\n') && !deadline.hasExpired() && m_daemon.state() == QProcess::Running) {
        m_daemon.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        line += m_daemon.readAllStandardOutput();
    }
    m_address = QString::fromUtf8(line).trimmed();
}

PrivateBus::~PrivateBus()
{
    // Qt keeps named connections open until they are closed by name, even when the QDBusConnection
    // copies are gone.
    for (const QString& name : std::as_const(m_connections))
        QDBusConnection::disconnectFromBus(name);
    m_daemon.terminate();
    m_daemon.waitForFinished(patienceMs);
}

void PrivateBus::end()
{
    // The connections stay open, so programs and players on them see the bus disappear.
    m_daemon.terminate();
    m_daemon.waitForFinished(patienceMs);
}

QDBusConnection PrivateBus::connect()
{
    // Connection names are shared by the whole process, so the counter is shared by all buses: a
    // second bus reusing a name would be given the first one's connection.
    static int count = 0;
    const QString name = QStringLiteral("pelvane-test-bus-%1").arg(++count);
    m_connections << name;
    return QDBusConnection::connectToBus(m_address, name);
}

FakeMprisPlayer::FakeMprisPlayer(
    PrivateBus& bus, const QString& suffix, QVariantMap initial, QString desktopEntry)
    : FakeMprisPlayer(bus.connect(), suffix, std::move(initial), std::move(desktopEntry))
{ }

FakeMprisPlayer::FakeMprisPlayer(
    QDBusConnection connection, const QString& suffix, QVariantMap initial, QString desktopEntry)
    : properties(std::move(initial))
    , m_connection(std::move(connection))
    , m_name(QStringLiteral("org.mpris.MediaPlayer2.") + suffix)
    , m_desktopEntry(std::move(desktopEntry))
{
    // The object comes before the name, so a program that reacts to the name appearing finds the
    // object there to answer.
    m_connection.registerVirtualObject(playerPath, this, QDBusConnection::SingleNode);
    m_connection.registerService(m_name);
}

FakeMprisPlayer::~FakeMprisPlayer()
{
    m_connection.unregisterObject(playerPath);
    m_connection.unregisterService(m_name);
}

QVariantMap FakeMprisPlayer::playing(const QString& status, const QString& title, const QString& trackPath,
    qlonglong lengthMicros, double volume)
{
    // Times are in microseconds: the position is 10 s, and the default length of 200'000'000 is
    // 200 s.
    return {
        {"PlaybackStatus", status},
        {"Position", qlonglong(10'000'000)},
        {"Volume", volume},
        {"Metadata",
            QVariantMap {{"mpris:trackid", QVariant::fromValue(QDBusObjectPath(trackPath))},
                {"xesam:title", title}, {"xesam:artist", QStringList {QStringLiteral("Someone")}},
                {"mpris:length", lengthMicros}}},
    };
}

QString FakeMprisPlayer::introspect(const QString&) const
{
    return {};
}

// Returns true for every message, so Qt sends no error reply of its own, even while the answer is
// held back.
bool FakeMprisPlayer::handleMessage(const QDBusMessage& message, const QDBusConnection&)
{
    // Arguments are added only when their number fits; otherwise the bare name is logged. Set with
    // an interface, Volume and 0.5 becomes "Set Volume 0.5", and a value that is not a number
    // shows as 0.
    QString call = message.member();
    const QVariantList arguments = message.arguments();
    if (message.member() == u"SetPosition" && arguments.size() == 2)
        call += u' ' + arguments[0].value<QDBusObjectPath>().path() + u' '
            + QString::number(arguments[1].toLongLong());
    else if (message.member() == u"Seek" && arguments.size() == 1)
        call += u' ' + QString::number(arguments[0].toLongLong());
    else if (message.member() == u"Set" && arguments.size() == 3)
        call += u' ' + arguments[1].toString() + u' '
            + QString::number(arguments[2].value<QDBusVariant>().variant().toDouble());
    else if (message.member() == u"Get" && arguments.size() == 2)
        call += u' ' + arguments[1].toString();
    // Logged before the reply is sent or held, so a test can see a call that is still waiting.
    calls << call;
    if (holdsReplies) {
        m_held << message;
        return true;
    }
    reply(message);
    return true;
}

void FakeMprisPlayer::reply(const QDBusMessage& message)
{
    const QVariantList arguments = message.arguments();
    if (message.member() == u"GetAll") {
        m_connection.send(message.createReply(QVariant(wire(properties).toMap())));
    } else if (message.member() == u"Get") {
        // A missing argument gives an empty name, which ends in the error reply below unless the
        // map has such a key.
        const QString name = arguments.value(1).toString();
        const QVariant value
            = name == u"DesktopEntry" ? QVariant(m_desktopEntry) : wire(properties.value(name));
        // An empty desktop entry counts as a property the player lacks.
        if (!value.isValid() || (name == u"DesktopEntry" && m_desktopEntry.isEmpty()))
            m_connection.send(
                message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("no such property")));
        else
            m_connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
    } else {
        // Methods and Set get an empty reply and leave the properties unchanged.
        m_connection.send(message.createReply());
    }
}

void FakeMprisPlayer::releaseReplies()
{
    // Answers are built now, from the properties as they are at release, not as they were when the
    // call came. holdsReplies keeps its value, so later calls are still queued if it is set.
    const QList<QDBusMessage> held = std::exchange(m_held, {});
    for (const QDBusMessage& message : held)
        reply(message);
}

void FakeMprisPlayer::announce(const QVariantMap& changed)
{
    QDBusMessage signal = QDBusMessage::createSignal(
        playerPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    // The empty list at the end is that of the invalidated properties: changes are sent with their
    // values.
    signal << playerInterface << QVariant(wire(changed).toMap()) << QStringList();
    m_connection.send(signal);
}

void FakeMprisPlayer::dropName()
{
    // Only the name goes; the object and the connection stay.
    m_connection.unregisterService(m_name);
}

} // namespace pelvane
