/*
 * Gives each phase its localized title.
 */
#include "core/time/PomodoroPhase.h"

#include "core/Texts.h"

namespace pelvane {

QString title(PomodoroPhase phase)
{
    switch (phase) {
    case PomodoroPhase::focus:
        return Text::localized("Focus");
    case PomodoroPhase::shortBreak:
        return Text::localized("Short Break");
    case PomodoroPhase::longBreak:
        return Text::localized("Long Break");
    }
    // The switch has no default label, so a value outside the enumeration ends here.
    return Text::localized("Focus");
}

} // namespace pelvane
