/*
 * Collects each connection's bytes until a request's header section is whole, records the request,
 * then answers by its path. Everything runs from socket signals, so the thread that owns the
 * server must run its event loop for a client to be served.
 */
#include "support/LoopbackHttpServer.h"

#include <QTcpSocket>

namespace pelvane {

LoopbackHttpServer::LoopbackHttpServer()
{
    // No port is given, so the system picks a free one; url() reads it back through port().
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            // A request may arrive in pieces; the buffer lives between readyRead signals, held by
            // the handler's copy of the pointer.
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                *buffer += socket->readAll();
                // For "GET /a HTTP/1.1\r\nHost: x\r\n\r\n", `end` is 24, the path is "/a", the one
                // header is "Host: x", and 28 bytes leave the buffer.
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QByteArray requestLine = buffer->left(buffer->indexOf("\r\n"));
                const QList<QByteArray> parts = requestLine.split(' ');
                QList<QByteArray> headers = buffer->left(end).split('\n');
                headers.removeFirst();
                for (QByteArray& header : headers)
                    header = header.trimmed();
                m_received.append({requestLine, headers});
                buffer->remove(0, end + 4);
                answer(socket, parts.value(1));
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LoopbackHttpServer::url(const QByteArray& path) const
{
    // The path goes in last, so a "%20" in it is not taken for a placeholder.
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(QString::fromUtf8(path));
}

void LoopbackHttpServer::answer(QTcpSocket* socket, const QByteArray& path)
{
    // Counted before the route is looked up, so unknown and hanging paths count too.
    ++m_total;
    ++m_counts[path];
    Route route;
    if (const auto found = m_routes.constFind(path); found != m_routes.cend())
        route = *found;
    else
        route = reply(404, "text/html", "<html><body>Not found</body></html>");
    if (route.hangs)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status)
        + " Status\r\nContent-Type: " + route.contentType + "\r\n";
    if (!route.location.isEmpty())
        head += "Location: " + route.location + "\r\n";
    if (route.endless) {
        // Without a Content-Length, the client reads the body until the connection closes.
        socket->write(head + "Connection: close\r\n\r\n");
        const QByteArray chunk(64 * 1024, 'a');
        socket->write(chunk);
        // More whenever what was written has gone out, until the client hangs up.
        connect(socket, &QTcpSocket::bytesWritten, socket, [socket, chunk] {
            // Writing only once the socket's buffer is empty keeps a slow client from making it
            // grow.
            if (socket->bytesToWrite() == 0 && socket->state() == QAbstractSocket::ConnectedState)
                socket->write(chunk);
        });
        return;
    }
    socket->write(
        head + "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n\r\n" + route.body);
}

} // namespace pelvane
