#include "app/URLForwarder.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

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

bool URLForwarder::forward(const QString& path, const QByteArray& message, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    const auto attempt = [&] {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (!socket.waitForConnected(int(deadline.remainingTime())))
            return false;
        socket.write(message);
        QByteArray answer;
        while (!answer.contains('\n')) {
            if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
                return false;
            answer += socket.readAll();
        }
        return answer == "ok\n";
    };
    for (;;) {
        if (attempt())
            return true;
        if (deadline.remainingTimeAsDuration() <= retryPause)
            return false;
        QThread::msleep(static_cast<unsigned long>(retryPause.count()));
    }
}

} // namespace pelvane
