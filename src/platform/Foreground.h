#pragma once

#include "platform/ActivationPolicy.h"

#include <QtGlobal>

namespace pelvane {

// Counts the open windows and modal panels that need the application in front. While the count is
// above zero the application is regular; when it falls back to zero it is an accessory again.
//
// A window calls enter() when it is shown and was not visible yet, and leave() once when it closes;
// a modal panel calls enter() before it runs and leave() as soon as it returns.
class Foreground {
public:
    explicit Foreground(ActivationPolicy& policy)
        : m_policy(policy)
    { }

    qint64 depth() const { return m_depth; }

    // Counts one more, makes the application regular and brings it to the front, on every call.
    void enter();
    // Counts one less, never below zero; at zero the application becomes an accessory again. A
    // leave without an enter sets the accessory policy again.
    void leave();

private:
    ActivationPolicy& m_policy;
    qint64 m_depth = 0;
};

} // namespace pelvane
