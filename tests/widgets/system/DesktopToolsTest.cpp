/*
 * Writes desktop entries into temporary data folders and checks which of them LinuxDesktopTools
 * picks for a tool and which it opens through a workspace. Entries are on disk before the tools
 * object that should find them is built, and the URL handed back by the writing helper is what the
 * results are compared with. The menu test needs no files: it edits the installed list of a
 * FakeDesktopTools between two menus and compares the entries offered.
 */
#include "platform/linux/LinuxDesktopTools.h"
#include "widgets/system/SystemActivityMenu.h"

#include "support/FakeDesktopTools.h"
#include "support/FakeWorkspace.h"
#include "support/WidgetContexts.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace pelvane;

namespace {

using Tool = DesktopTools::Tool;

// Gives back the entry's file URL, the same form in which locate() and openedApplications name an
// application. The file closes when `file` goes out of scope, so the text is on disk before the
// caller builds its tools.
QString writeEntry(const QString& folder, const QString& id, const QByteArray& keys)
{
    QDir().mkpath(folder + QStringLiteral("/applications"));
    const QString path = folder + QStringLiteral("/applications/") + id + QStringLiteral(".desktop");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nExec=" + id.toUtf8() + "\n" + keys + "\n");
    return QUrl::fromLocalFile(path).toString();
}

} // namespace

TEST(LinuxDesktopTools, ToolsAreFoundByTheirCategories)
{
    // Categories alone don't settle a row: the power and display panels carry the same ones, yet
    // only the first is a tool. NoDisplay=true doesn't settle it either, as it rules out
    // hidden-monitor but not the power or location panel.
    const struct {
        const char* name;
        const char* keys;
        // Empty where none of the four tools may claim the entry.
        std::optional<Tool> tool;
    } cases[] = {
        {"gnome-power-panel", "Name=Power\nNoDisplay=true\nCategories=GTK;GNOME;Settings;HardwareSettings;",
            Tool::powerSettings},
        {"xfce4-power-manager-settings",
            "Name=Power Manager\nCategories=XFCE;GTK;Settings;DesktopSettings;X-XFCE-HardwareSettings;",
            Tool::powerSettings},
        {"gnome-display-panel", "Name=Displays\nCategories=GTK;GNOME;Settings;HardwareSettings;",
            std::nullopt},
        {"org.gnome.baobab",
            "Name=Disk Usage Analyzer\nName[de]=Festplattenbelegung\nCategories=GTK;GNOME;System;",
            Tool::diskUsageAnalyzer},
        {"org.kde.filelight", "Name=Filelight\nGenericName=Disk Usage Statistics\nCategories=Qt;KDE;Utility;",
            Tool::diskUsageAnalyzer},
        {"gparted", "Name=GParted\nGenericName=Partition Editor\nCategories=GNOME;System;Filesystem;",
            std::nullopt},
        {"gnome-system-monitor", "Name=System Monitor\nCategories=GNOME;GTK;System;Monitor;",
            Tool::systemMonitor},
        {"htop", "Name=Htop\nTerminal=true\nCategories=ConsoleOnly;System;Monitor;", std::nullopt},
        {"hidden-monitor", "Name=Monitor\nNoDisplay=true\nCategories=System;Monitor;", std::nullopt},
        {"gone-monitor", "Name=Monitor\nHidden=true\nCategories=System;Monitor;", std::nullopt},
        // GNOME's location panel as its settings install it: hidden from the menus, it still opens.
        {"gnome-location-panel",
            "Name=Location Services\nNoDisplay=true\nCategories=GNOME;GTK;Settings;DesktopSettings;"
            "X-GNOME-Settings-Panel;X-GNOME-PrivacySettings;",
            Tool::locationSettings},
        {"gnome-camera-panel",
            "Name=Camera\nNoDisplay=true\nCategories=GNOME;GTK;Settings;X-GNOME-PrivacySettings;",
            std::nullopt},
        {"location-tracker", "Name=Location Tracker\nCategories=Utility;", std::nullopt},
    };
    // A fresh folder for each row holds that one entry, so no row can be answered by the entry of
    // another.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir data;
        ASSERT_TRUE(data.isValid());
        const QString url = writeEntry(data.path(), QString::fromLatin1(c.name), c.keys);
        LinuxDesktopTools tools({data.path()});
        // Asking for all four tools also shows that an entry found for one isn't claimed by a
        // second. An empty `c.tool` equals no tool, so those rows expect nullopt four times.
        for (const Tool tool :
            {Tool::powerSettings, Tool::diskUsageAnalyzer, Tool::systemMonitor, Tool::locationSettings}) {
            SCOPED_TRACE(int(tool));
            EXPECT_EQ(tools.locate(tool), c.tool == tool ? std::optional(url) : std::nullopt);
        }
    }
}

TEST(LinuxDesktopTools, TheDesktopsOwnMonitorComesFirstAndNoneOpensNothing)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    FakeWorkspace workspace;
    LinuxDesktopTools nothing({data.path()});
    nothing.open(Tool::systemMonitor, &workspace);
    EXPECT_TRUE(workspace.openedApplications.isEmpty());

    // All three entries qualify as monitors, and a-monitor is first both by name and in order of
    // writing. Neither order may decide: xfce4-taskmanager has to win.
    writeEntry(data.path(), QStringLiteral("a-monitor"), "Name=A\nCategories=System;Monitor;");
    writeEntry(data.path(), QStringLiteral("lxtask"), "Name=Task Manager\nCategories=System;Monitor;");
    const QString xfce = writeEntry(
        data.path(), QStringLiteral("xfce4-taskmanager"), "Name=Task Manager\nCategories=System;Monitor;");
    LinuxDesktopTools installed({data.path()});
    installed.open(Tool::systemMonitor, &workspace);
    // Comparing the whole list also proves that one application was opened, not each that matched.
    EXPECT_EQ(workspace.openedApplications, QStringList {xfce});
    installed.open(Tool::systemMonitor, nullptr); // no workspace: quietly nothing
}

TEST(DesktopTools, TheMenuOffersTheMonitorOnlyWhereThereIsOne)
{
    FakeDesktopTools tools;
    // Builds a new menu on each call, so the second call sees the change to `tools.installed`.
    // Triggering each action as it is listed shows that a click without a model does no harm.
    const auto entries = [] {
        QMenu menu;
        SystemActivityMenu {widgetContext(WidgetKind::systemActivity, DockEdge::bottom)}.addTo(menu);
        QStringList texts;
        for (QAction* action : menu.actions()) {
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            action->trigger(); // without a model there is no workspace to ask
        }
        return texts;
    };
    EXPECT_EQ(entries(), (QStringList {"Open Activity Monitor", "-"}));
    // With nothing installed the entry goes, but the separator stays.
    tools.installed.clear();
    EXPECT_EQ(entries(), QStringList {"-"});
}
