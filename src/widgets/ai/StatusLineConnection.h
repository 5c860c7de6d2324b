#pragma once

#include "core/Error.h"

#include <expected>

namespace pelvane {

// The link between the AI usage views and Claude Code's status line, which reports the exact plan
// limits once our hook is in place. The views reach the application's one through shared().
class StatusLineConnection {
public:
    virtual ~StatusLineConnection() = default;

    // Whether Claude Code's settings run our hook now; read anew on every call.
    virtual bool isConnected() const = 0;
    // Asks the user, then connects; true only when the hook was installed. Reports its own failures.
    virtual bool confirmAndConnect() = 0;
    // Puts the former status line back and removes our files.
    virtual std::expected<void, Error> disconnect() = 0;
    // The failure alert for an error of connect or disconnect.
    virtual void show(const Error& error) = 0;

    // None until the application sets one (tests set their own).
    static StatusLineConnection* shared();
    static void setShared(StatusLineConnection* connection);
};

} // namespace pelvane
