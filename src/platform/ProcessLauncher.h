#pragma once

#include "core/Error.h"

#include <QString>
#include <QStringList>

#include <expected>

namespace pelvane {

// Starts other programs: a program and its argument list, never a command line a shell would read.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;

    // Starts `program` with `arguments` in `workingDirectory` (empty: the current one), detached, so
    // that it lives on when this program ends; gives its process id, or why it could not be started.
    virtual std::expected<qint64, Error> startDetached(
        const QString& program, const QStringList& arguments, const QString& workingDirectory = {})
        = 0;

    // Starts `program` with `arguments` to take this program's place: this program ends right after,
    // and must not be slowed down by the start. It becomes this process's own child in a session of
    // its own (handed to the system when this process ends); gives its process id, or why it could
    // not be started.
    virtual std::expected<qint64, Error> startSuccessor(const QString& program, const QStringList& arguments)
        = 0;
};

} // namespace pelvane
