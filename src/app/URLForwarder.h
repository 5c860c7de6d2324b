#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

namespace pelvane {

// The second start's side of URLServer: hands its arguments to the Dock that runs already.
class URLForwarder {
public:
    // A Dock that has just taken the lock may take many seconds before it listens and answers (a slow
    // login, a busy machine, a build with the sanitizers): the second start waits for it this long.
    static constexpr std::chrono::milliseconds timeout {60'000};
    // How often, while it waits, it looks whether the running Dock is still there.
    static constexpr std::chrono::milliseconds checkInterval {250};

    // The arguments as one message: one per line, then an empty line. An empty argument or one with
    // a line break could not be told apart from the message's own lines and is left out; none is
    // left when no argument remains.
    static QByteArray message(const QStringList& arguments);

    // How a handover ended.
    struct Outcome {
        enum class Kind {
            taken, // the running Dock took the links
            refused, // it refused them, for `reason`
            unanswered, // it did not answer before it ended or the time was up
        };
        Kind kind;
        // Why the links were refused, for the user ("there are more than 64 links"); empty otherwise.
        QString reason;
    };

    // Sends `message` to the server at `path` and waits for its answer: "ok", or a refusal ("refused",
    // then the limit broken and its value), which ends the handover at once. A server that is not
    // listening yet (still starting), that turned the connection away (too busy) or closed it without
    // a word, or that has not answered yet is waited for as long as `dockRuns` says the Dock that holds
    // the single-instance lock is still there, and at most `timeout`.
    static Outcome forward(const QString& path, const QByteArray& message, std::chrono::milliseconds timeout,
        const std::function<bool()>& dockRuns);

    // The user's words for a refusal the server answered (its line without the line break).
    static QString refusalReason(const QByteArray& answer);
};

} // namespace pelvane
