#pragma once

#include "platform/ScheduledTask.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <expected>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace pelvane {

class Scheduler;

// Takes the links a second start of the program hands over (see URLForwarder) on a local socket
// in the user's runtime folder. A message is one link per line, ended by an empty line; it is
// answered "ok" once its links were passed on. Only the same user may connect. A message that breaks a
// limit is answered with its refusal, one line: "refused", the limit's name and its value ("refused
// too-many-links 64"), and none of its links is passed on; the connection is closed once the other
// side has closed it, or within the idle time-out. A connection over the other limits (too many
// connections at once, too long without a byte) is closed without a word.
class URLServer final : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype maximumLineLength = 8 * 1024;
    static constexpr int maximumURLs = 64;
    static constexpr int maximumConnections = 16;
    static constexpr std::chrono::milliseconds idleTimeout {2000};
    // The names of the limits a refusal names.
    static constexpr char tooManyLinks[] = "too-many-links";
    static constexpr char lineTooLong[] = "line-too-long";

    static QString defaultPath();

    explicit URLServer(Scheduler& scheduler, QObject* parent = nullptr);
    ~URLServer() override;

    // Why no server can listen at `path` (it is longer than a local socket's name may be); none when
    // one can.
    static std::optional<QString> unusablePath(const QString& path);

    // Listens at `path`, or says why it cannot, in words. A socket left there is removed first: call
    // this only while holding the single-instance lock, so that it cannot belong to a running Dock.
    // Anything else there stays as it is. Why it cannot listen is kept beside the socket for later
    // starts (see failure()); a listen that succeeds forgets it.
    std::expected<void, QString> listen(const QString& path = defaultPath());

    // Why the Dock that holds the single-instance lock cannot listen at `path`, as its listen() kept
    // it; none while it listens or may still do so.
    static std::optional<QString> failure(const QString& path = defaultPath());
    // Forgets what an earlier Dock kept, for a start that has just taken the single-instance lock and
    // has not listened yet.
    static void forgetFailure(const QString& path = defaultPath());

    // Connections open now.
    int connectionCount() const { return int(m_connections.size()); }

signals:
    void received(const QStringList& urls);

private:
    struct Connection;

    std::expected<void, QString> listenAt(const QString& path);

    void accept();
    void read(Connection& connection);
    void refuse(Connection& connection, const char* limit, qint64 value);
    void close(QLocalSocket* socket);

    Scheduler& m_scheduler;
    QLocalServer* m_server;
    std::vector<std::unique_ptr<Connection>> m_connections;
};

} // namespace pelvane
