#pragma once

#include "core/settings/DockMode.h"

namespace pelvane {

// Keeps the system Dock out of sight while Pelvane replaces it, and gives it back its own settings
// afterwards. Not built yet: it is told the mode at launch and after every change of the layout, and
// to restore at the end, and changes nothing so far.
class NativeDockController {
public:
    virtual ~NativeDockController() = default;

    // Hides the system Dock in replace mode; restores it alongside.
    virtual void apply(DockMode mode);
    // Gives the system Dock back the settings it had before it was replaced, when they were saved.
    virtual void restore();
};

} // namespace pelvane
