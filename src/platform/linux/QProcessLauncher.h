#pragma once

#include "platform/ProcessLauncher.h"

namespace pelvane {

// Child processes through QProcess, detached.
class QProcessLauncher final : public ProcessLauncher {
public:
    std::expected<qint64, Error> startDetached(
        const QString& program, const QStringList& arguments, const QString& workingDirectory = {}) override;
};

} // namespace pelvane
