#pragma once

#include "platform/ScheduledTask.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>

class QLocalServer;
class QLocalSocket;

namespace pelvane {

class Scheduler;

// Takes the links a second start of the program hands over (see URLForwarder) on a local socket
// in the user's runtime folder. A message is one link per line, ended by an empty line; it is
// answered "ok" once its links were passed on. Only the same user may connect. A connection that
// breaks a limit (a line too long, too many links, too many connections at once, too long without a
// byte) is closed, and none of its links is passed on.
class URLServer final : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype maximumLineLength = 8 * 1024;
    static constexpr int maximumURLs = 64;
    static constexpr int maximumConnections = 16;
    static constexpr std::chrono::milliseconds idleTimeout {2000};

    static QString defaultPath();

    explicit URLServer(Scheduler& scheduler, QObject* parent = nullptr);
    ~URLServer() override;

    // Listens at `path`. A socket file left there is removed first: call this only while holding
    // the single-instance lock, so that it cannot belong to a running Dock.
    bool listen(const QString& path = defaultPath());

    // Connections open now.
    int connectionCount() const { return int(m_connections.size()); }

signals:
    void received(const QStringList& urls);

private:
    struct Connection;

    void accept();
    void read(Connection& connection);
    void close(QLocalSocket* socket);

    Scheduler& m_scheduler;
    QLocalServer* m_server;
    std::vector<std::unique_ptr<Connection>> m_connections;
};

} // namespace pelvane
