#pragma once

namespace pelvane {

// How the application stands among the others: a regular application shows its windows in the
// task bar and can be brought to the front; an accessory application does not and is not.
class ActivationPolicy {
public:
    enum class Policy { regular, accessory };

    virtual ~ActivationPolicy() = default;

    virtual void setPolicy(Policy policy) = 0;
    // Brings the application to the front, with its frontmost window taking the keyboard.
    virtual void activate() = 0;
};

} // namespace pelvane
