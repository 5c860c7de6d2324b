#pragma once

#include "core/RawNames.h"

#include <QString>

namespace pelvane {

// The phases of a focus timer's cycle, stored by their case names.
enum class PomodoroPhase { focus, shortBreak, longBreak };

template <> struct EnumNames<PomodoroPhase> {
    static constexpr std::array<std::pair<PomodoroPhase, const char*>, 3> table {{
        {PomodoroPhase::focus, "focus"},
        {PomodoroPhase::shortBreak, "shortBreak"},
        {PomodoroPhase::longBreak, "longBreak"},
    }};
};

constexpr bool isBreak(PomodoroPhase phase)
{
    return phase != PomodoroPhase::focus;
}

// "Focus", "Short Break" or "Long Break", localized.
QString title(PomodoroPhase phase);

} // namespace pelvane
