#include "platform/Workspace.h"

namespace pelvane {

std::optional<RunningApplication> Workspace::frontmostApplication() const
{
    for (const RunningApplication& app : runningApplications()) {
        if (app.isFrontmost)
            return app;
    }
    return std::nullopt;
}

} // namespace pelvane
