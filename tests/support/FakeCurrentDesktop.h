#pragma once

#include "platform/CurrentDesktop.h"

namespace pelvane {

// Desktop switches a test makes; only reported while watched, as on the real system.
class FakeCurrentDesktop final : public CurrentDesktop {
public:
    void setWatching(bool on) override { watching = on; }

    void switchDesktop()
    {
        if (watching)
            emit changed();
    }

    bool watching = false;
};

} // namespace pelvane
