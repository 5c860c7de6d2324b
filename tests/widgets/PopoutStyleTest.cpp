/*
 * Checks the popout's shared fonts against the system font helper, then the dismiss action that
 * views look up through their ancestors. The fonts are compared in points because the helper turns
 * the listed sizes into point sizes.
 */
#include "widgets/kit/PopoutStyle.h"

#include "widgets/kit/PopoutDismiss.h"
#include "widgets/kit/SystemFont.h"

#include <gtest/gtest.h>

namespace pelvane {
namespace {

TEST(PopoutStyle, FiveSharedFonts)
{
    const struct {
        QFont font;
        qreal pixels;
        QFont::Weight weight;
    } cases[] = {
        {PopoutStyle::title(), 15, QFont::DemiBold},
        {PopoutStyle::body(), 13, QFont::Normal},
        {PopoutStyle::bodyStrong(), 13, QFont::Medium},
        {PopoutStyle::caption(), 11, QFont::Medium},
        {PopoutStyle::readout(), 28, QFont::DemiBold},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixels);
        EXPECT_DOUBLE_EQ(c.font.pointSizeF(), SystemFont::ofSize(c.pixels, c.weight).pointSizeF());
        EXPECT_EQ(c.font.weight(), c.weight);
    }
    EXPECT_TRUE(SystemFont::hasMonospacedDigits(PopoutStyle::readout()));
}

TEST(PopoutDismiss, OutsideAPopoutItDoesNothingInsideItClosesTheWholePopout)
{
    QWidget gallery;
    QWidget preview(&gallery);
    // No ancestor sets the action here, so the lookup yields its default, which must be callable
    // and do nothing.
    ViewEnvironment::value(&preview, dismissPopout)();

    int closed = 0;
    QWidget popout;
    QWidget page(&popout);
    QWidget row(&page);
    // Set two levels above the row: the lookup climbs from row through page to popout.
    ViewEnvironment::set(&popout, dismissPopout, PopoutDismiss {[&] { ++closed; }});
    ViewEnvironment::value(&row, dismissPopout)();
    EXPECT_EQ(closed, 1);
}

} // namespace
} // namespace pelvane
