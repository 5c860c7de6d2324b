#pragma once

#include "platform/ActivationPolicy.h"

#include <QStringList>

namespace pelvane {

// Records every policy change and activation, in order: "regular", "accessory", "activate".
class FakeActivationPolicy final : public ActivationPolicy {
public:
    QStringList calls;
    Policy policy = Policy::accessory;

    void setPolicy(Policy newPolicy) override
    {
        policy = newPolicy;
        calls << (newPolicy == Policy::regular ? QStringLiteral("regular") : QStringLiteral("accessory"));
    }
    void activate() override { calls << QStringLiteral("activate"); }
};

} // namespace pelvane
