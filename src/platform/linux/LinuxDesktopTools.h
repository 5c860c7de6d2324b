#pragma once

#include "platform/DesktopTools.h"
#include "platform/linux/DesktopEntryIndex.h"

namespace pelvane {

// The tools among the installed applications, by their desktop entries' categories: power settings
// are Settings and hardware settings named for power, a disk usage analyser is a Utility or System
// tool that says it shows disk usage, a system monitor is a System Monitor that is not run in a
// terminal, location settings are a privacy settings panel named for the location (GNOME's; other
// desktops have none). The common desktops' own tools come first; then the first other match.
class LinuxDesktopTools final : public DesktopTools {
public:
    explicit LinuxDesktopTools(QStringList dataFolders = DesktopEntryIndex::defaultDataFolders());

    std::optional<QString> locate(Tool tool) override;

    static bool matches(Tool tool, const DesktopEntry& entry);

private:
    DesktopEntryIndex m_applications;
};

} // namespace pelvane
