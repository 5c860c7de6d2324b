#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

namespace pelvane {

// A small HTTP/1.1 server on 127.0.0.1 for tests: each path answers as its route says, and every
// request is counted. Unknown paths answer 404 with an HTML page.
class LoopbackHttpServer final : public QObject {
public:
    struct Route {
        int status = 200;
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray body;
        QByteArray location; // sent as "Location" when not empty
        bool hangs = false; // reads the request and never answers
        bool endless = false; // a body that never ends
    };

    LoopbackHttpServer();

    // An answer with this status, type and body, and a "Location" when one is given.
    static Route reply(int status, QByteArray contentType, QByteArray body, QByteArray location = {})
    {
        return {status, std::move(contentType), std::move(body), std::move(location), false, false};
    }
    // Reads the request and never answers.
    static Route hanging() { return {200, {}, {}, {}, true, false}; }
    // A 200 answer whose body never ends.
    static Route endless(QByteArray contentType)
    {
        return {200, std::move(contentType), {}, {}, false, true};
    }

    void route(const QByteArray& path, Route route) { m_routes.insert(path, std::move(route)); }
    // The URL of a path on this server, as text.
    QString url(const QByteArray& path) const;
    // Requests received, by path (query included), and in total.
    int requests(const QByteArray& path) const { return m_counts.value(path); }
    int totalRequests() const { return m_total; }
    // Every request received, in order: its request line and its header lines as sent.
    struct Received {
        QByteArray line;
        QList<QByteArray> headers;
    };
    const QList<Received>& received() const { return m_received; }
    quint16 port() const { return m_server.serverPort(); }

private:
    void answer(class QTcpSocket* socket, const QByteArray& path);

    QTcpServer m_server;
    QHash<QByteArray, Route> m_routes;
    QHash<QByteArray, int> m_counts;
    int m_total = 0;
    QList<Received> m_received;
};

} // namespace pelvane
