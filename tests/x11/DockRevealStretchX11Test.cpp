// Where the hidden bar comes back, on a real X server with a window manager (scripts/with-x11), at the
// scale the test program runs at (QT_SCALE_FACTOR): within 2 points of the screen edge, along a stretch
// that runs 80 points beyond each end of the bar, at every edge. The pointer is put on each pixel by
// an absolute move, as a program or a tablet puts it.

#include "dock/bar/DockView.h"
#include "dock/window/DockPanel.h"
#include "dock/window/DockWindowController.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11EdgeTrigger.h"
#include "platform/linux/X11Reply.h"
#include "support/Patience.h"
#include "support/SizedBar.h"
#include "x11/DockWindowOnX11.h"
#include "x11/UserInput.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

constexpr int timeoutMs = patienceMs;

// A position in points along or across the screen, as the device pixel the pointer lands on there.
int pixelOf(double points, double ratio)
{
    return int(std::lround(points * ratio));
}

// With the bar hidden and the pointer away: the strip the server reports the pointer on holds `pixel`
// exactly when it should bring the bar out, and the pointer put there then does bring it out, or
// leaves it hidden.
void expectRevealsAt(
    const X11EdgeTrigger& trigger, const DockWindowController& controller, QPoint pixel, bool reveals)
{
    const auto strip = trigger.shownPixels();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->contains(pixel), reveals) << QDebug::toString(*strip).toStdString();

    putPointerAt(pixel);
    if (reveals) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return controller.isRevealed(); }, timeoutMs));
    } else {
        // The crossing, had the server reported one, came in before the pointer's new place.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_FALSE(controller.isRevealed());
    }
}

} // namespace

TEST_F(DockWindowOnX11, TheHiddenBarComesBackAlongEightyPointsBeyondEachEndAndWithinTwoOfTheEdge)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    const QScreen* primary = QGuiApplication::primaryScreen();
    const double ratio = primary->devicePixelRatio();
    // In points, Qt's global coordinates.
    const QRect screen = primary->geometry();
    // The pixel columns and rows of the screen.
    const int pixelsWide = pixelOf(screen.width(), ratio);
    const int pixelsHigh = pixelOf(screen.height(), ratio);

    const struct {
        DockEdge edge;
        QSize bar;
    } docks[] = {
        {DockEdge::bottom, {240, 50}},
        {DockEdge::left, {50, 160}},
        {DockEdge::right, {50, 160}},
    };
    for (const auto& d : docks) {
        SCOPED_TRACE(rawName(d.edge).toStdString());
        const QPoint away = screen.center() * ratio;
        putPointerAt(away);

        DockSettings settings;
        settings.edge = d.edge;
        settings.autoHide = true;
        auto model = makeModel({}, settings);
        auto* bar = new SizedBar(d.bar);
        const auto dock = showDock(*model, bar);
        DockWindowController& controller = *dock;
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible() && bar->size() == d.bar; }, timeoutMs));
        // The bar as the user sees it while it is shown, in points.
        const QRectF shown(bar->mapToGlobal(QPoint(0, 0)), QSizeF(bar->size()));
        ASSERT_TRUE(screen.contains(shown.toRect())) << QDebug::toString(shown).toStdString();

        // The edge's last pixel line, the first one more than 2 points away from the edge, and the
        // line 3 points away from it (pixels, across the edge); and the bar's ends (points, along it).
        int edgeLine = 0;
        int within = 0;
        int threeAway = 0;
        double start = 0;
        double end = 0;
        switch (d.edge) {
        case DockEdge::bottom:
            edgeLine = pixelsHigh - 1;
            within = pixelOf(screen.height() - 2, ratio);
            threeAway = pixelOf(screen.height() - 3, ratio);
            start = shown.left();
            end = shown.right();
            break;
        case DockEdge::left:
            edgeLine = 0;
            within = pixelOf(2, ratio);
            threeAway = pixelOf(3, ratio);
            start = shown.top();
            end = shown.bottom();
            break;
        case DockEdge::right:
            edgeLine = pixelsWide - 1;
            within = pixelOf(screen.width() - 2, ratio);
            threeAway = pixelOf(screen.width() - 3, ratio);
            start = shown.top();
            end = shown.bottom();
            break;
        }
        const auto pixelAt = [&](double along, int across) {
            const int a = pixelOf(along, ratio);
            return d.edge == DockEdge::bottom ? QPoint(a, across) : QPoint(across, a);
        };
        const double middle = (start + end) / 2;
        const struct {
            const char* where;
            QPoint pixel;
            bool reveals;
        } probes[] = {
            {"81 points before the bar's start, at the edge", pixelAt(start - 81, edgeLine), false},
            {"81 points beyond the bar's end, at the edge", pixelAt(end + 81, edgeLine), false},
            {"3 points from the edge, mid-bar", pixelAt(middle, threeAway), false},
            {"80 points beyond the bar's end, 3 points from the edge", pixelAt(end + 80, threeAway), false},
            {"80 points before the bar's start, at the edge", pixelAt(start - 80, edgeLine), true},
            {"80 points beyond the bar's end, at the edge", pixelAt(end + 80, edgeLine), true},
            {"80 points before the bar's start, 2 points from the edge", pixelAt(start - 80, within), true},
            {"mid-bar, 2 points from the edge", pixelAt(middle, within), true},
            {"mid-bar, at the edge", pixelAt(middle, edgeLine), true},
        };
        for (const auto& p : probes) {
            SCOPED_TRACE(p.where);
            SCOPED_TRACE(QDebug::toString(p.pixel).toStdString());
            putPointerAt(away);
            controller.setRevealed(false);
            controller.relayout(false);
            ASSERT_NO_FATAL_FAILURE(expectRevealsAt(ports.edgeTrigger, controller, p.pixel, p.reveals));
        }
    }
}

