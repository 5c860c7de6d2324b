// The Dock under i3 (run through PELVANE_TEST_WM=i3 scripts/with-x11), which keeps every dock window in
// a bar of its own as wide as the screen, at the top or the bottom, reserves all of the window's
// height and reads no strut: a side Dock leaves the tiled windows the screen, and a bottom Dock costs
// them only its band, where the desktop's background shows beside the bar.

#include "dock/window/DockPanel.h"
#include "dock/window/DockWindowController.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Reply.h"
#include "support/Patience.h"
#include "support/SizedBar.h"
#include "x11/DockWindowOnX11.h"
#include "x11/ForeignWindow.h"
#include "x11/ServerWindows.h"
#include "x11/UserInput.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

constexpr uint32_t windowColor = 0x3366cc;
constexpr uint32_t wallpaperColor = 0x88aa44;

// The window of `window`'s that is a child of the root: the window manager's frame around it, or the
// window itself where nothing frames it.
xcb_window_t topLevel(xcb_window_t window)
{
    xcb_connection_t* c = X11Connection::shared()->connection();
    for (;;) {
        X11Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
}

// Whether `upper` lies above `lower` among the root's children.
bool isStackedAbove(xcb_window_t upper, xcb_window_t lower)
{
    xcb_connection_t* c = X11Connection::shared()->connection();
    X11Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, X11Connection::shared()->root()), nullptr));
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const QList<xcb_window_t> order(children, children + xcb_query_tree_children_length(tree.get()));
    const qsizetype up = order.indexOf(topLevel(upper));
    const qsizetype low = order.indexOf(topLevel(lower));
    return up >= 0 && low >= 0 && up > low;
}

QRgb screenPixel(QPoint at)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixel(0, 0)
        & 0xffffff;
}

// A wallpaper of one colour, as a program that sets the desktop's background announces it on the root
// window, taken away again at the end.
class Wallpaper {
public:
    explicit Wallpaper(uint32_t rgb)
    {
        X11Connection* x11 = X11Connection::shared();
        xcb_connection_t* c = x11->connection();
        const QSize size = QGuiApplication::primaryScreen()->geometry().size();
        m_pixmap = xcb_generate_id(c);
        xcb_create_pixmap(c, 24, m_pixmap, x11->root(), uint16_t(size.width()), uint16_t(size.height()));
        const xcb_gcontext_t gc = xcb_generate_id(c);
        xcb_create_gc(c, gc, m_pixmap, XCB_GC_FOREGROUND, &rgb);
        const xcb_rectangle_t whole {0, 0, uint16_t(size.width()), uint16_t(size.height())};
        xcb_poly_fill_rectangle(c, m_pixmap, gc, 1, &whole);
        xcb_free_gc(c, gc);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, x11->root(), x11->atom("_XROOTPMAP_ID"),
            XCB_ATOM_PIXMAP, 32, 1, &m_pixmap);
        xcb_flush(c);
    }
    ~Wallpaper()
    {
        X11Connection* x11 = X11Connection::shared();
        xcb_delete_property(x11->connection(), x11->root(), x11->atom("_XROOTPMAP_ID"));
        xcb_free_pixmap(x11->connection(), m_pixmap);
        xcb_flush(x11->connection());
    }

private:
    xcb_pixmap_t m_pixmap = XCB_PIXMAP_NONE;
};

} // namespace

class DockOnI3 : public DockWindowOnX11 {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        if (windowManagerName() != "i3")
            GTEST_SKIP() << "runs under i3: PELVANE_TEST_WM=i3";
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 800));
    }
};

// On the 1280 x 800 screen a left Dock floats over the tiled window's edge, which keeps the whole
// screen; moved to the bottom, the bar of 60 hangs 4 above the edge and i3 keeps the band up to 6
// above it, 70 in all, for it: the tiled window ends there. Beside the bar the band shows the
// wallpaper, above it the tiled window shows through the room of magnified icons. With auto-hide
// switched on while the pointer is over the tiled window, the bar hides and the band goes.
TEST_F(DockOnI3, ASideDockLeavesTheScreenAndABottomDockOnlyItsBand)
{
    const Wallpaper wallpaper(wallpaperColor);
    ForeignWindow tiled(QRect(100, 100, 600, 400), windowColor);
    ASSERT_TRUE(tiled.waitUntilMapped());
    const auto tiledFrame = [&] { return onScreen(topLevel(tiled.id())); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return tiledFrame() == QRect(0, 0, 1280, 800); }, x11TimeoutMs))
        << QDebug::toString(tiledFrame()).toStdString();

    DockSettings settings;
    settings.edge = DockEdge::left;
    auto model = makeModel({}, settings);
    ASSERT_TRUE(model->layout().settings.keepsWindowsClear);
    auto* bar = new SizedBar(QSize(60, 400));
    const auto dock = showDock(*model, bar);
    const auto panel = xcb_window_t(dock->panel().winId());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QRect frame = onScreen(panel);
            return frame.x() == 0 && frame.height() == 800;
        },
        x11TimeoutMs))
        << QDebug::toString(onScreen(panel)).toStdString();
    EXPECT_TRUE(isStackedAbove(panel, tiled.id()));
    {
        // Once i3 has tiled a window mapped after the Dock, it has taken the Dock in too: the two share
        // the whole screen, with no dock area.
        ForeignWindow second(QRect(200, 200, 300, 300), windowColor);
        ASSERT_TRUE(second.waitUntilMapped());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return onScreen(topLevel(second.id())) == QRect(640, 0, 640, 800); }, x11TimeoutMs))
            << QDebug::toString(onScreen(topLevel(second.id()))).toStdString();
        EXPECT_EQ(tiledFrame(), QRect(0, 0, 640, 800));
        EXPECT_TRUE(isStackedAbove(panel, second.id()));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return tiledFrame() == QRect(0, 0, 1280, 800); }, x11TimeoutMs))
        << QDebug::toString(tiledFrame()).toStdString();

    bar->resizeTo(QSize(400, 60));
    model->editLayout([](DockLayout& layout) { layout.settings.edge = DockEdge::bottom; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return tiledFrame() == QRect(0, 0, 1280, 730); }, x11TimeoutMs))
        << QDebug::toString(tiledFrame()).toStdString();
    ASSERT_EQ(dock->barFrameOnScreen(), QRectF(440, 4, 400, 60));
    EXPECT_TRUE(isStackedAbove(panel, tiled.id()));
    // Beside the bar: the wallpaper in the band, the tiled window above it, where the panel's room for
    // magnified icons lies.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return screenPixel({100, 780}) == wallpaperColor;
        },
        x11TimeoutMs))
        << std::hex << screenPixel({100, 780});
    EXPECT_EQ(screenPixel({100, 710}), windowColor) << std::hex << screenPixel({100, 710});
    EXPECT_EQ(screenPixel({420, 710}), windowColor) << std::hex << screenPixel({420, 710});

    putPointerAt({640, 300});
    model->editLayout([](DockLayout& layout) { layout.settings.autoHide = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dock->isRevealed(); }, x11TimeoutMs)) << "the bar stays";
    EXPECT_TRUE(QTest::qWaitFor([&] { return tiledFrame() == QRect(0, 0, 1280, 800); }, x11TimeoutMs))
        << QDebug::toString(tiledFrame()).toStdString();
}
