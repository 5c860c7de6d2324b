#pragma once

#include "platform/EscapeKeyMonitor.h"

namespace pelvane {

// Escape presses a test makes; it decides whether watching is available.
class FakeEscapeKeyMonitor final : public EscapeKeyMonitor {
public:
    bool start() override
    {
        ++starts;
        watching = available;
        return available;
    }
    void stop() override { watching = false; }
    bool isWatching() const override { return watching; }

    // Reported only while watching, as the system does.
    void press()
    {
        if (watching)
            emit escapePressed();
    }

    bool available = true;
    bool watching = false;
    int starts = 0;
};

} // namespace pelvane
