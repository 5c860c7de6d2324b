#include "platform/Workspace.h"

#include "platform/linux/LinuxWorkspace.h"

namespace pelvane {

namespace {
Workspace* installed = nullptr;
}

std::optional<RunningApplication> Workspace::frontmostApplication() const
{
    for (const RunningApplication& app : runningApplications()) {
        if (app.isFrontmost)
            return app;
    }
    return std::nullopt;
}

Workspace& Workspace::shared()
{
    static LinuxWorkspace platformWorkspace;
    return installed ? *installed : platformWorkspace;
}

void Workspace::setShared(Workspace* workspace)
{
    installed = workspace;
}

} // namespace pelvane
