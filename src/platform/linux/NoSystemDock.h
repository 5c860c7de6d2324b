#pragma once

#include "platform/SystemDockProcess.h"

namespace pelvane {

// Linux has no system Dock of that kind: none runs, and there is nothing to restart or switch. No
// process is ever started, signalled or ended here.
class NoSystemDock final : public SystemDockProcess {
public:
    std::optional<qint32> pid() override { return std::nullopt; }
    void restart() override { }
    bool canSetAutoHide() const override { return false; }
    void setAutoHide(bool) override { }
};

} // namespace pelvane
