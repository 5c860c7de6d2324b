/*
 * Drives one settings window through its public calls, over a model and doubled services, and
 * reads the result back from its widgets. The tests go from `present` or `selectTab` to the
 * current page, and from that page's size to the window's size, limits and position. Showing and
 * closing also change the foreground count that the fixture shares with the window. Qt posts
 * layout requests rather than handling them at once and no event loop runs here, so tests that
 * measure a settled layout deliver posted events first.
 */
#include "app/SettingsWindow.h"

#include "model/DockModelFixture.h"
#include "platform/ScreenCoordinates.h"
#include "support/FakeSettingsServices.h"
#include "support/Snapshot.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>

using namespace pelvane;
using namespace pelvane::testing;

// The order of the members matters: `window` is built from the other two, so it stands last and is
// destroyed first.
class SettingsWindowTest : public DockModelTest {
protected:
    std::unique_ptr<DockModel> model = makeModel();
    // The doubles and the window get the same `foreground`, so its depth shows what the window
    // enters and leaves.
    FakeSettingsServices fakes {dialogs, foreground};
    SettingsWindow window {*model, foreground, fakes.services()};
};

TEST_F(SettingsWindowTest, SixTabsInOrderWithGeneralFirst)
{
    QStringList identifiers;
    for (int i = 0; i < window.tabBar()->count(); ++i) {
        identifiers << window.tabBar()->tabData(i).toString();
        EXPECT_FALSE(window.tabBar()->tabIcon(i).isNull()) << i;
    }
    // One joined string checks the order and the number of tabs together: a missing, extra or
    // swapped one changes it.
    EXPECT_EQ(identifiers.join(u' '), "General Appearance Docks Widgets Backup Help");
    EXPECT_EQ(window.currentTab(), QStringLiteral("General"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("pelvane Settings"));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(SettingsWindowTest, EachTabSizesTheWindowToItsContentWhichTheUserCannotChange)
{
    window.present(std::nullopt);
    // Taken once before the loop, so a drift that adds up over several tab changes shows as well.
    const QPoint topLeft = window.pos();
    // An empty `{}` makes an invalid QSize, which has the loop take the page's own size hint
    // instead of a fixed size. "Widgets" comes twice, the second time after a page of another
    // size, so its frame has to be restored and not merely set at first.
    const struct {
        const char* tab;
        QSize content;
    } cases[] = {{"Widgets", {640, 560}}, {"Help", {640, 600}}, {"General", {}}, {"Widgets", {640, 560}},
        {"Backup", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(window.selectTab(QString::fromLatin1(c.tab)));
        // The settings pages are 640 wide and as high as their content, at least 460.
        const QSize content = c.content.isValid()
            ? c.content
            : static_cast<QStackedWidget*>(window.contentArea())->currentWidget()->sizeHint();
        if (!c.content.isValid()) {
            EXPECT_EQ(content.width(), 640);
            EXPECT_GE(content.height(), 460);
        }
        EXPECT_EQ(window.contentArea()->size(), content);
        // The tab bar adds its height and can widen the window, but never narrows it. With a bar
        // 40 high and 500 wide, "Widgets" gives 640 x 600; with a bar 700 wide, 700 x 600.
        EXPECT_EQ(window.size(),
            QSize(std::max(content.width(), window.tabBar()->sizeHint().width()),
                content.height() + window.tabBar()->height()));
        // Equal limits leave no size to drag to, so every tab change has to move both.
        EXPECT_EQ(window.minimumSize(), window.maximumSize());
        EXPECT_EQ(window.pos(), topLeft);
    }
    window.close();
}

TEST_F(SettingsWindowTest, TheGalleryAndTheHelpFillTheirWholeFrame)
{
    window.present(std::nullopt);
    const struct {
        const char* tab;
        QSize frame;
    } cases[] = {{"Widgets", {640, 560}}, {"Help", {640, 600}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(window.selectTab(QString::fromLatin1(c.tab)));
        QWidget* holder = static_cast<QStackedWidget*>(window.contentArea())->currentWidget();
        // Direct children only: a deeper search would also count the widgets inside the page.
        const QList<QWidget*> pages = holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(pages.size(), 1);
        // Laid out as the window shows it, the page itself takes the frame, not only its holder.
        QCoreApplication::sendPostedEvents();
        // Applies the holder's layout now, so that the geometry read next is not one from before
        // the tab change.
        holder->layout()->activate();
        EXPECT_EQ(pages.first()->geometry(), QRect(QPoint(0, 0), c.frame));
        saveSnapshot(window.grab().toImage(), QString::fromLatin1(c.tab));
    }
    window.close();
}

TEST_F(SettingsWindowTest, ShownTwiceCountsOnceAndClosedLeavesOnce)
{
    window.present(std::nullopt);
    // Already shown, the window only changes its tab: entering again would make the depth 2.
    window.present(QStringLiteral("Help"));
    EXPECT_EQ(foreground.depth(), 1);
    EXPECT_EQ(window.currentTab(), QStringLiteral("Help"));

    // A second enter elsewhere keeps the application in front after the window closes.
    foreground.enter();
    window.close();
    window.close();
    EXPECT_EQ(foreground.depth(), 1);
    foreground.leave();

    // No tab is named, so the one chosen before closing has to come back.
    window.present(std::nullopt);
    EXPECT_EQ(foreground.depth(), 1) << "shown again after closing";
    EXPECT_EQ(window.currentTab(), QStringLiteral("Help")) << "the tab stays";
    window.close();
    EXPECT_EQ(foreground.depth(), 0);
}

TEST_F(SettingsWindowTest, APageThatGrowsWhileShownResizesTheWindowWithItsCornerKept)
{
    window.present(QStringLiteral("General"));
    // Settles the first layout before the height is read, so that only the restart row can count
    // as growth.
    QCoreApplication::sendPostedEvents();
    const QPoint topLeft = window.pos();
    const int before = window.contentArea()->height();
    QComboBox* language = nullptr;
    for (QComboBox* picker : window.findChildren<QComboBox*>()) {
        // The page may hold several pickers, so the accessible name tells which one is meant.
        if (picker->accessibleName() == QStringLiteral("Language"))
            language = picker;
    }
    ASSERT_NE(language, nullptr);
    language->setCurrentIndex(2); // another language than the running one: the restart row shows
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents();
    const QWidget* page = static_cast<QStackedWidget*>(window.contentArea())->currentWidget();
    EXPECT_GT(window.contentArea()->height(), before);
    // Growing is not enough: the area has to match the new hint exactly, with nothing cut off or
    // left over.
    EXPECT_EQ(window.contentArea()->size(), page->sizeHint());
    EXPECT_EQ(window.pos(), topLeft);
    window.close();
}

// The Dock's shown bar takes its side of the screen from the window, 6 points before the bar, whether
// or not the Dock reserves that band: the window moves off it and its content scrolls where the rest
// is too small. A bar on another screen or a hidden one takes nothing.
TEST_F(SettingsWindowTest, KeepsClearOfTheDocksShownBar)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const auto coordinates = ScreenCoordinates::ofPrimaryScreen();
    const struct {
        DockEdge edge;
        QRectF bar; // screen coordinates
    } cases[] = {
        {DockEdge::bottom, QRectF(100, 4, 400, screen.height() / 2.0)},
        {DockEdge::left, QRectF(4, 50, 60, 300)},
        {DockEdge::right, QRectF(screen.width() - 64, 50, 60, 300)},
    };
    std::optional<VisibleBar> shown;
    // The callback reads `shown` by reference, so it is set once and each case only changes the
    // variable before presenting.
    window.setDockBar([&] { return shown; });
    for (const auto& c : cases) {
        SCOPED_TRACE(rawName(c.edge).toStdString());
        shown = VisibleBar {c.bar, c.edge};
        window.present(QStringLiteral("Appearance"));
        QCoreApplication::sendPostedEvents();
        const QRect frame = window.frameGeometry();
        // Screen coordinates count upwards from the lower edge, Qt's downwards from the upper one.
        // On a screen 800 high with nothing reserved, the bottom bar reaches from 4 up to 404, so
        // its top is at 396 for Qt and the frame has to end by 390.
        const QRectF bar = coordinates.fromScreen(c.bar);
        // Without this, a window pushed off the screen would pass the checks on the bar's edge.
        EXPECT_TRUE(screen.contains(frame));
        switch (c.edge) {
        case DockEdge::bottom:
            // `QRect::bottom()` and `right()` name the last row and column inside the frame, hence
            // the + 1; the bar is a QRectF, whose edges are the true ones.
            EXPECT_LE(frame.bottom() + 1, bar.top() - 6);
            break;
        case DockEdge::left:
            EXPECT_GE(frame.left(), bar.right() + 6);
            break;
        case DockEdge::right:
            EXPECT_LE(frame.right() + 1, bar.left() - 6);
            break;
        }
        window.close();
    }
    // Beside a bar on no screen of the window's the window takes its whole screen, as without a bar.
    shown = VisibleBar {QRectF(-5000, 4, 400, 60), DockEdge::bottom};
    window.present(QStringLiteral("Appearance"));
    QCoreApplication::sendPostedEvents();
    const QSize beside = window.frameGeometry().size();
    window.close();
    // With no bar at all the size has to equal the one just measured beside the bar far off to the
    // left.
    shown.reset();
    window.present(QStringLiteral("Appearance"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window.frameGeometry().size(), beside);
    window.close();
}

TEST_F(SettingsWindowTest, EveryControlOfTheSettingsPagesHasAName)
{
    for (const char* tab : {"General", "Appearance", "Docks", "Backup"}) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(window.selectTab(QString::fromLatin1(tab)));
        const QWidget* page = static_cast<QStackedWidget*>(window.contentArea())->currentWidget();
        for (const QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
            // A button may be named by its own text; the controls checked below carry no such
            // label and need an accessible name.
            EXPECT_FALSE(button->accessibleName().isEmpty() && button->text().isEmpty())
                << button->metaObject()->className() << " " << button->toolTip().toStdString();
        }
        // The search goes through all levels, so a field inside a compound control, such as a spin
        // box's line edit, needs a name too.
        for (const QWidget* control : page->findChildren<QWidget*>()) {
            if (qobject_cast<const QComboBox*>(control) || qobject_cast<const QAbstractSlider*>(control)
                || qobject_cast<const QLineEdit*>(control)) {
                EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
            }
        }
    }
}

// On a screen too small for a tab's content (a 1080p monitor at twice the scale: 960 x 540 points),
// the window stays within the screen's available area and the content scrolls, every part of it in
// reach. Run on such a screen by the test "SettingsOnASmallScreen".
TEST_F(SettingsWindowTest, OnASmallScreenTheWindowFitsAndTheContentScrolls)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    if (available.height() >= 640)
        GTEST_SKIP() << "needs a screen less than 640 points high";
    window.present(std::nullopt);
    auto* scroller = window.findChild<QScrollArea*>();
    ASSERT_NE(scroller, nullptr);
    for (const char* tab : {"Widgets", "Help", "General", "Appearance", "Docks", "Backup"}) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(window.selectTab(QString::fromLatin1(tab)));
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(available.contains(window.frameGeometry()));
        const QSize content = window.contentArea()->size();
        const QSize shown = scroller->viewport()->size();
        // The content keeps its full size and the viewport shows part of it, so the range has to
        // be exactly the hidden rest: content 560 high in a viewport of 480 scrolls by 80. Less
        // would leave the end out of reach.
        EXPECT_EQ(scroller->verticalScrollBar()->maximum(), std::max(0, content.height() - shown.height()));
        EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), std::max(0, content.width() - shown.width()));
        // The range check above also holds at 0, so a tab that cannot fit is required to scroll:
        // 560 plus a tab bar of 40 is more than 540.
        if (content.height() + window.tabBar()->height() > available.height()) {
            EXPECT_GT(scroller->verticalScrollBar()->maximum(), 0);
        }
    }
    window.close();
}
