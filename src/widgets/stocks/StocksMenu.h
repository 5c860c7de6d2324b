#pragma once

#include "widgets/kit/WidgetContext.h"

class QMenu;

namespace pelvane {

// The stocks tile's own entries in its context menu: "Edit Watchlist…", "Refresh" (every symbol any
// stocks view shows, except those loading) and "Open in Stocks" (only where a Stocks application is
// installed), then a separator.
struct StocksMenu {
    // Where the system's Stocks application is; on Linux an installed application named "Stocks".
    static constexpr char stocksApplication[] = "file:///System/Applications/Stocks.app";

    WidgetContext context;

    void addTo(QMenu& menu) const;

    // Whether a Stocks application is installed; it is offered only then.
    static bool canOpenStocks(const WidgetContext& context);
};

} // namespace pelvane
