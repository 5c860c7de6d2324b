#pragma once

#include "platform/ProcessLauncher.h"

#include <QList>

#include <optional>

namespace pelvane {

// Records every start, detached or successor (with no working directory); starts nothing. A test sets
// the error the next starts fail with.
class FakeProcessLauncher final : public ProcessLauncher {
public:
    struct Start {
        QString program;
        QStringList arguments;
        QString workingDirectory;

        friend bool operator==(const Start&, const Start&) = default;
    };

    QList<Start> starts;
    std::optional<Error> failure;
    qint64 nextPid = 4242;

    std::expected<qint64, Error> startDetached(
        const QString& program, const QStringList& arguments, const QString& workingDirectory = {}) override
    {
        starts.append({program, arguments, workingDirectory});
        if (failure)
            return std::unexpected(*failure);
        return nextPid++;
    }

    std::expected<qint64, Error> startSuccessor(const QString& program, const QStringList& arguments) override
    {
        return startDetached(program, arguments);
    }
};

} // namespace pelvane
