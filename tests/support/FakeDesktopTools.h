#pragma once

#include "platform/DesktopTools.h"

#include <QMap>

namespace pelvane {

// Desktop tools a test installs by hand, as the shared ones for its life: tool → the URL opened.
class FakeDesktopTools final : public DesktopTools {
public:
    FakeDesktopTools() { setShared(this); }
    ~FakeDesktopTools() override { setShared(nullptr); }
    FakeDesktopTools(const FakeDesktopTools&) = delete;
    FakeDesktopTools& operator=(const FakeDesktopTools&) = delete;

    // Every tool installed.
    static QMap<Tool, QString> all()
    {
        return {{Tool::powerSettings, QStringLiteral("file:///usr/share/applications/power.desktop")},
            {Tool::diskUsageAnalyzer, QStringLiteral("file:///usr/share/applications/disks.desktop")},
            {Tool::systemMonitor, QStringLiteral("file:///usr/share/applications/monitor.desktop")}};
    }

    QMap<Tool, QString> installed = all();

    std::optional<QString> locate(Tool tool) override
    {
        const auto found = installed.find(tool);
        return found == installed.end() ? std::nullopt : std::optional(*found);
    }
};

} // namespace pelvane
