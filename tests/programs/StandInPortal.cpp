// A desktop portal's settings on the session bus, for the tests of the colour-scheme preference.
//   pelvane_test_portal [--without-read-one] VALUE
// Owns org.freedesktop.portal.Desktop and answers Read and ReadOne of "color-scheme" in
// "org.freedesktop.appearance" with VALUE, then prints "ready". Each line read on standard input is a
// new VALUE, announced with SettingChanged; "other" announces a change of another setting instead.
// It ends when its input ends.
//
// VALUE: a number, sent as the portal sends it (uint32); "s:TEXT", a text instead; "i:N", a signed
// number instead; "absent", a portal without the setting (NotFound), which announces nothing.
// --without-read-one answers as portals before version 2 do: ReadOne is unknown, only Read is there.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QSocketNotifier>

#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interfaceName = QStringLiteral("org.freedesktop.portal.Settings");
const QString settingsNamespace = QStringLiteral("org.freedesktop.appearance");
const QString key = QStringLiteral("color-scheme");

std::optional<QVariant> valueOf(const QString& text)
{
    if (text == u"absent")
        return std::nullopt;
    if (text.startsWith(u"s:"))
        return QVariant(text.mid(2));
    if (text.startsWith(u"i:"))
        return QVariant(text.mid(2).toInt());
    return QVariant(text.toUInt());
}

class Portal final : public QDBusVirtualObject {
public:
    Portal(QDBusConnection connection, bool readOne)
        : m_connection(std::move(connection))
        , m_readOne(readOne)
    { }

    std::optional<QVariant> value;

    QString introspect(const QString&) const override
    {
        return QStringLiteral(R"(<interface name="org.freedesktop.portal.Settings">
  <method name="Read"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
  <method name="ReadOne"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
  <signal name="SettingChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>
</interface>
)");
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const bool read = message.member() == u"Read";
        const bool readOne = message.member() == u"ReadOne" && m_readOne;
        if (message.interface() != interfaceName || (!read && !readOne)) {
            connection.send(
                message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                    QStringLiteral("No such method")));
            return true;
        }
        const QVariantList arguments = message.arguments();
        if (arguments.size() != 2 || arguments.at(0).toString() != settingsNamespace
            || arguments.at(1).toString() != key || !value) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                QStringLiteral("Requested setting not found")));
            return true;
        }
        QVariant answer = QVariant::fromValue(QDBusVariant(*value));
        if (read)
            answer = QVariant::fromValue(QDBusVariant(answer));
        connection.send(message.createReply(answer));
        return true;
    }

    void announce(const QString& ns, const QString& name, const QVariant& changed)
    {
        QDBusMessage signal
            = QDBusMessage::createSignal(path, interfaceName, QStringLiteral("SettingChanged"));
        signal << ns << name << QVariant::fromValue(QDBusVariant(changed));
        m_connection.send(signal);
    }

private:
    QDBusConnection m_connection;
    bool m_readOne;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool readOne = !arguments.removeAll(QStringLiteral("--without-read-one"));
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: %s [--without-read-one] VALUE\n", argv[0]);
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    Portal portal(bus, readOne);
    portal.value = valueOf(arguments.constFirst());
    if (!bus.registerVirtualObject(path, &portal) || !bus.registerService(service)) {
        std::fprintf(stderr, "pelvane_test_portal: could not take the portal's name\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    QFile input;
    // Unbuffered, on the descriptor itself: each line is taken as it comes, and lines that come
    // together each wake it.
    if (!input.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return 1;
    QSocketNotifier lines(0, QSocketNotifier::Read);
    QObject::connect(&lines, &QSocketNotifier::activated, &app, [&] {
        const QByteArray line = input.readLine();
        if (line.isEmpty()) {
            QCoreApplication::quit();
            return;
        }
        const QString text = QString::fromUtf8(line).trimmed();
        if (text == u"other") {
            portal.announce(settingsNamespace, QStringLiteral("accent-color"), QVariant(1u));
            return;
        }
        portal.value = valueOf(text);
        if (portal.value)
            portal.announce(settingsNamespace, key, *portal.value);
    });
    return QCoreApplication::exec();
}
