#pragma once

#include "widgets/ai/StatusLineConnection.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace pelvane {

// A status-line connection that answers from its fields and records what was asked, in order
// ("isConnected", "confirmAndConnect", "disconnect", "show").
class FakeStatusLineConnection final : public StatusLineConnection {
public:
    bool connected = false;
    // What confirmAndConnect() answers; a true answer connects.
    bool connects = false;
    std::optional<Error> disconnectError;
    // Runs inside confirmAndConnect() and disconnect(), as the files would change meanwhile.
    std::function<void()> whileChanging;

    mutable QStringList calls;
    QList<Error> shown;

    bool isConnected() const override
    {
        calls << QStringLiteral("isConnected");
        return connected;
    }

    bool confirmAndConnect() override
    {
        calls << QStringLiteral("confirmAndConnect");
        if (whileChanging)
            whileChanging();
        connected = connected || connects;
        return connects;
    }

    std::expected<void, Error> disconnect() override
    {
        calls << QStringLiteral("disconnect");
        if (whileChanging)
            whileChanging();
        if (disconnectError)
            return std::unexpected(*disconnectError);
        connected = false;
        return {};
    }

    void show(const Error& error) override
    {
        calls << QStringLiteral("show");
        shown << error;
    }
};

} // namespace pelvane
