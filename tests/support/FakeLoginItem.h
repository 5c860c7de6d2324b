#pragma once

#include "platform/LoginItem.h"

#include <QStringList>

#include <optional>

namespace pelvane {

// A login item a test sets up: its status, and the error the next calls fail with (the status then
// stays as it is). Every call is recorded.
class FakeLoginItem final : public LoginItem {
public:
    bool enabled = false;
    std::optional<Error> failure;
    // The error only registering fails with, as when the autostart entry cannot be written while
    // removing a missing one works.
    std::optional<Error> writeFailure;
    // "register" and "unregister", in order.
    QStringList calls;

    bool isEnabled() const override { return enabled; }

    std::expected<void, Error> registerItem() override
    {
        calls << QStringLiteral("register");
        if (failure)
            return std::unexpected(*failure);
        if (writeFailure)
            return std::unexpected(*writeFailure);
        enabled = true;
        return {};
    }

    std::expected<void, Error> unregisterItem() override
    {
        calls << QStringLiteral("unregister");
        if (failure)
            return std::unexpected(*failure);
        enabled = false;
        return {};
    }
};

} // namespace pelvane
