#pragma once

#include <QString>

#include <array>
#include <optional>

namespace pelvane {

class DesktopEntryIndex;
class Workspace;

// The system monitor the "Open Activity Monitor" commands bring up: the first of the common
// desktops' monitors that is installed, or nothing.
class ActivityMonitor {
public:
    ActivityMonitor() = delete;

    static constexpr std::array<const char*, 6> desktopIDs {"gnome-system-monitor", "org.gnome.SystemMonitor",
        "org.kde.plasma-systemmonitor", "xfce4-taskmanager", "mate-system-monitor", "lxtask"};

    // The file URL of the first installed monitor's desktop entry.
    static std::optional<QString> locate(DesktopEntryIndex& applications);
};

// Starts the installed system monitor, or brings it forward; does nothing, quietly, when none is
// installed or there is no workspace.
void openActivityMonitor(Workspace* workspace);
void openActivityMonitor(Workspace* workspace, DesktopEntryIndex& applications);

} // namespace pelvane
