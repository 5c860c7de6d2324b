// Popouts of different heights opened in turn from a real Dock on a real X server, as a user clicks
// one tile after another and closes each with Escape: each one lands exactly above its tile, stays
// there, and leaves nothing on the screen once it closes. Run without a compositing manager; under
// xcompmgr -c (scripts/with-x11 --compositor=xcompmgr-shadows) and picom --shadow
// (--compositor=picom-shadows) it is run by hand: there the Dock's window is now and then still shaded
// along its top edge once shown, until the first popout opened over it closes.

#include "core/popout/PopoutPlacement.h"
#include "dock/bar/DockView.h"
#include "dock/window/DockPanel.h"
#include "dock/window/DockWindowController.h"
#include "model/DockModelFixture.h"
#include "platform/ScreenCoordinates.h"
#include "platform/linux/X11CloseKeys.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11CurrentDesktop.h"
#include "platform/linux/X11Reply.h"
#include "support/Patience.h"
#include "support/Snapshot.h"
#include "widgets/host/WidgetHost.h"
#include "widgets/popout/PopoutPanel.h"
#include "widgets/popout/PopoutRoot.h"
#include "widgets/popout/WidgetPopoutController.h"
#include "x11/DockWithPopouts.h"
#include "x11/ScreenShots.h"
#include "x11/UserInput.h"
#include "x11/X11DockServices.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

constexpr int timeoutMs = patienceMs;

// Where the server shows the window, on the root, in device pixels; none while it is not viewable.
std::optional<QRect> shownAt(xcb_window_t window)
{
    xcb_connection_t* c = X11Connection::shared()->connection();
    X11Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    X11Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    X11Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, X11Connection::shared()->root(), 0, 0), nullptr));
    if (!geometry || !origin)
        return std::nullopt;
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

std::string text(const std::optional<QRect>& rect)
{
    return rect ? QDebug::toString(*rect).toStdString() : std::string("nowhere (not viewable)");
}

QRect devicePixels(const QRect& rect, qreal ratio)
{
    return QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toRect();
}

class PopoutsInTurnOnX11 : public DockModelTest {
protected:
    X11DockServices ports;
    X11CloseKeys closeKeys;
    X11CurrentDesktop desktop;
    WidgetPopoutController popouts {{ports.screens, ports.mouse, ports.panelSystem, closeKeys, desktop}};
    // Three popouts of different heights.
    const QList<DockItem> tiles {widgetItem(WidgetKind::battery), widgetItem(WidgetKind::weather),
        widgetItem(WidgetKind::systemActivity)};
    std::unique_ptr<DockModel> model;
    std::unique_ptr<DockWindowController> dock;

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        if (qEnvironmentVariableIsSet("PELVANE_TEST_COMPOSITOR")) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return ports.panelSystem.isCompositing(); }, timeoutMs));
        }
        WidgetPopoutController::setShared(&popouts);
        DockSettings settings;
        settings.autoHide = false;
        settings.magnifies = false;
        settings.keepsWindowsClear = false;
        model = makeModel(tiles, settings);
        dock = showDockWithPopouts(ports, *model, popouts);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock->panel()));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto hosts = dock->panel().findChildren<WidgetHost*>();
                return dock->visibleBar() && hosts.size() == tiles.size()
                    && std::all_of(hosts.cbegin(), hosts.cend(),
                        [](const WidgetHost* host) { return host->isVisible() && host->width() > 0; });
            },
            timeoutMs));
    }

    void TearDown() override
    {
        popouts.close();
        WidgetPopoutController::setShared(nullptr);
    }

    // The middle of the tile of `item` on screen.
    QPoint middleOf(const DockItem& item) const
    {
        const auto anchor = popouts.anchorRect(item.id);
        EXPECT_TRUE(anchor);
        return ScreenCoordinates::ofPrimaryScreen().fromScreen(anchor.value_or(QRectF())).center().toPoint();
    }

    // Where the popout of the open item belongs, as the placement rule puts it beside the bar.
    QRect placeOf(const DockItem& item) const
    {
        const auto bar = dock->visibleBar();
        const auto anchor = popouts.anchorRect(item.id);
        EXPECT_TRUE(bar && anchor);
        if (!bar || !anchor)
            return {};
        const QList<ScreenInfo> all = ports.screens.screens();
        const QRectF area(all[0].frame.x(), all[0].frame.y(), all[0].frame.width(),
            all[0].visibleFrame.y() + all[0].visibleFrame.height() - all[0].frame.y());
        const QRectF frame
            = PopoutPlacement::frame(popouts.root()->sizeHint(), *anchor, bar->frame, bar->edge, area, 8, 8);
        return ScreenCoordinates::ofPrimaryScreen().fromScreen(frame).toRect();
    }
};

} // namespace

