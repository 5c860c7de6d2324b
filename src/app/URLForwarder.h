#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

namespace pelvane {

// The second start's side of URLServer: hands its arguments to the Dock that runs already.
class URLForwarder {
public:
    static constexpr std::chrono::milliseconds timeout {5000};

    // The arguments as one message: one per line, then an empty line. An empty argument or one with
    // a line break could not be told apart from the message's own lines and is left out; none is
    // left when no argument remains.
    static QByteArray message(const QStringList& arguments);

    // Sends `message` to the server at `path` and waits for its "ok". True when the running Dock took
    // it within the time-out. Until then a server that is not listening yet (still starting) or that
    // turned the connection away (too busy) is tried again.
    static bool forward(const QString& path, const QByteArray& message, std::chrono::milliseconds timeout);
};

} // namespace pelvane