// With real icons the bar grows along the edge while the pointer magnifies them, and is back at its
// resting length once the pointer has left: the hidden bar's stretch runs 80 points beyond the ends
// of the bar at rest.
TEST_F(DockWindowOnX11, TheStretchRunsFromTheBarAtRestAfterThePointerMagnifiedIt)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    const QScreen* primary = QGuiApplication::primaryScreen();
    const double ratio = primary->devicePixelRatio();
    const QRect screen = primary->geometry();
    const QPoint away = screen.center() * ratio;
    putPointerAt(away);

    DockSettings settings;
    settings.autoHide = true;
    QList<DockItem> items;
    for (const char* name : {"Files", "Editor", "Terminal", "Mail"}) {
        const QString entry = dir.filePath(QString::fromLatin1(name) + ".desktop");
        writeBytes(entry, "[Desktop Entry]\nType=Application\nName=" + QByteArray(name) + "\nExec=true\n");
        items.append(appItem(entry));
    }
    auto model = makeModel(items, settings);
    auto* view = new DockView(*model);
    const auto dock = showDock(*model, view);
    DockWindowController& controller = *dock;
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible() && view->width() > 0; }, timeoutMs));
    const auto atRest = [&] { return QRectF(view->mapToGlobal(QPoint(0, 0)), QSizeF(view->size())); };
    const QRectF rest = atRest();

    // Over the icons the bar grows beyond its resting ends.
    putPointerAt(QPointF(rest.center().x(), rest.bottom() - 20).toPoint() * ratio);
    ASSERT_TRUE(QTest::qWaitFor([&] { return atRest().width() > rest.width() + 20; }, timeoutMs));
    putPointerAt(away);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.isRevealed(); }, timeoutMs));
    // Hidden, the window lies beyond the edge by the hidden offset, or where a window manager that keeps
    // it on the screen left it: what counts is the bar's run along the edge.
    const auto along = [](const QRectF& bar) { return std::pair {bar.left(), bar.width()}; };
    ASSERT_TRUE(QTest::qWaitFor([&] { return along(atRest()) == along(rest); }, timeoutMs))
        << "the bar at " << QDebug::toString(atRest()).toStdString() << ", at rest it was at "
        << QDebug::toString(rest).toStdString() << "; the window at "
        << QDebug::toString(controller.panel().geometry()).toStdString();

    const int edgeLine = pixelOf(screen.height(), ratio) - 1;
    const struct {
        double along;
        bool reveals;
    } probes[] = {
        {rest.left() - 81, false},
        {rest.right() + 81, false},
        {rest.left() - 80, true},
        {rest.right() + 80, true},
    };
    for (const auto& p : probes) {
        const QPoint pixel(pixelOf(p.along, ratio), edgeLine);
        SCOPED_TRACE(QDebug::toString(pixel).toStdString());
        putPointerAt(away);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.isRevealed(); }, timeoutMs));
        ASSERT_NO_FATAL_FAILURE(expectRevealsAt(ports.edgeTrigger, controller, pixel, p.reveals));
    }
}
