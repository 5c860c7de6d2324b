#include "app/SettingsWindow.h"

#include "model/DockModelFixture.h"

#include <QTabBar>

using namespace pelvane;
using namespace pelvane::testing;

class SettingsWindowTest : public DockModelTest {
protected:
    std::unique_ptr<DockModel> model = makeModel();
    SettingsWindow window {*model, foreground};
};

TEST_F(SettingsWindowTest, SixTabsInOrderWithGeneralFirst)
{
    QStringList identifiers;
    for (int i = 0; i < window.tabBar()->count(); ++i) {
        identifiers << window.tabBar()->tabData(i).toString();
        EXPECT_FALSE(window.tabBar()->tabIcon(i).isNull()) << i;
    }
    EXPECT_EQ(identifiers.join(u' '), "General Appearance Docks Widgets Backup Help");
    EXPECT_EQ(window.currentTab(), QStringLiteral("General"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("pelvane Settings"));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(SettingsWindowTest, EachTabSizesTheWindowToItsContentWhichTheUserCannotChange)
{
    window.present(std::nullopt);
    const QPoint topLeft = window.pos();
    const struct {
        const char* tab;
        QSize content;
    } cases[]
        = {{"Widgets", {640, 560}}, {"Help", {640, 600}}, {"General", {520, 420}}, {"Widgets", {640, 560}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(window.selectTab(QString::fromLatin1(c.tab)));
        EXPECT_EQ(window.contentArea()->size(), c.content);
        EXPECT_EQ(window.size(),
            QSize(std::max(c.content.width(), window.tabBar()->sizeHint().width()),
                c.content.height() + window.tabBar()->height()));
        EXPECT_EQ(window.minimumSize(), window.maximumSize());
        EXPECT_EQ(window.pos(), topLeft);
    }
    window.close();
}

TEST_F(SettingsWindowTest, ShownTwiceCountsOnceAndClosedLeavesOnce)
{
    window.present(std::nullopt);
    window.present(QStringLiteral("Help"));
    EXPECT_EQ(foreground.depth(), 1);
    EXPECT_EQ(window.currentTab(), QStringLiteral("Help"));

    // A second enter elsewhere keeps the application in front after the window closes.
    foreground.enter();
    window.close();
    window.close();
    EXPECT_EQ(foreground.depth(), 1);
    foreground.leave();

    window.present(std::nullopt);
    EXPECT_EQ(foreground.depth(), 1) << "shown again after closing";
    EXPECT_EQ(window.currentTab(), QStringLiteral("Help")) << "the tab stays";
    window.close();
    EXPECT_EQ(foreground.depth(), 0);
}
