// The Dock on a real X server with a window manager (run through scripts/with-x11, with and without a
// compositing manager), the pointer moved only as a program, a remote desktop or a tablet moves it:
// absolute moves and warps, which no mouse makes and for which the server reports no raw motion.

#include "dock/bar/DockLabel.h"
#include "dock/bar/DockView.h"
#include "dock/bar/EntryView.h"
#include "dock/bar/IconTile.h"
#include "dock/window/DockPanel.h"
#include "dock/window/DockWindowController.h"
#include "model/DockModelFixture.h"
#include "platform/linux/X11CloseKeys.h"
#include "platform/linux/X11CurrentDesktop.h"
#include "widgets/host/WidgetHost.h"
#include "widgets/popout/WidgetPopoutController.h"
#include "x11/UserInput.h"
#include "x11/X11DockServices.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;
using namespace std::chrono_literals;

namespace {

constexpr int timeoutMs = 5000;

// A Dock with a pinned application and a weather widget, as the application makes it, with the
// widget popouts attached.
class PointerWithoutMouseOnX11 : public DockModelTest {
protected:
    X11DockServices ports;
    X11CloseKeys closeKeys;
    X11CurrentDesktop desktop;
    WidgetPopoutController popouts {{ports.screens, ports.mouse, ports.panelSystem, closeKeys, desktop}};
    const DockItem weather = widgetItem(WidgetKind::weather);
    DockItem app;
    std::unique_ptr<DockModel> model;
    DockView* view = nullptr;
    std::unique_ptr<DockWindowController> dock;
    QRect screen;

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        screen = QGuiApplication::primaryScreen()->geometry();
        warpTo(awayFromTheDock());
        WidgetPopoutController::setShared(&popouts);
        const QString entry = dir.filePath("Editor.desktop");
        writeBytes(entry, "[Desktop Entry]\nType=Application\nName=Editor\nExec=true\n");
        app = appItem(entry);
    }

    void TearDown() override
    {
        popouts.close();
        WidgetPopoutController::setShared(nullptr);
        EXPECT_TRUE(
            QTest::qWaitFor([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }, timeoutMs));
    }

    QPoint awayFromTheDock() const { return {screen.width() / 2, screen.height() / 3}; }

    void showDock(DockSettings settings = {})
    {
        model = makeModel({app, weather}, settings);
        view = new DockView(*model);
        dock = std::make_unique<DockWindowController>(ports.of(*model), view);
        view->setCompositing(dock->panel().isCompositing());
        QObject::connect(&dock->panel(), &DockPanel::compositingChanged, view, &DockView::setCompositing);
        DockWindowController* window = dock.get();
        popouts.setVisibleBar([window] { return window->visibleBar(); });
        popouts.setDockWindow(&dock->panel());
        dock->setIsBusyElsewhere([this] { return popouts.isPanelVisible(); });
        dock->setOnConceal([this] { popouts.close(); });
        dock->relayout(false);
        dock->panel().orderFront();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock->panel()));
        const bool wanted = qEnvironmentVariableIsSet("PELVANE_TEST_COMPOSITOR");
        ASSERT_TRUE(QTest::qWaitFor([&] { return dock->panel().isCompositing() == wanted; }, timeoutMs));
        // The panel takes the mouse where the bar is drawn, once it has been drawn.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dock->panel().paintedRegion().has_value(); }, timeoutMs));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto* host = dock->panel().findChild<WidgetHost*>();
                return !view->entryViews().isEmpty() && host && host->isVisible() && host->width() > 0
                    && dock->visibleBar().has_value();
            },
            timeoutMs));
    }

    QPoint centreOf(const QWidget& widget) const { return widget.mapToGlobal(widget.rect().center()); }
    QPoint onApp() const { return centreOf(*view->entryViews().at(0)); }
    QPoint onWeather() const
    {
        auto* host = dock->panel().findChild<WidgetHost*>();
        return host ? centreOf(*host) : QPoint();
    }
};

} // namespace

TEST_F(PointerWithoutMouseOnX11, AClickOnAWidgetTileRightAfterTheMoveOpensItsPopout)
{
    showDock();
    warpTo(onWeather());
    xdotool({"click", "1"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return popouts.isShowing(weather.id); }, timeoutMs));
}

TEST_F(PointerWithoutMouseOnX11, AWarpOntoATileAndAClickInOneGoActivateIt)
{
    showDock();
    warpAndClickAt(onApp());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return workspace.openedApplications == QStringList {app.kind.url}; }, timeoutMs))
        << workspace.openedApplications.join(' ').toStdString();
}

TEST_F(PointerWithoutMouseOnX11, TheIconUnderThePointerGrowsAndShowsItsName)
{
    showDock();
    warpTo(onApp());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return dock->isInteractive() && model->pointer().has_value(); }, timeoutMs));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const DockLabel* label = view->entryViews().at(0)->tile()->label();
            return label && label->title() == QLatin1String("Editor") && label->opacity() == 1;
        },
        timeoutMs));

    warpTo(awayFromTheDock());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !model->pointer().has_value(); }, timeoutMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->entryViews().at(0)->tile()->label(); }, timeoutMs));
}

TEST_F(PointerWithoutMouseOnX11, AnAutoHiddenDockComesOutAtTheEdgeAndHidesAfterTheDelayAwayFromIt)
{
    DockSettings settings;
    settings.autoHide = true;
    showDock(settings);
    const auto hidesAfterTheDelay = [&] {
        QElapsedTimer sinceLeaving;
        sinceLeaving.start();
        warpTo(awayFromTheDock());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dock->isRevealed(); }, timeoutMs));
        EXPECT_GE(sinceLeaving.elapsed(), std::chrono::milliseconds(DockWindowController::hideDelay).count());
        EXPECT_EQ(model->pointer(), std::nullopt);
    };

    // Over the bar and away from it: the bar hides.
    warpTo(onApp());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock->isInteractive(); }, timeoutMs));
    hidesAfterTheDelay();

    // Hidden, the bar leaves a strip along the screen edge: the last two rows of pixels, the points
    // within 2 of the edge.
    const auto strip = ports.edgeTrigger.shownPixels();
    ASSERT_TRUE(strip.has_value());
    EXPECT_EQ(strip->top(), screen.height() - 2);
    EXPECT_TRUE(strip->contains(QPoint(onApp().x(), screen.height() - 1)));

    // At the bottom edge below the bar it comes out, and away from the edge it hides again.
    const QPoint atTheEdge(onApp().x(), screen.height() - 1);
    warpTo(atTheEdge);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock->isRevealed(); }, timeoutMs));
    hidesAfterTheDelay();

    // At the edge again and up onto the bar, it stays.
    warpTo(atTheEdge);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock->isRevealed(); }, timeoutMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dock->panel().isAnimating(); }, timeoutMs));
    warpTo(onApp());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->pointer().has_value(); }, timeoutMs));
    EXPECT_FALSE(dock->isHidePending());
    EXPECT_TRUE(dock->isRevealed());
}
