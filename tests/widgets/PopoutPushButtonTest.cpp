/*
 * Renders push buttons off screen and samples one pixel of the fill to check colour and opacity in
 * the normal, pressed and disabled states. The plain style is checked through fill() instead, and
 * a real mouse click confirms that the button still emits its signal.
 */
#include "widgets/kit/PopoutPushButton.h"

#include "support/Snapshot.h"
#include "widgets/kit/SystemColors.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

// Resizes the button to its hint as a side effect, so callers can change its state and sample
// again without laying it out.
QRgb middle(PopoutPushButton& button)
{
    button.resize(button.sizeHint());
    // A point of the fill away from the title.
    return renderWidget(button).pixel(3, button.height() / 2);
}

TEST(PopoutPushButton, ProminentIsBrandAndDarkensWhilePressed)
{
    PopoutPushButton apply(QStringLiteral("Apply"), true);
    apply.resize(apply.sizeHint());
    EXPECT_EQ(apply.height(), 22);
    saveSnapshot(renderWidget(apply), QStringLiteral("push-prominent"));

    const QRgb normal = middle(apply);
    EXPECT_EQ(qAlpha(normal), 255);
    EXPECT_EQ(QColor(normal).rgb(), SystemColors::brand().rgb());
    apply.setDown(true);
    const QRgb pressed = middle(apply);
    // Pressed alpha is about 204. The sample is premultiplied, so a green of 51 is stored as about
    // 41 and must be divided back out; that rounding is why the channels get a margin of 3.
    EXPECT_NEAR(qAlpha(pressed), 0.8 * 255, 2);
    EXPECT_NEAR(qRed(qUnpremultiply(pressed)), 254, 3);
    EXPECT_NEAR(qGreen(qUnpremultiply(pressed)), 51, 3);

    // setDown() emits no clicked(), so the one signal counted comes from the mouse click.
    QSignalSpy clicked(&apply, &QAbstractButton::clicked);
    apply.setDown(false);
    apply.show();
    QTest::mouseClick(&apply, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(PopoutPushButton, DisabledDrawsAtFortyFivePercent)
{
    PopoutPushButton reset(QStringLiteral("Reset"), true);
    const int enabled = qAlpha(middle(reset));
    reset.setEnabled(false);
    EXPECT_NEAR(qAlpha(middle(reset)), 0.45 * enabled, 2);

    // A plain button in light appearance is nearly opaque white, more translucent while pressed.
    PopoutPushButton plain(QStringLiteral("Calendars…"), false);
    EXPECT_EQ(plain.fill(), SystemColors::withOpacity(Qt::white, 0.85));
    plain.setDown(true);
    EXPECT_EQ(plain.fill(), SystemColors::withOpacity(Qt::white, 0.7));
}

} // namespace
} // namespace pelvane