TEST_F(PopoutsInTurnOnX11, EachOpensAboveItsTileAndLeavesNothingBehind)
{
    const qreal ratio = dock->panel().devicePixelRatio();
    // Everything above the bar, where the popouts open; the bar itself changes as it is hovered.
    const QRect bar = ScreenCoordinates::ofPrimaryScreen().fromScreen(dock->visibleBar()->frame).toRect();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect above = devicePixels(QRect(screen.topLeft(), QPoint(screen.right(), bar.top() - 1)), ratio);
    // Away from every tile, so that no help text shows over the area looked at.
    const QPoint away(screen.center().x(), screen.top() + 4);
    moveTo(away);
    const QImage bare = settledShot(above);
    const xcb_window_t popout = xcb_window_t(popouts.panel().winId());

    QSet<int> heights;
    constexpr int rounds = 8;
    for (int round = 0; round < rounds; ++round) {
        for (const DockItem& tile : tiles) {
            SCOPED_TRACE(
                QStringLiteral("round %1, %2").arg(round).arg(rawName(tile.kind.widgetKind)).toStdString());
            const QPoint onTile = middleOf(tile);
            moveTo(onTile);
            ASSERT_TRUE(QTest::qWaitFor([&] { return dock->isInteractive(); }, timeoutMs));
            clickAt(onTile);
            ASSERT_TRUE(QTest::qWaitFor([&] { return popouts.isShowing(tile.id); }, timeoutMs));
            moveTo(away);
            // Where it belongs for its size of the moment: the program's frame and the server's agree.
            QRect expected;
            QRect given;
            std::optional<QRect> shown;
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    expected = devicePixels(placeOf(tile), ratio);
                    given = devicePixels(popouts.panel().geometry(), ratio);
                    return given == expected && (shown = shownAt(popout)) == expected;
                },
                timeoutMs))
                << "given " << text(given) << ", shown at " << text(shown) << ", not above its tile at "
                << text(expected);
            // Drawn there, and still there once everything the map set off has been drawn.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return screenShot().copy(expected) != bare.copy(expected); }, timeoutMs))
                << "nothing drawn where it belongs";
            const QImage open = settledShot(above);
            // A popout whose content grows or shrinks once shown (the battery's does, a moment after
            // it opens) is placed anew for its new size: it stays above its tile.
            QRect settled;
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    settled = devicePixels(placeOf(tile), ratio);
                    return (shown = shownAt(popout)) == settled;
                },
                timeoutMs))
                << "moved to " << text(shown) << ", not above its tile at " << text(settled);
            heights.insert(settled.height());
            if (HasFailure())
                saveSnapshot(open, QStringLiteral("misplaced-%1").arg(round));

            xdotool({"key", "Escape"});
            ASSERT_TRUE(QTest::qWaitFor([&] { return !popouts.isPanelVisible(); }, timeoutMs));
            QImage now;
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return (now = screenShot()).copy(above) == bare.copy(above); }, timeoutMs))
                << "something stayed on the screen after the popout closed";
            if (HasFailure()) {
                saveSnapshot(bare, QStringLiteral("bare"));
                saveSnapshot(now, QStringLiteral("left-behind-%1").arg(round));
                return;
            }
        }
    }
    EXPECT_EQ(heights.size(), tiles.size()) << "the popouts are of different heights";
}
