#pragma once

#include "core/time/PomodoroConfig.h"
#include "core/time/PomodoroPhase.h"

#include <QtGlobal>

namespace pelvane {

// Where a focus timer stands in its cycle: the phase and the focus session, counted from 1. A
// break carries the number of the session it follows. The sessions run focus, short break, focus
// ... and after the last focus the long break, then the cycle starts again.
struct PomodoroCycle {
    PomodoroPhase phase = PomodoroPhase::focus;
    qint64 session = 1;

    // Focus session 1.
    static PomodoroCycle start() { return {}; }

    PomodoroCycle next(const PomodoroConfig& config) const;
    // The session lowered to the configuration's count when above it; never raised.
    PomodoroCycle clamped(const PomodoroConfig& config) const;

    friend bool operator==(const PomodoroCycle&, const PomodoroCycle&) = default;
};

} // namespace pelvane
