#pragma once

#include <QString>

#include <optional>

namespace pelvane {

class Workspace;

// The desktop's own tools that the widgets' settings and monitor commands open: its power settings,
// its disk usage analyser, its system monitor and its location privacy settings. A desktop may have
// none of them; a command for a tool that is not installed is not offered.
class DesktopTools {
public:
    enum class Tool { powerSettings, diskUsageAnalyzer, systemMonitor, locationSettings };

    virtual ~DesktopTools() = default;

    // The file URL of the installed tool's desktop entry; none when the desktop has no such tool.
    virtual std::optional<QString> locate(Tool tool) = 0;

    bool has(Tool tool) { return locate(tool).has_value(); }
    // Starts the tool, or brings it forward; quietly nothing without the tool or a workspace.
    void open(Tool tool, Workspace* workspace);

    // The application's tools; the platform's own until a test or the application installs others.
    static DesktopTools& shared();
    // Installs `tools` as the shared ones (none restores the platform's); the caller keeps them alive.
    static void setShared(DesktopTools* tools);
};

} // namespace pelvane
