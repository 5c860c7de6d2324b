/*
 * Drives the resize grip, and the separator and handle that carry one, with hand-made pointer
 * events. A fake model supplies the size at the press and records each size the grip asks for, so
 * a drag can be checked without a real bar. Events are delivered synchronously, which lets every
 * check follow its event directly. The drawing tests render the widgets and compare pixels and
 * rectangles with sizes derived from the bar's thickness.
 */
#include "dock/bar/ResizeGrip.h"

#include "dock/bar/DockResizeHandle.h"
#include "dock/bar/DockSeparator.h"
#include "dock/profiles/ProfileColorLook.h"
#include "support/Snapshot.h"
#include "widgets/kit/SystemColors.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <memory>

namespace pelvane {
namespace {

// A stand-in for the Dock model: the size the bar shows and every size the grip asks for.
struct FakeModel {
    // Held apart from the other fields so that a test can destroy it alone and leave the two
    // functions of the target callable.
    std::unique_ptr<QObject> object = std::make_unique<QObject>();
    qreal visible = 40;
    QList<qreal> requested;

    // Both functions capture this, so the model has to outlive every use of the target; the tests
    // declare it before the widgets.
    DockResizeTarget target()
    {
        return {object.get(), [this] { return visible; }, [this](qreal size) { requested << size; }};
    }
};

void mouse(QWidget& widget, QEvent::Type type, QPointF local, Qt::MouseButton button = Qt::LeftButton)
{
    // Qt reports the buttons still held after the event, so a release carries none while a press
    // or move carries the button.
    const Qt::MouseButtons buttons
        = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, local, widget.mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

void enter(QWidget& widget)
{
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), widget.mapToGlobal(QPointF(1, 1)));
    QCoreApplication::sendEvent(&widget, &event);
}

void leave(QWidget& widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(&widget, &event);
}

// Every drag starts from size 40. With the bar at the bottom, moving up by 10 gives 40 + 10 = 50
// and moving down gives 30; at the left or right edge only the horizontal part counts. Movement
// along the edge asks for 40 again.
TEST(ResizeGrip, DragAwayFromTheEdgeGrowsTheIcons)
{
    const struct {
        DockEdge edge;
        QPointF move;
        qreal size;
    } cases[] = {
        {DockEdge::bottom, {0, -10}, 50},
        {DockEdge::bottom, {0, 10}, 30},
        {DockEdge::bottom, {25, 0}, 40},
        {DockEdge::left, {10, 0}, 50},
        {DockEdge::left, {-10, 3}, 30},
        {DockEdge::right, {-10, 0}, 50},
        {DockEdge::right, {10, 0}, 30},
        {DockEdge::right, {0, -40}, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(rawName(c.edge).toStdString() + " " + std::to_string(c.move.x()) + ","
            + std::to_string(c.move.y()));
        FakeModel model;
        QWidget content;
        content.resize(20, 40);
        ResizeGrip grip(&content);
        grip.setEdge(c.edge);
        grip.setTarget(model.target());
        const QPointF press(10, 20);
        mouse(grip, QEvent::MouseButtonPress, press);
        // The model shrank the bar meanwhile; steps still count from the size at the press.
        model.visible = 99;
        mouse(grip, QEvent::MouseMove, press + c.move);
        // Back at the press point the size must be 40 again. Adding each step to the size shown
        // would start from 99 instead.
        mouse(grip, QEvent::MouseMove, press);
        ASSERT_EQ(model.requested.size(), 2);
        EXPECT_DOUBLE_EQ(model.requested[0], c.size);
        EXPECT_DOUBLE_EQ(model.requested[1], 40);
    }
}

TEST(ResizeGrip, CursorMatchesTheEdge)
{
    QWidget content;
    ResizeGrip grip(&content);
    // No edge has been set yet, so this also fixes the default: the grip starts out as one for a
    // horizontal bar.
    EXPECT_EQ(grip.cursor().shape(), Qt::SizeVerCursor);
    grip.setEdge(DockEdge::left);
    EXPECT_EQ(grip.cursor().shape(), Qt::SizeHorCursor);
    grip.setEdge(DockEdge::right);
    EXPECT_EQ(grip.cursor().shape(), Qt::SizeHorCursor);
}

TEST(ResizeGrip, StaysActiveWhileDraggingOutside)
{
    FakeModel model;
    QWidget content;
    content.resize(20, 40);
    ResizeGrip grip(&content);
    // The grip covers its parent from the moment it is made, without a layout or a resize.
    EXPECT_EQ(grip.geometry(), content.rect());
    grip.setTarget(model.target());
    QList<bool> reports;
    QObject::connect(&grip, &ResizeGrip::activeChanged, [&](bool active) { reports << active; });

    enter(grip);
    leave(grip);
    EXPECT_EQ(reports, (QList<bool> {true, false}));

    // Release over the grip: still hovered, still active.
    reports.clear();
    enter(grip);
    mouse(grip, QEvent::MouseButtonPress, {5, 5});
    EXPECT_TRUE(grip.isDragging());
    // The pointer never left, so the end of the drag alone must not report the grip as inactive.
    mouse(grip, QEvent::MouseButtonRelease, {6, 6});
    EXPECT_FALSE(grip.isDragging());
    EXPECT_EQ(reports.last(), true);

    // Leaving during a drag changes nothing until the release outside.
    reports.clear();
    mouse(grip, QEvent::MouseButtonPress, {5, 5});
    leave(grip);
    // A press on a grip that is already active may report nothing or true again; both are fine,
    // but false would mean that leaving ended the drag.
    EXPECT_TRUE(reports.isEmpty() || reports.last());
    mouse(grip, QEvent::MouseMove, {5, -30});
    mouse(grip, QEvent::MouseButtonRelease, {5, -30});
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_EQ(reports.last(), false);
    // The leave came during the drag and was not reported then, but it has to be remembered: the
    // release relies on it to turn the grip inactive.
    EXPECT_FALSE(grip.isHovered());
}

TEST(ResizeGrip, IgnoresThePointerOnceTheModelIsGone)
{
    FakeModel model;
    QWidget content;
    content.resize(20, 40);
    ResizeGrip grip(&content);
    grip.setTarget(model.target());
    // The size functions still work after this, so the grip can only learn from the object's end
    // that it must stop.
    model.object.reset();
    mouse(grip, QEvent::MouseButtonPress, {5, 5});
    EXPECT_FALSE(grip.isDragging());
    mouse(grip, QEvent::MouseMove, {5, -20});
    EXPECT_TRUE(model.requested.isEmpty());
}

TEST(ResizeGrip, SecondaryClicksPassThrough)
{
    FakeModel model;
    QWidget content;
    ResizeGrip grip(&content);
    grip.setTarget(model.target());
    // Built here and not through the helper, because the test has to read the event's accepted
    // flag afterwards.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
        Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&grip, &press);
    // Qt events start out accepted, so false means the grip let this one go, and Qt can then offer
    // it to the parent widget.
    EXPECT_FALSE(press.isAccepted());
    EXPECT_FALSE(grip.isDragging());
}

TEST(DockSeparator, LineAndGrip)
{
    FakeModel model;
    DockSeparator separator(DockEdge::bottom, 48, model.target());
    // The line is 0.7 of the thickness, 48 * 0.7 = 33.6, rounded up to 34 for the widget. The
    // width of 9 leaves 4 on each side of the 1-wide line as room to grab.
    EXPECT_EQ(separator.sizeHint(), QSize(9, 34));
    separator.resize(separator.sizeHint());
    EXPECT_DOUBLE_EQ(separator.lineRect().width(), 1);
    EXPECT_NEAR(separator.lineRect().height(), 33.6, 1e-9);
    ASSERT_NE(separator.grip(), nullptr);
    EXPECT_EQ(separator.toolTip(), QStringLiteral("Drag to resize the Dock"));
    EXPECT_EQ(separator.grip()->geometry(), separator.rect());

    const QImage idle = renderWidget(separator);
    enter(*separator.grip());
    EXPECT_TRUE(separator.isActive());
    const QImage active = renderWidget(separator);
    saveSnapshot(active);
    // Pixel (4, 17) lies on the line. The products come to 0.323 idle and 0.51 active, and the
    // tolerance covers alpha being stored in 8 bits.
    EXPECT_NEAR(idle.pixelColor(4, 17).alphaF(), 0.85 * 0.38, 0.02);
    EXPECT_NEAR(active.pixelColor(4, 17).alphaF(), 0.85 * 0.6, 0.02);
    // The room beside the line takes the pointer but must stay unpainted.
    EXPECT_EQ(idle.pixelColor(1, 17).alpha(), 0);

    DockSeparator side(DockEdge::left, 48, model.target());
    EXPECT_EQ(side.sizeHint(), QSize(34, 9));
    EXPECT_EQ(side.grip()->cursor().shape(), Qt::SizeHorCursor);
}

TEST(DockSeparator, WithoutAModelItIsOnlyALine)
{
    DockSeparator separator(DockEdge::bottom, 48);
    EXPECT_EQ(separator.grip(), nullptr);
    EXPECT_TRUE(separator.toolTip().isEmpty());
    // A null grip could still leave a child widget behind to catch the pointer, so the children
    // are searched too.
    EXPECT_TRUE(separator.findChildren<ResizeGrip*>().isEmpty());
}

TEST(DockResizeHandle, TintFollowsTheProfileColourAndActivity)
{
    FakeModel model;
    DockResizeHandle handle(DockEdge::bottom, 48, model.target());
    handle.resize(18, 60);
    EXPECT_EQ(handle.sizeHint(), QSize(18, 48));
    // The capsule is 48 * 0.55 = 26.4 long and 3 wide, centred in 18 by 60: (18 - 3) / 2 = 7.5
    // across and 30 - 13.2 = 16.8 down. Its length follows the thickness given, not the widget's
    // height of 60.
    EXPECT_EQ(handle.capsuleRect(), QRectF(7.5, 30 - 13.2, 3, 26.4));
    EXPECT_EQ(handle.toolTip(), QStringLiteral("Drag to resize the Dock"));

    const struct {
        std::optional<ProfileColor> color;
        bool active;
        QColor fill;
    } cases[] = {
        {std::nullopt, false, SystemColors::withOpacity(SystemColors::primary(), 0.35)},
        {std::nullopt, true, SystemColors::withOpacity(SystemColors::primary(), 0.65)},
        {ProfileColor::green, false, SystemColors::withOpacity(nsColor(ProfileColor::green), 0.7)},
        {ProfileColor::green, true, nsColor(ProfileColor::green)},
    };
    // One handle serves all cases, so an inactive case has to send a leave to undo the enter of
    // the case before it.
    for (const auto& c : cases) {
        handle.setProfileColor(c.color);
        if (c.active)
            enter(*handle.grip());
        else
            leave(*handle.grip());
        EXPECT_EQ(handle.isActive(), c.active);
        EXPECT_EQ(handle.fill(), c.fill);
        const QColor centre = renderWidget(handle).pixelColor(9, 30);
        // Only the alpha is compared on the picture; the colour itself was checked exactly through
        // fill().
        EXPECT_NEAR(centre.alphaF(), c.fill.alphaF(), 0.02);
    }
    saveSnapshot(renderWidget(handle));

    DockResizeHandle side(DockEdge::right, 48, model.target());
    side.resize(60, 18);
    // On a side edge the capsule lies flat: the same numbers with the axes exchanged.
    EXPECT_EQ(side.capsuleRect(), QRectF(30 - 13.2, 7.5, 26.4, 3));
}

} // namespace
} // namespace pelvane
