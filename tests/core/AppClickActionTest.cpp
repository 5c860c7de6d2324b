/*
 * Checks decideAppClick against all sixteen combinations of its four boolean inputs, two of them
 * set in DockSettings and two passed as arguments, each with its expected action written out. A
 * second test passes settings left at their defaults.
 */
#include "core/bar/AppClickAction.h"

#include <gtest/gtest.h>

using namespace pelvane;

TEST(AppClickAction, OnlyAClickOnTheFrontAppWithAWindowMinimizesWhenAsked)
{
    constexpr auto open = AppClickAction::open;
    constexpr auto focused = AppClickAction::minimizeFocusedWindow;
    constexpr auto all = AppClickAction::minimizeAllWindows;
    // The rows count up in binary with clickMinimizes as the highest bit, so a gap or a duplicate
    // is easy to spot. Only the last two rows minimize, and there raisesAllWindows picks between
    // one window and all of them; in the fourteen rows above it changes nothing.
    const struct {
        bool clickMinimizes, isFrontmost, hasVisibleWindow, raisesAllWindows;
        AppClickAction expected;
    } cases[] = {
        {false, false, false, false, open},
        {false, false, false, true, open}, //
        {false, false, true, false, open},
        {false, false, true, true, open}, //
        {false, true, false, false, open},
        {false, true, false, true, open}, //
        {false, true, true, false, open},
        {false, true, true, true, open}, //
        {true, false, false, false, open},
        {true, false, false, true, open}, //
        {true, false, true, false, open},
        {true, false, true, true, open}, // not in front
        {true, true, false, false, open},
        {true, true, false, true, open}, // no window: bring it back
        {true, true, true, false, focused},
        {true, true, true, true, all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
            << "clickMinimizes " << c.clickMinimizes << ", frontmost " << c.isFrontmost << ", visible window "
            << c.hasVisibleWindow << ", raises all " << c.raisesAllWindows);
        DockSettings settings;
        settings.clickMinimizes = c.clickMinimizes;
        settings.raisesAllWindows = c.raisesAllWindows;
        EXPECT_EQ(decideAppClick(settings, c.isFrontmost, c.hasVisibleWindow), c.expected);
    }
}

TEST(AppClickAction, DefaultSettingsAlwaysOpen)
{
    // Both arguments favour minimizing here, so the result rests on clickMinimizes being off by
    // default.
    EXPECT_EQ(decideAppClick(DockSettings {}, true, true), AppClickAction::open);
}
