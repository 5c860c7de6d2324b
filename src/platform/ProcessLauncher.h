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
};

} // namespace pelvane
