#pragma once

#include <QFont>

namespace pelvane {

// The fonts every popout shares.
struct PopoutStyle {
    // 15 semibold.
    static QFont title();
    // 13 regular.
    static QFont body();
    // 13 medium.
    static QFont bodyStrong();
    // 11 medium.
    static QFont caption();
    // 28 semibold, with digits of one width.
    static QFont readout();
};

} // namespace pelvane
