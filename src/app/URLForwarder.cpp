#include "app/URLForwarder.h"

#include "app/URLServer.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

#include <algorithm>

namespace pelvane {

namespace {

// How long to wait before connecting again to a server that is not listening yet.
constexpr std::chrono::milliseconds retryPause {100};
// An answer is one short line; more than this is none.
constexpr qsizetype longestAnswer = 256;

} // namespace

QByteArray URLForwarder::message(const QStringList& arguments)
{
    QByteArray message;
    for (const QString& argument : arguments) {
        if (argument.isEmpty() || argument.contains(u'\n') || argument.contains(u'\r'))
            continue;
        message += argument.toUtf8() + '\n';
    }
    if (!message.isEmpty())
        message += '\n';
    return message;
}

QString URLForwarder::refusalReason(const QByteArray& answer)
{
    const QList<QByteArray> words = answer.split(' ');
    bool isNumber = false;
    const qint64 limit = words.size() == 3 ? words[2].toLongLong(&isNumber) : 0;
    if (isNumber && words[1] == URLServer::tooManyLinks)
        return QStringLiteral("there are more than %1 links").arg(limit);
    if (isNumber && words[1] == URLServer::lineTooLong)
        return QStringLiteral("a link is longer than %1 bytes").arg(limit);
    return QStringLiteral("it did not say why");
}

URLForwarder::Outcome URLForwarder::forward(const QString& path, const QByteArray& message,
    std::chrono::milliseconds timeout, const std::function<bool()>& dockRuns)
{
    const QDeadlineTimer deadline(timeout);
    // One step of waiting: until the next look at the Dock, and never past the deadline.
    const auto step = [&](std::chrono::milliseconds longest) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline.remainingTimeAsDuration());
        return int(std::min(longest, left).count());
    };
    const auto waitingMakesSense = [&] { return !deadline.hasExpired() && dockRuns(); };
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (socket.waitForConnected(step(checkInterval))) {
            socket.write(message);
            QByteArray answer;
            // The Dock may be stopped or busy right after it began to listen: the connection it has
            // not taken yet waits in the kernel, and so does this start, for as long as the Dock is
            // there. A connection the Dock closes is tried again.
            while (!answer.contains('\n') && answer.size() <= longestAnswer) {
                if (socket.waitForReadyRead(step(checkInterval))) {
                    answer += socket.readAll();
                    continue;
                }
                if (socket.state() != QLocalSocket::ConnectedState)
                    break;
                if (!waitingMakesSense())
                    return {Outcome::Kind::unanswered, {}};
            }
            // Only a whole line is an answer.
            const QByteArray line = answer.left(std::max<qsizetype>(answer.indexOf('\n'), 0));
            if (line == "ok")
                return {Outcome::Kind::taken, {}};
            // The same message would be refused again: said at once.
            if (line == "refused" || line.startsWith("refused "))
                return {Outcome::Kind::refused, refusalReason(line)};
        }
        if (!waitingMakesSense())
            return {Outcome::Kind::unanswered, {}};
        QThread::msleep(static_cast<unsigned long>(step(retryPause)));
    }
}

} // namespace pelvane
