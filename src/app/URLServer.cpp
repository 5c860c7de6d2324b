#include "app/URLServer.h"

#include "core/files/AtomicFile.h"
#include "core/files/SmallFile.h"
#include "platform/Scheduler.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace pelvane {

namespace {

// Where a Dock that cannot listen at `path` says why.
QString failureMark(const QString& path)
{
    return path + QStringLiteral(".failed");
}

// A reason is one line; more than this is no mark of ours.
constexpr qint64 longestFailure = 4096;

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What lies at a path, by its mode, for a sentence.
QString kindOf(mode_t mode)
{
    switch (mode & S_IFMT) {
    case S_IFDIR:
        return QStringLiteral("a folder");
    case S_IFIFO:
        return QStringLiteral("a named pipe");
    case S_IFREG:
        return QStringLiteral("a file");
    case S_IFLNK:
        return QStringLiteral("a link");
    case S_IFCHR:
    case S_IFBLK:
        return QStringLiteral("a device");
    default:
        return QStringLiteral("something");
    }
}

// Whether the process at the other end runs as the same user as this one.
bool isSameUser(const QLocalSocket& socket)
{
    ucred credentials {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return length == sizeof credentials && credentials.uid == ::getuid();
}

} // namespace

struct URLServer::Connection {
    QLocalSocket* socket = nullptr;
    QByteArray buffer; // the line begun and not yet ended
    QStringList urls;
    bool answered = false;
    ScheduledTask idle;
};

QString URLServer::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
        + QStringLiteral("/pelvane.socket");
}

URLServer::URLServer(Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &URLServer::accept);
}

URLServer::~URLServer()
{
    // The sockets are the server's children; only the bookkeeping goes here.
    for (const auto& connection : m_connections)
        connection->socket->disconnect(this);
}

std::optional<QString> URLServer::unusablePath(const QString& path)
{
    // Qt keeps a byte of the socket address for the leading zero of a name in Linux's abstract
    // namespace, besides the closing zero, whether the name is abstract or not.
    constexpr qsizetype longest = qsizetype(sizeof(sockaddr_un::sun_path)) - 2;
    if (QFile::encodeName(path).size() > longest)
        return QStringLiteral("the path is longer than a local socket's name may be (%1 bytes)").arg(longest);
    return std::nullopt;
}

std::expected<void, QString> URLServer::listen(const QString& path)
{
    auto listening = listenAt(path);
    if (listening) {
        forgetFailure(path);
        return listening;
    }
    // Kept for later starts, which would otherwise wait for an answer that never comes. A mark that
    // cannot be written leaves them the wait.
    [[maybe_unused]] const auto kept = AtomicFile::write(
        failureMark(path), listening.error().toUtf8(), {.mode = 0600, .followsLink = false});
    return listening;
}

std::expected<void, QString> URLServer::listenAt(const QString& path)
{
    if (const auto problem = unusablePath(path))
        return std::unexpected(*problem);
    const QByteArray native = QFile::encodeName(path);
    struct stat status { };
    if (::lstat(native.constData(), &status) == 0) {
        // Only a socket is the program's to remove: what else lies there is somebody's.
        if (!S_ISSOCK(status.st_mode))
            return std::unexpected(
                QStringLiteral("%1 lies at the path, not a socket").arg(kindOf(status.st_mode)));
        if (::unlink(native.constData()) != 0)
            return std::unexpected(
                QStringLiteral("the socket left there could not be removed: ") + systemReason(errno));
    }
    if (!m_server->listen(path)) {
        const int error = errno;
        // Qt names an error it has no words for by its number alone.
        if (m_server->serverError() == QAbstractSocket::UnknownSocketError && error != 0)
            return std::unexpected(systemReason(error));
        const QString said = m_server->errorString();
        const qsizetype colon = said.indexOf(QStringLiteral(": "));
        return std::unexpected(colon < 0 ? said : said.mid(colon + 2));
    }
    return {};
}

std::optional<QString> URLServer::failure(const QString& path)
{
    const auto mark = SmallFile::read(failureMark(path), longestFailure);
    if (!mark)
        return std::nullopt;
    const QString reason = QString::fromUtf8(mark->bytes).trimmed();
    return reason.isEmpty() ? std::nullopt : std::optional(reason);
}

void URLServer::forgetFailure(const QString& path)
{
    const QByteArray native = QFile::encodeName(failureMark(path));
    struct stat status { };
    if (::lstat(native.constData(), &status) == 0 && S_ISREG(status.st_mode))
        ::unlink(native.constData());
}

void URLServer::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (int(m_connections.size()) >= maximumConnections || !isSameUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // What a limit allows is all that is ever kept of a connection's bytes.
        socket->setReadBufferSize(maximumLineLength + 1);
        auto connection = std::make_unique<Connection>();
        connection->socket = socket;
        Connection* raw = connection.get();
        m_connections.push_back(std::move(connection));
        const auto restartIdle = [this, raw, socket] {
            raw->idle = m_scheduler.after(idleTimeout, [this, socket] { close(socket); });
        };
        restartIdle();
        connect(socket, &QLocalSocket::readyRead, this, [this, raw, restartIdle] {
            // Once answered, the other side has the time-out to close the connection.
            if (!raw->answered)
                restartIdle();
            read(*raw);
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { close(socket); });
        // Bytes may have come with the connection itself.
        if (socket->bytesAvailable() > 0)
            read(*raw);
    }
}

void URLServer::read(Connection& connection)
{
    QLocalSocket* socket = connection.socket;
    if (connection.answered) {
        // Anything after the end of the message is not read.
        socket->skip(socket->bytesAvailable());
        return;
    }
    connection.buffer += socket->readAll();
    for (;;) {
        const qsizetype end = connection.buffer.indexOf('\n');
        if (end < 0) {
            if (connection.buffer.size() > maximumLineLength)
                refuse(connection, lineTooLong, maximumLineLength);
            return;
        }
        if (end > maximumLineLength) {
            refuse(connection, lineTooLong, maximumLineLength);
            return;
        }
        QByteArray line = connection.buffer.left(end);
        connection.buffer.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty()) {
            connection.answered = true;
            connection.buffer.clear();
            const QStringList urls = std::exchange(connection.urls, {});
            emit received(urls);
            socket->write("ok\n");
            socket->disconnectFromServer();
            return;
        }
        if (connection.urls.size() == maximumURLs) {
            refuse(connection, tooManyLinks, maximumURLs);
            return;
        }
        connection.urls << QString::fromUtf8(line);
    }
}

void URLServer::refuse(Connection& connection, const char* limit, qint64 value)
{
    // Said, and what the other side sends on is read and dropped until it closes, so that its writes
    // never fail before it has read why (an older forwarder reads the answer as none, and tries again).
    connection.answered = true;
    connection.buffer.clear();
    connection.urls.clear();
    QLocalSocket* socket = connection.socket;
    socket->skip(socket->bytesAvailable());
    socket->write(QByteArray("refused ") + limit + ' ' + QByteArray::number(value) + '\n');
    connection.idle = m_scheduler.after(idleTimeout, [this, socket] { close(socket); });
}

void URLServer::close(QLocalSocket* socket)
{
    const auto found = std::ranges::find_if(
        m_connections, [socket](const auto& connection) { return connection->socket == socket; });
    if (found == m_connections.end())
        return;
    m_connections.erase(found);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

} // namespace pelvane
