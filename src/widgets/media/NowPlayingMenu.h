#pragma once

#include "widgets/kit/WidgetContext.h"

class QMenu;

namespace pelvane {

// The now-playing widget's own entries in its tile's context menu: the "Source" submenu (always
// writes the chosen raw name, "auto" included), "Hide When No Player Is Running", an "Open …" entry
// per installed player (Music first), "Automation Settings…" while a player refuses access, and a
// separator.
struct NowPlayingMenu {
    WidgetContext context;

    void addTo(QMenu& menu) const;
};

} // namespace pelvane
