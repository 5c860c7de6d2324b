/*
 * Checks that opening an activity monitor asks the workspace for one installed desktop entry out
 * of several candidates, and that the widget's menu puts this action above a separator. Entries
 * are written as real .desktop files into a temporary folder, a DesktopEntryIndex is then built
 * over it, and a FakeWorkspace records which URL it was asked to open.
 */
#include "widgets/system/ActivityMonitor.h"
#include "widgets/system/SystemActivityMenu.h"

#include "platform/linux/DesktopEntryIndex.h"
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

void writeEntry(const QString& folder, const QString& id, const QString& name)
{
    QDir().mkpath(folder + QStringLiteral("/applications"));
    QFile file(folder + QStringLiteral("/applications/") + id + QStringLiteral(".desktop"));
    // A fatal assertion leaves only the function it stands in, which must return void; the calling
    // test goes on after it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=" + id.toUtf8() + "\n");
}

} // namespace

TEST(ActivityMonitor, OpensTheFirstInstalledMonitorOrNothing)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    FakeWorkspace workspace;
    DesktopEntryIndex nothing({data.path()});
    openActivityMonitor(&workspace, nothing);
    EXPECT_TRUE(workspace.openedApplications.isEmpty());

    // xfce4-taskmanager is expected although it is written second and its id sorts last, so the
    // choice follows neither the order of writing nor the alphabet.
    writeEntry(data.path(), QStringLiteral("lxtask"), QStringLiteral("Task Manager"));
    writeEntry(data.path(), QStringLiteral("xfce4-taskmanager"), QStringLiteral("Task Manager"));
    writeEntry(data.path(), QStringLiteral("htop"), QStringLiteral("Htop"));
    // A second index is built once the files exist; the first was made over a folder without
    // entries.
    DesktopEntryIndex installed({data.path()});
    openActivityMonitor(&workspace, installed);
    EXPECT_EQ(workspace.openedApplications,
        QStringList {
            QUrl::fromLocalFile(data.path() + QStringLiteral("/applications/xfce4-taskmanager.desktop"))
                .toString()});
    openActivityMonitor(nullptr, installed); // no workspace: quietly nothing
}

TEST(ActivityMonitor, MenuOffersItThenADivider)
{
    QMenu menu;
    SystemActivityMenu {widgetContext(WidgetKind::systemActivity, DockEdge::bottom)}.addTo(menu);
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), u"Open Activity Monitor");
    EXPECT_TRUE(actions[1]->isSeparator());
    actions[0]->trigger(); // without a model there is no workspace to ask
}
