#include "platform/ScreenCoordinates.h"

#include <gtest/gtest.h>

using namespace pelvane;

namespace {

std::string describe(const QRectF& r)
{
    return "(" + std::to_string(r.x()) + ", " + std::to_string(r.y()) + ", " + std::to_string(r.width())
        + ", " + std::to_string(r.height()) + ")";
}

} // namespace

// Qt's y grows downward from the top of the virtual desktop; screen coordinates grow upward from the
// bottom-left corner of the primary screen, which need not be at Qt's origin.
TEST(ScreenCoordinates, TurnsQtRectanglesIntoScreenRectanglesAndBack)
{
    const QRectF fullHd(0, 0, 1920, 1080);
    const QRectF primaryRightOfAnother(1280, 200, 2560, 1440); // a 1280-wide screen at Qt x 0 on its left
    const struct {
        const char* what;
        QRectF primary;
        QRectF qt;
        QRectF screen;
    } cases[] = {
        {"the primary screen itself", fullHd, fullHd, QRectF(0, 0, 1920, 1080)},
        {"a 40-high strip along its bottom", fullHd, QRectF(0, 1040, 1920, 40), QRectF(0, 0, 1920, 40)},
        {"a 25-high menu bar along its top", fullHd, QRectF(0, 0, 1920, 25), QRectF(0, 1055, 1920, 25)},
        {"a screen above the primary", fullHd, QRectF(0, -900, 1600, 900), QRectF(0, 1080, 1600, 900)},
        {"a screen below the primary", fullHd, QRectF(320, 1080, 1280, 1024), QRectF(320, -1024, 1280, 1024)},
        {"the primary away from Qt's origin", primaryRightOfAnother, primaryRightOfAnother,
            QRectF(0, 0, 2560, 1440)},
        {"the screen left of that primary", primaryRightOfAnother, QRectF(0, 0, 1280, 1024),
            QRectF(-1280, 616, 1280, 1024)},
        {"a fractional panel", fullHd, QRectF(10.5, 900.25, 100.5, 179.75), QRectF(10.5, 0, 100.5, 179.75)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenCoordinates coordinates(c.primary);
        EXPECT_EQ(coordinates.toScreen(c.qt), c.screen) << describe(coordinates.toScreen(c.qt));
        EXPECT_EQ(coordinates.fromScreen(c.screen), c.qt) << describe(coordinates.fromScreen(c.screen));
    }
}

TEST(ScreenCoordinates, PointsFollowTheCornersOfRectangles)
{
    const ScreenCoordinates coordinates(QRectF(0, 0, 1920, 1080));
    const struct {
        QPointF qt;
        QPointF screen;
    } cases[] = {
        {{0, 0}, {0, 1080}}, // top-left corner of the primary screen
        {{0, 1080}, {0, 0}}, // its bottom-left corner, the screen origin
        {{960, 1079}, {960, 1}}, // the lowest pixel row
        {{-5, 1200}, {-5, -120}}, // below and left of the primary
        {{12.5, 0.25}, {12.5, 1079.75}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(coordinates.toScreen(c.qt), c.screen);
        EXPECT_EQ(coordinates.fromScreen(c.screen), c.qt);
    }
    // A point on a rectangle's edge stays on that edge.
    const QRectF qtBar(100, 1000, 400, 60);
    const QRectF screenBar = coordinates.toScreen(qtBar);
    EXPECT_EQ(coordinates.toScreen(qtBar.bottomLeft()), screenBar.topLeft());
    EXPECT_EQ(coordinates.toScreen(qtBar.topRight()), screenBar.bottomRight());
}

// A window's content counts from its top-left corner downward, its frame from the screen's bottom
// upward: the bar reported in content coordinates lands where the window shows it.
TEST(ScreenCoordinates, TurnsContentRectanglesIntoScreenRectanglesAndBack)
{
    const struct {
        const char* what;
        QRectF window;
        QRectF content;
        QRectF screen;
    } cases[] = {
        {"a bar 4 above the bottom of a bottom panel", QRectF(0, 0, 1920, 150), QRectF(760, 86, 400, 60),
            QRectF(760, 4, 400, 60)},
        {"a bar 4 from the left of a left panel", QRectF(0, 25, 150, 1055), QRectF(4, 327, 60, 400),
            QRectF(4, 353, 60, 400)},
        {"a panel moved 24 down through the edge", QRectF(0, -24, 1920, 150), QRectF(760, 86, 400, 60),
            QRectF(760, -20, 400, 60)},
        {"a panel on a screen left of the primary", QRectF(-1280, 616, 150, 1024), QRectF(0, 0, 150, 1024),
            QRectF(-1280, 616, 150, 1024)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ScreenCoordinates::contentToScreen(c.content, c.window), c.screen)
            << describe(ScreenCoordinates::contentToScreen(c.content, c.window));
        EXPECT_EQ(ScreenCoordinates::screenToContent(c.screen, c.window), c.content);
        EXPECT_EQ(ScreenCoordinates::screenToContent(c.screen.bottomLeft(), c.window), c.content.topLeft());
    }
}
