#include "platform/Workspace.h"
#include "platform/SharedInstance.h"

#include "platform/linux/LinuxWorkspace.h"

namespace pelvane {

std::optional<RunningApplication> Workspace::frontmostApplication() const
{
    for (const RunningApplication& app : runningApplications()) {
        if (app.isFrontmost)
            return app;
    }
    return std::nullopt;
}

std::optional<QString> Workspace::applicationName(const QString&) const
{
    return std::nullopt;
}

Workspace& Workspace::shared()
{
    return SharedInstance<Workspace>::get<LinuxWorkspace>();
}

void Workspace::setShared(Workspace* workspace)
{
    SharedInstance<Workspace>::install(workspace);
}

} // namespace pelvane
