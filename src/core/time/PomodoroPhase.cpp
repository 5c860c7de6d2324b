#include "core/time/PomodoroPhase.h"

#include "core/Texts.h"

namespace pelvane {

QString title(PomodoroPhase phase)
{
    switch (phase) {
    case PomodoroPhase::focus:
        return localized("Focus");
    case PomodoroPhase::shortBreak:
        return localized("Short Break");
    case PomodoroPhase::longBreak:
        return localized("Long Break");
    }
    return localized("Focus");
}

} // namespace pelvane
