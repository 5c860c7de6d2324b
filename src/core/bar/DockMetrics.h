#pragma once

#include "core/items/SpacerSize.h"

#include <QList>

#include <cmath>
#include <optional>
#include <span>

namespace pelvane {

// The fixed lengths of the bar and the pure rules its size and magnification are built from. All
// lengths are points along the bar: left to right on a bottom Dock, top to bottom on a side Dock. A
// list of lengths holds one rest length per bar entry, in entry order; an entry of length 0 (a
// collapsed widget) takes no room and no spacing but keeps its place in every list.
namespace DockMetrics {

// Gap between two consecutive entries that take room.
inline constexpr double spacing = 6;
// Inset before the first and after the last entry.
inline constexpr double padding = 10;
// Rest length of a separator entry.
inline constexpr double separatorLength = 9;
// The resize handle at the end of the bar; reserved before the entries are fitted.
inline constexpr double handleLength = 18;
// Room taken by the scroll arrows of an overflowing bar.
inline constexpr double arrowLength = 40;
// Share of a captioned folder tile given to the folder's name.
inline constexpr double folderNameShare = 0.22;

// A spacer's rest length: half a unit, or a quarter for a small one.
double spacerLength(double unit, SpacerSize size);

// Total length of a bar with these entry lengths, paddings included, handle excluded.
double length(std::span<const double> lengths);

// The centre of each entry, measured from the bar's start.
QList<double> centers(std::span<const double> lengths);

// The icon under `pointer` (a rest position), with 3 points of tolerance beyond its half length; the
// nearest wins and a tie goes to the earlier entry. A missing icon mark counts as no icon.
std::optional<int> hoveredIndex(
    double pointer, std::span<const double> lengths, std::span<const bool> isIcon);

// The largest unit from `minimum` to `preferred` whose bar still fits in `maxLength`, in whole
// points when it has to search; `preferred` for an unbounded length, `minimum` when even that
// overflows. `length` maps a unit to a bar length and must grow with the unit.
template <typename LengthOfUnit>
double fittingUnit(double preferred, double minimum, double maxLength, LengthOfUnit&& length)
{
    if (!std::isfinite(maxLength))
        return preferred;
    if (length(preferred) <= maxLength)
        return preferred;
    if (length(minimum) > maxLength)
        return minimum;
    double lo = minimum;
    double hi = preferred;
    while (hi - lo > 0.5) {
        const double mid = (lo + hi) / 2;
        if (length(mid) <= maxLength)
            lo = mid;
        else
            hi = mid;
    }
    return std::floor(lo);
}

// The same answer in closed form for a bar of length unit × scaledLength + fixedLength + spacing
// between `count` entries + padding; never below `minimum`.
double fittingUnit(
    double scaledLength, double fixedLength, int count, double preferred, double minimum, double maxLength);

// Magnification of an icon whose centre lies `distance` from the pointer: `maxScale` at the pointer,
// falling along half a cosine wave to 1 at 2.5 units.
double scale(double distance, double unit, double maxScale);

// Extra length that `scales` add to the part of the bar before rest position `before`; with
// `before` = +infinity, the whole bar's extra length. A missing factor counts as 1.
double growth(double before, std::span<const double> lengths, std::span<const double> scales);

// The rest position drawn at `drawnAt`, searched by halving a ±4000-point window around
// `startingAt`; the answer lies within 0.125 points of the true one. `drawnPosition` must grow with
// the rest position; inputs that are not numbers stop at the step limit.
template <typename DrawnPosition>
double restPosition(double drawnAt, double startingAt, DrawnPosition&& drawnPosition)
{
    double lo = startingAt - 4000;
    double hi = startingAt + 4000;
    for (int step = 0; step < 40 && !(hi - lo < 0.25); ++step) {
        const double mid = (lo + hi) / 2;
        if (drawnPosition(mid) < drawnAt)
            lo = mid;
        else
            hi = mid;
    }
    return (lo + hi) / 2;
}

} // namespace DockMetrics

} // namespace pelvane
