/*
 * Computes the next or clamped position as a new value and leaves the current one unchanged.
 */
#include "core/time/PomodoroCycle.h"

#include <algorithm>

namespace pelvane {

PomodoroCycle PomodoroCycle::next(const PomodoroConfig& config) const
{
    switch (phase) {
    case PomodoroPhase::focus:
        // With 4 sessions, focus 3 leads to a short break and focus 4, or a higher number, to the
        // long one.
        return {session < config.sessions ? PomodoroPhase::shortBreak : PomodoroPhase::longBreak, session};
    case PomodoroPhase::shortBreak:
        return {PomodoroPhase::focus, session + 1};
    case PomodoroPhase::longBreak:
        return start();
    }
    return start();
}

PomodoroCycle PomodoroCycle::clamped(const PomodoroConfig& config) const
{
    return {phase, std::min(session, config.sessions)};
}

} // namespace pelvane
