#pragma once

namespace pelvane {

// A HID usage page and a usage within it, as a device announces what it is.
struct HidUsage {
    int page = 0;
    int usage = 0;

    friend bool operator==(const HidUsage&, const HidUsage&) = default;
};

} // namespace pelvane
