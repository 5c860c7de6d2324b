#pragma once

#include "widgets/kit/ViewEnvironment.h"

#include <functional>

namespace pelvane {

// Closes the whole popout, whichever page of it the caller is on.
struct PopoutDismiss {
    std::function<void()> action = [] {};

    void operator()() const
    {
        if (action)
            action();
    }
};

// Set by the popout for everything inside it. Outside a popout (a gallery preview, a test) calling
// it does nothing.
inline const EnvironmentKey<PopoutDismiss> dismissPopout {};

} // namespace pelvane
