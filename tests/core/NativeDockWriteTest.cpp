/*
 * Checks what is done to the running Dock once its preferences have been dealt with: nothing, a
 * toggle of auto-hide, or a restart. Each row describes a situation by its flags and names the
 * plan expected for it. The decision depends on that situation alone, so no Dock is needed to run
 * these cases.
 */
#include "core/dockprefs/NativeDockWrite.h"

#include <gtest/gtest.h>

using namespace pelvane;

// A delay that is wanted but not active forces a restart even where a toggle is available. Once it
// is active, the toggle is enough. When restoring, an active delay calls for a restart if
// auto-hide stays on, but with auto-hide off the toggle does. A pending restart or a missing Dock
// gives no action.
TEST(NativeDockWrite, RestartsOnlyForADelayTheRunningDockDoesNotHaveOrForAWriteItCannotSeeOtherwise)
{
    using Situation = NativeDockWrite::Situation;
    // The first flag is the toggle, the second the restart. No row expects both together.
    constexpr NativeDockWrite none {false, false};
    constexpr NativeDockWrite toggle {true, false};
    constexpr NativeDockWrite restart {false, true};
    // Flags a row does not name keep their defaults, so each row lists just what sets its
    // situation apart.
    const struct {
        const char* name;
        Situation situation;
        NativeDockWrite plan;
    } cases[] = {
        // Replace: the delay must be in the running Dock.
        {"delay wanted, Dock lacks it", {.autoHide = true, .wantsDelay = true, .dockRunning = true}, restart},
        {"delay wanted, Dock lacks it, toggle there",
            {.autoHide = true, .wantsDelay = true, .dockRunning = true, .canToggle = true}, restart},
        {"delay wanted, Dock has it, toggle there",
            {.autoHide = true,
                .wantsDelay = true,
                .dockRunning = true,
                .delayActive = true,
                .canToggle = true},
            toggle},
        {"delay wanted, Dock has it, nothing written",
            {.autoHide = true, .wantsDelay = true, .dockRunning = true, .delayActive = true}, none},
        {"delay wanted, Dock has it, written without a toggle",
            {.autoHide = true, .wantsDelay = true, .dockRunning = true, .delayActive = true, .wrote = true},
            restart},
        {"delay wanted, restart already pending",
            {.autoHide = true, .wantsDelay = true, .dockRunning = true, .restartPending = true}, none},
        // Restoring: the delay must come out only while auto-hide stays on.
        {"restore auto-hide on, Dock has the delay",
            {.autoHide = true, .dockRunning = true, .delayActive = true, .canToggle = true, .wrote = true},
            restart},
        {"restore auto-hide off, Dock has the delay, toggle there",
            {.dockRunning = true, .delayActive = true, .canToggle = true, .wrote = true}, toggle},
        {"restore auto-hide off, no toggle, written",
            {.dockRunning = true, .delayActive = true, .wrote = true}, restart},
        {"restore auto-hide off, no toggle, nothing written", {.dockRunning = true, .delayActive = true},
            none},
        {"restore without the delay, toggle there",
            {.autoHide = true, .dockRunning = true, .canToggle = true}, toggle},
        {"written, restart already pending", {.dockRunning = true, .wrote = true, .restartPending = true},
            none},
        // No Dock: nothing to restart or switch, however much changed.
        {"no Dock, delay wanted", {.autoHide = true, .wantsDelay = true, .canToggle = true, .wrote = true},
            none},
        {"no Dock, restore", {.wrote = true}, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NativeDockWrite::plan(c.situation), c.plan);
    }
}
