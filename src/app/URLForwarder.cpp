#include "app/URLForwarder.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

#include <algorithm>

namespace pelvane {

namespace {

// How long to wait before connecting again to a server that is not listening yet.
constexpr std::chrono::milliseconds retryPause {100};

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

bool URLForwarder::forward(const QString& path, const QByteArray& message, std::chrono::milliseconds timeout,
    const std::function<bool()>& dockRuns)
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
            while (!answer.contains('\n')) {
                if (socket.waitForReadyRead(step(checkInterval))) {
                    answer += socket.readAll();
                    continue;
                }
                if (socket.state() != QLocalSocket::ConnectedState)
                    break;
                if (!waitingMakesSense())
                    return false;
            }
            if (answer == "ok\n")
                return true;
        }
        if (!waitingMakesSense())
            return false;
        QThread::msleep(static_cast<unsigned long>(step(retryPause)));
    }
}

} // namespace pelvane
