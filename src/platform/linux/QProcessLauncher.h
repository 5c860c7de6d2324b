#pragma once

#include "platform/ProcessLauncher.h"

namespace pelvane {

// Child processes through QProcess, detached; the successor through posix_spawn.
class QProcessLauncher final : public ProcessLauncher {
public:
    std::expected<qint64, Error> startDetached(
        const QString& program, const QStringList& arguments, const QString& workingDirectory = {}) override;
    std::expected<qint64, Error> startSuccessor(
        const QString& program, const QStringList& arguments) override;

    // Starts `program` as startDetached() does, with `environment` (NAME=value texts) added to this
    // program's; where `pidVariable` is given, a variable of that name holds the started process's
    // own id (as a desktop records the process it launched for an application).
    static std::expected<qint64, Error> startApplication(const QString& program, const QStringList& arguments,
        const QString& workingDirectory, const QStringList& environment, const QString& pidVariable = {});
};

} // namespace pelvane
