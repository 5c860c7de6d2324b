#pragma once

#include "platform/CloseKeys.h"

namespace pelvane {

// Close keys a test presses; it decides whether a grab succeeds.
class FakeCloseKeys final : public CloseKeys {
public:
    bool grab() override
    {
        ++grabs;
        held = grabSucceeds;
        return grabSucceeds;
    }
    void release() override { held = false; }

    void press() { emit pressed(); }

    bool grabSucceeds = true;
    bool held = false;
    int grabs = 0;
};

} // namespace pelvane
