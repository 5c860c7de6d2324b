// Help texts on a real Dock on an X server with a window manager (run through scripts/with-x11): the
// Dock's panel and its popouts are never the active window, yet resting the pointer on a tile or a
// popout's button shows its help text, which goes when the pointer leaves and takes no keyboard.

#include "dock/bar/DockView.h"
#include "dock/window/DockPanel.h"
#include "dock/window/DockWindowController.h"
#include "model/DockModelFixture.h"
#include "platform/linux/X11CloseKeys.h"
#include "platform/linux/X11CurrentDesktop.h"
#include "support/Patience.h"
#include "support/Snapshot.h"
#include "support/X11ActiveWindow.h"
#include "widgets/host/WidgetHost.h"
#include "widgets/host/WidgetView.h"
#include "widgets/popout/PopoutPanel.h"
#include "widgets/popout/WidgetPopoutController.h"
#include "x11/DockWithPopouts.h"
#include "x11/ForeignWindow.h"
#include "x11/UserInput.h"
#include "x11/X11DockServices.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

constexpr int timeoutMs = patienceMs;

// A Dock with an AirDrop tile and a hydration tile, in front of another application's active window,
// with the popout controller the application has.
class HelpTextOnX11 : public DockModelTest {
protected:
    X11DockServices ports;
    X11CloseKeys closeKeys;
    X11CurrentDesktop desktop;
    WidgetPopoutController popouts {{ports.screens, ports.mouse, ports.panelSystem, closeKeys, desktop}};
    const DockItem airDrop = widgetItem(WidgetKind::airDrop);
    const DockItem hydration = widgetItem(WidgetKind::hydration);
    std::unique_ptr<ForeignWindow> foreign;
    std::unique_ptr<DockModel> model;
    std::unique_ptr<DockWindowController> dock;

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        moveTo(QPoint(screen.width() / 2, 10));
        foreign = std::make_unique<ForeignWindow>(QRect(0, 0, screen.width(), screen.height() / 2));
        ASSERT_TRUE(foreign->waitUntilMapped());
        foreign->activate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return activeWindow() == foreign->id(); }, timeoutMs));

        WidgetPopoutController::setShared(&popouts);
        model = makeModel({airDrop, hydration});
        dock = showDockWithPopouts(ports, *model, popouts);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock->panel()));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto hosts = dock->panel().findChildren<WidgetHost*>();
                return dock->visibleBar() && hosts.size() == 2
                    && std::all_of(hosts.begin(), hosts.end(), [](WidgetHost* h) { return h->width() > 0; });
            },
            timeoutMs));
    }

    void TearDown() override
    {
        popouts.close();
        WidgetPopoutController::setShared(nullptr);
        EXPECT_TRUE(
            QTest::qWaitFor([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }, timeoutMs));
    }

    QWidget* tile(const DockItem& item) const
    {
        for (WidgetHost* host : dock->panel().findChildren<WidgetHost*>())
            if (host->view() && host->view()->context().item.id == item.id)
                return host;
        return nullptr;
    }

    // Rests the pointer on `view` (once the Dock takes the pointer) and waits for the help text.
    void restOn(const QWidget* view)
    {
        const QPoint centre = view->mapToGlobal(view->rect().center());
        moveTo(centre + QPoint(-6, 0));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dock->isInteractive(); }, timeoutMs));
        moveTo(centre);
    }

    static bool showsHelp(const QString& text) { return QToolTip::isVisible() && QToolTip::text() == text; }

    // The help text's own window, once the X server shows it; with PELVANE_SNAPSHOT_DIR set, the
    // screen is kept as `name`.
    static void expectTipWindowShown(const QString& name)
    {
        QWidget* tip = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->windowType() == Qt::ToolTip && window->isVisible() && window->inherits("QLabel"))
                tip = window;
        ASSERT_TRUE(tip) << "no tooltip window";
        EXPECT_TRUE(QTest::qWaitForWindowExposed(tip));
        tip->repaint();
        saveSnapshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), name);
    }
};

} // namespace

TEST_F(HelpTextOnX11, ATilesHelpShowsOnHoverAndGoesWhenThePointerLeaves)
{
    const QString unavailable = QStringLiteral("AirDrop is not available on this computer");
    QWidget* airDropTile = tile(airDrop);
    ASSERT_TRUE(airDropTile);
    restOn(airDropTile);
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsHelp(unavailable); }, timeoutMs))
        << "no help text; showing: " << QToolTip::text().toStdString();
    expectTipWindowShown(QStringLiteral("help-on-bar"));
    // The help text takes neither the activation nor the keyboard from the application in front.
    EXPECT_EQ(activeWindow(), foreign->id());
    EXPECT_EQ(QApplication::focusWidget(), nullptr);

    moveTo(QPoint(airDropTile->mapToGlobal(QPoint(0, 0)).x(), 100));
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, timeoutMs)) << "the help text stayed";
}

TEST_F(HelpTextOnX11, APopoutButtonsHelpShowsAndAPressTakesItAway)
{
    auto* hydrationTile = static_cast<WidgetHost*>(tile(hydration));
    ASSERT_TRUE(hydrationTile);
    restOn(hydrationTile);
    // A click on the tile adds a glass; its popout opens as from the tile's menu.
    popouts.show(hydrationTile->view()->context());
    ASSERT_TRUE(QTest::qWaitFor([&] { return popouts.isShowing(hydration.id); }, timeoutMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popouts.panel()));

    QWidget* add = nullptr;
    for (QWidget* child : popouts.panel().findChildren<QWidget*>())
        if (child->toolTip() == QLatin1String("Add a Glass") && child->isVisible())
            add = child;
    ASSERT_TRUE(add);
    ASSERT_TRUE(QTest::qWaitFor([&] { return add->width() > 0; }, timeoutMs));
    const QPoint onAdd = add->mapToGlobal(add->rect().center());
    moveTo(onAdd + QPoint(0, -4));
    moveTo(onAdd);
    ASSERT_TRUE(QTest::qWaitFor([] { return showsHelp(QStringLiteral("Add a Glass")); }, timeoutMs))
        << "no help text; showing: " << QToolTip::text().toStdString();
    expectTipWindowShown(QStringLiteral("help-in-popout"));
    EXPECT_EQ(activeWindow(), foreign->id());

    pressButton(true);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, timeoutMs)) << "a press left it shown";
    pressButton(false);
}
