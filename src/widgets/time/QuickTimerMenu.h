#pragma once

#include "widgets/kit/WidgetContext.h"

class QMenu;

namespace pelvane {

// The quick timer's own context-menu entries: one per preset length ("1 min" … "30 min"), which
// stops the timer at that length and stores it in "minutes"; "Reset", which stops it at its
// current length and stores nothing; and a divider.
struct QuickTimerMenu {
    WidgetContext context;

    void addTo(QMenu& menu) const;
};

} // namespace pelvane
