#pragma once

#include "platform/NetworkInterfaceInfo.h"

namespace pelvane {

// A primary interface set by the test; counts how often it was asked.
class FakeNetworkInterfaceInfo final : public NetworkInterfaceInfo {
public:
    std::optional<Primary> primary() override
    {
        ++primaryCalls;
        return primaryInterface;
    }
    std::optional<QString> ipv4Address(const QString& name) override
    {
        return primaryInterface && primaryInterface->bsdName == name ? primaryInterface->address
                                                                     : std::nullopt;
    }

    std::optional<Primary> primaryInterface;
    int primaryCalls = 0;
};

} // namespace pelvane
