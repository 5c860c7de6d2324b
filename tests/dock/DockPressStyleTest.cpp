/*
 * Checks a press effect on a plain white button by sending it synthetic mouse events, stepping the
 * effect's animation by hand and reading a rendered pixel. The steps build on each other: rest,
 * press, halfway, fully down, then dragged off and back to white.
 */
#include "dock/bar/DockPressStyle.h"

#include "support/Snapshot.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

// A button that is nothing but its label: a white square.
class PlainButton final : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

void send(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    // sendEvent delivers synchronously and does not take ownership, so the event can live on the
    // stack and callers can check the result at once.
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

TEST(DockPressStyle, DarkensTheButtonWhileItIsDown)
{
    QWidget window;
    window.resize(60, 60);
    auto* button = new PlainButton(&window);
    button->setGeometry(10, 10, 40, 40);
    window.show();
    DockPressStyle* style = DockPressStyle::apply(button);
    EXPECT_EQ(button->graphicsEffect(), style);
    EXPECT_EQ(renderWidget(window).pixelColor(30, 30), QColor(Qt::white));

    send(*button, QEvent::MouseButtonPress, QPointF(20, 20), Qt::LeftButton);
    EXPECT_TRUE(style->isPressed());
    EXPECT_EQ(style->animation()->duration(), 80);
    EXPECT_EQ(style->brightness(), 0); // eased in, not at once
    // Setting the time directly keeps the test independent of the real clock. Halfway through, a
    // linear ramp would give exactly -0.15, so a lower value shows the easing runs ahead of
    // linear.
    style->animation()->setCurrentTime(40);
    EXPECT_LT(style->brightness(), -0.15);
    EXPECT_GT(style->brightness(), -0.3);
    style->animation()->setCurrentTime(80);
    EXPECT_DOUBLE_EQ(style->brightness(), -0.3);
    const QColor pressed = renderWidget(window).pixelColor(30, 30);
    saveSnapshot(renderWidget(window));
    // A brightness of -0.3 takes 0.3 * 255 = 76.5, about 77, off each white channel, leaving 178;
    // the tolerance of 2 absorbs rounding.
    EXPECT_NEAR(pressed.red(), 255 - 77, 2);
    EXPECT_NEAR(pressed.blue(), 255 - 77, 2);
    EXPECT_EQ(pressed.alpha(), 255);

    // Dragging off the button lifts it, as releasing does.
    send(*button, QEvent::MouseMove, QPointF(100, 100), Qt::LeftButton);
    EXPECT_FALSE(style->isPressed());
    // The way back is a fresh run of the animation, again at its end by 80 ms.
    style->animation()->setCurrentTime(80);
    EXPECT_DOUBLE_EQ(style->brightness(), 0);
    EXPECT_EQ(renderWidget(window).pixelColor(30, 30), QColor(Qt::white));
}

} // namespace
} // namespace pelvane
