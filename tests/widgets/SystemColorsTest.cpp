/*
 * Pins the values of the SystemColors palette and the way its appearance is chosen. One test
 * passes light or dark explicitly and compares the results with fixed RGB values and opacities.
 * The other swaps the application's palette and expects the calls without an argument to follow
 * its Window colour. That palette is shared by the whole process, so the test puts the original
 * back at its end.
 */
#include "widgets/kit/SystemColors.h"

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

using Appearance = SystemColors::Appearance;

TEST(SystemColors, LightAndDarkValues)
{
    const struct {
        QColor light, dark, expectedLight, expectedDark;
    } cases[] = {
        {SystemColors::red(Appearance::light), SystemColors::red(Appearance::dark), QColor(255, 59, 48),
            QColor(255, 69, 58)},
        {SystemColors::blue(Appearance::light), SystemColors::blue(Appearance::dark), QColor(0, 122, 255),
            QColor(10, 132, 255)},
        {SystemColors::gray(Appearance::light), SystemColors::gray(Appearance::dark), QColor(142, 142, 147),
            QColor(152, 152, 157)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.light, c.expectedLight);
        EXPECT_EQ(c.dark, c.expectedDark);
    }
    // Label colours are translucent black on light and translucent white on dark.
    EXPECT_EQ(SystemColors::label(Appearance::light).rgb(), QColor(Qt::black).rgb());
    // rgb() leaves the opacity out, so it is compared separately, with a tolerance for rounding.
    EXPECT_NEAR(SystemColors::label(Appearance::light).alphaF(), 0.85, 0.005);
    EXPECT_EQ(SystemColors::tertiaryLabel(Appearance::dark).rgb(), QColor(Qt::white).rgb());
    EXPECT_NEAR(SystemColors::tertiaryLabel(Appearance::dark).alphaF(), 0.25, 0.005);
    // The expected 0.425 is 0.85 * 0.5: withOpacity scales the opacity the colour already has.
    // Replacing it would give 0.5.
    EXPECT_NEAR(
        SystemColors::withOpacity(SystemColors::primary(Appearance::light), 0.5).alphaF(), 0.425, 0.005);
}

TEST(SystemColors, AppearanceFollowsThePalette)
{
    const QPalette original = QApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    QApplication::setPalette(dark);
    EXPECT_EQ(SystemColors::currentAppearance(), Appearance::dark);
    EXPECT_EQ(SystemColors::red(), SystemColors::red(Appearance::dark));
    QPalette light = original;
    light.setColor(QPalette::Window, QColor(236, 236, 236));
    QApplication::setPalette(light);
    EXPECT_EQ(SystemColors::currentAppearance(), Appearance::light);
    QApplication::setPalette(original);
}

} // namespace
} // namespace pelvane
