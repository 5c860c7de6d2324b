/*
 * Sends made-up mouse, enter and leave events to a 100 by 20 view and compares the states its
 * callback reports with an expected list. Each state pairs the pointer's place with the point
 * where a press began, and either half can be empty. The whole list is compared, so a repeated or
 * extra report fails a test just as a wrong one does.
 */
#include "widgets/kit/PointerTracking.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace pelvane;

namespace {

using State = PointerTracking::State;

class PointerTrackingTest : public ::testing::Test {
protected:
    // Declared before the view, whose callback appends to it: members are destroyed in reverse
    // order, so the list outlives the view.
    QList<State> reports;
    PointerTracking view {[this](const State& state) { reports << state; }};

    PointerTrackingTest() { view.resize(100, 20); }

    void send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons = Qt::NoButton)
    {
        // A move is caused by no single button; those still held travel in `buttons`, which a
        // release therefore leaves empty.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, view.mapToGlobal(at), button, buttons, {});
        QApplication::sendEvent(&view, &event);
    }
    void enter(QPointF at)
    {
        QEnterEvent event(at, at, view.mapToGlobal(at));
        QApplication::sendEvent(&view, &event);
    }
    void leave()
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&view, &event);
    }
};

} // namespace

TEST_F(PointerTrackingTest, MovesReportEachNewPointOnceClampedToTheView)
{
    enter({10, 5});
    send(QEvent::MouseMove, {10, 5});
    send(QEvent::MouseMove, {30, 5});
    send(QEvent::MouseMove, {120, 5}); // held to the right edge
    send(QEvent::MouseMove, {130, 5}); // the same clamped point: nothing
    leave();
    const QList<State> expected {{QPointF(10, 5), {}}, {QPointF(30, 5), {}}, {QPointF(100, 5), {}}, {{}, {}}};
    EXPECT_EQ(reports, expected);
}

TEST_F(PointerTrackingTest, APressAndReleaseInPlaceReportsTheStartThenItsEnd)
{
    send(QEvent::MouseButtonPress, {40, 10}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {40, 10});
    const QList<State> expected {{QPointF(40, 10), QPointF(40, 10)}, {QPointF(40, 10), {}}};
    EXPECT_EQ(reports, expected);
}

TEST_F(PointerTrackingTest, ADragOutsideFollowsTheEdgeAndAReleaseOutsideClearsAll)
{
    send(QEvent::MouseButtonPress, {40, 10}, Qt::LeftButton);
    // x 150 is held to 100 and y -30 to 0, while the start stays at (40, 10).
    send(QEvent::MouseMove, {150, -30}, Qt::LeftButton);
    leave(); // ignored during a drag
    send(QEvent::MouseButtonRelease, {150, -30});
    const QList<State> expected {
        {QPointF(40, 10), QPointF(40, 10)}, {QPointF(100, 0), QPointF(40, 10)}, {{}, {}}};
    EXPECT_EQ(reports, expected);
}
