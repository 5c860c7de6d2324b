/*
 * Checks a switch whose state lives in the caller's binding: clicks must write it once each, and
 * the painted knob and track must follow it. Click tests finish the spring by hand instead of
 * waiting for it, while the drawing test builds a new switch for each state and samples fixed
 * pixels.
 */
#include "widgets/kit/PopoutSwitch.h"

#include "support/Snapshot.h"
#include "widgets/kit/CustomizeToggle.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SystemColors.h"

#include <QTest>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

TEST(PopoutSwitch, EachClickFlipsTheBindingOnce)
{
    bool on = false;
    // Counted apart from the value, because writing the same value twice would leave the state
    // looking right.
    int writes = 0;
    PopoutSwitch toggle(Binding<bool> {[&] { return on; },
        [&](bool value) {
            on = value;
            ++writes;
        }});
    toggle.show();
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_TRUE(on);
    EXPECT_EQ(writes, 1);
    // The knob springs across to the trailing end.
    EXPECT_TRUE(toggle.motion().isAnimating());
    toggle.motion().finish();
    EXPECT_DOUBLE_EQ(toggle.knobPosition(), 1);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_FALSE(on);
    EXPECT_EQ(writes, 2);

    bool rowOn = true;
    CustomizeToggle row(
        QStringLiteral("Sound"), Binding<bool> {[&] { return rowOn; }, [&](bool v) { rowOn = v; }});
    row.show();
    // The click goes to the switch inside the row, which must write through to the row's own
    // binding.
    QTest::mouseClick(row.toggle(), Qt::LeftButton);
    EXPECT_FALSE(rowOn);
}

TEST(PopoutSwitch, OnIsBrandWithTheKnobTrailingOffIsFaintWithTheKnobLeading)
{
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        // The setter discards its value, so the state stays what the loop chose.
        PopoutSwitch toggle(Binding<bool> {[on] { return on; }, [](bool) {}});
        EXPECT_EQ(toggle.size(), QSize(30, 18));
        const QImage image = renderWidget(toggle, Qt::white);
        saveSnapshot(image, on ? QStringLiteral("switch-on") : QStringLiteral("switch-off"));
        // Samples the track at the end away from the knob: x = 6 when on, 24 when off. The knob
        // itself is sampled at 21 or 9, which mirror each other in a width of 30.
        const QRgb knobSide = image.pixel(on ? 6 : 24, 9);
        const QRgb knob = image.pixel(on ? 21 : 9, 9);
        EXPECT_EQ(knob, QColor(Qt::white).rgb());
        if (on) {
            EXPECT_EQ(QColor(knobSide), SystemColors::brand());
        } else {
            // Over white, the faint track must darken the background visibly yet stay neutral,
            // with red equal to blue.
            EXPECT_LT(qRed(knobSide), 240);
            EXPECT_EQ(qRed(knobSide), qBlue(knobSide));
        }
    }
}

} // namespace
} // namespace pelvane
