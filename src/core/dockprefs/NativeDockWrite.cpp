/*
 * Chooses between a live toggle, a restart and doing nothing, testing the delay first because a
 * toggle cannot change it.
 */
#include "core/dockprefs/NativeDockWrite.h"

namespace pelvane {

NativeDockWrite NativeDockWrite::plan(const Situation& s)
{
    if (!s.dockRunning)
        return {};
    // A leftover replace delay is tolerated while auto-hide is being written as off.
    const bool delayWrong = s.wantsDelay ? !s.delayActive : s.delayActive && s.autoHide;
    if (delayWrong)
        return {.toggle = false, .restart = !s.restartPending};
    if (s.canToggle)
        return {.toggle = true, .restart = false};
    return {.toggle = false, .restart = s.wrote && !s.restartPending};
}

} // namespace pelvane
