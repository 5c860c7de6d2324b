#pragma once

#include "core/Error.h"

#include <expected>

namespace pelvane {

// The program's own entry among the programs the desktop opens when the user logs in. Main thread
// only; every call answers at once.
class LoginItem {
public:
    virtual ~LoginItem() = default;

    // Whether the program is registered and enabled: it opens at the next login.
    virtual bool isEnabled() const = 0;
    // Makes the program open at login. The error's description says what failed, in the system's
    // words.
    virtual std::expected<void, Error> registerItem() = 0;
    // Makes the program no longer open at login; nothing to do counts as success.
    virtual std::expected<void, Error> unregisterItem() = 0;
};

} // namespace pelvane
