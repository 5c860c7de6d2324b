/*
 * Finds the front application as the first one flagged so, and supplies defaults for subclasses
 * without a lookup: no name, the URL unchanged, and every application present.
 */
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

std::optional<QString> Workspace::applicationName(const QString&) const
{
    return std::nullopt;
}

std::optional<QString> Workspace::applicationFile(const QString& url) const
{
    return url;
}

bool Workspace::hasApplication(const QString&) const
{
    return true;
}

} // namespace pelvane
