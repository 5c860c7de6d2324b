#pragma once

#include "core/bar/DockEntry.h"
#include "core/bar/RunningApp.h"
#include "core/layout/DockLayout.h"

#include <QList>
#include <QSet>
#include <QUuid>

#include <optional>

namespace pelvane {

// What the bar shows, derived from the layout: the active profile's items split around the running
// applications that are not pinned, separators between the runs, the Trash at the end, and the
// sizes that make the whole bar fit.
struct DockDerived {
    // The bar's entries in drawing order.
    QList<DockEntry> entries;
    // The unit in use: the preferred icon size, or less when the bar would not fit.
    double iconSize = 48;
    // The largest factor an icon grows by under the pointer; 1 = no magnification.
    double maxScale = 1;
    // Size across the bar of the thickest widget item at this unit; none without widgets.
    std::optional<double> widgetThickness;
    // The item ids whose widgets are collapsed to no length.
    QSet<QUuid> collapsed;
    // The edge the bar was derived for, and each entry's rest length there at `iconSize`: the
    // magnified layout, worked out on every pointer move, reads them instead of measuring again.
    DockEdge edge = DockEdge::bottom;
    QList<double> restLengths;

    DockDerived() = default;

    // The bar for the layout's active profile:
    // - the items up to the last app or widget, then (with showsRunningApps) the separator "running"
    //   and the unpinned running applications in their order, then always the separator "others",
    //   the remaining folders, files, links and spacers, and (with showsTrash) the Trash;
    // - the preferred icon size when the bar fits in `maxLength`, else the largest whole size down
    //   to the minimum that fits, else the minimum (and the bar overflows);
    // - magnification up to magnifiedSize measured against the fitted size.
    // Stored sizes that are out of range or no number are brought into range here (icons 16 to 96
    // points, magnified at most 128) without changing the settings themselves.
    DockDerived(const DockLayout& layout, const QList<RunningApp>& unpinnedRunningApps, double maxLength,
        QSet<QUuid> collapsed);

    // The largest whole unit from `preferred` down to `minimum` at which these entries, laid out
    // along `edge`, fit in `maxLength` (`minimum` when none does). Measured from the entries' length
    // rules without deriving anew, so that it can run on every step of a resize drag.
    double fittingUnit(double preferred, double minimum, DockEdge edge, double maxLength) const;

    friend bool operator==(const DockDerived&, const DockDerived&) = default;
};

} // namespace pelvane
