#pragma once

#include "platform/SystemDockProcess.h"

#include <QStringList>

namespace pelvane {

// A system Dock played by hand. `pid` is the running Dock's; a restart gives it `pidAfterRestart`
// (none: the Dock does not come back by itself; the test sets `pid` when it should). Every call that
// acts is recorded in `calls`.
class FakeSystemDockProcess final : public SystemDockProcess {
public:
    std::optional<qint32> runningPID;
    std::optional<qint32> pidAfterRestart;
    bool hasToggle = false;
    QStringList calls;

    std::optional<qint32> pid() override { return runningPID; }
    void restart() override
    {
        calls << QStringLiteral("restart");
        runningPID = pidAfterRestart;
    }
    bool canSetAutoHide() const override { return hasToggle; }
    void setAutoHide(bool on) override
    {
        calls << QStringLiteral("setAutoHide(%1)").arg(on ? "true" : "false");
    }
};

} // namespace pelvane
