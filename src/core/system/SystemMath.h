#pragma once

#include <QString>

namespace pelvane {

// Arithmetic and texts shared by the system widgets and the meters of other widgets.
struct SystemMath {
    // A fraction as a whole percent with "%": negative counts as 0, halves round away from zero, and
    // 1 or more is "100%".
    static QString percent(double fraction);
};

} // namespace pelvane
