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
};

} // namespace pelvane
