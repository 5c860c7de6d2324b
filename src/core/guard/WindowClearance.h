#pragma once

#include "core/settings/DockEdge.h"

#include <QList>
#include <QRectF>

#include <optional>

namespace pelvane {

// Whether another application's window lies under the bar and must be moved or shrunk to end before
// it, and to what frame. Every rectangle is in one screen coordinate space with the origin at the
// bottom left and y growing upward. Only the Dock side of each rectangle counts: min x for a left
// bar, min y for a bottom bar, max x for a right bar; the window's far side stays where it is.
namespace WindowClearance {

// A side this close to a value (or closer) is on it.
inline constexpr qreal tolerance = 3;
// A window left with less than this between the limit and its far side is left alone instead.
inline constexpr qreal smallestExtent = 160;

// Where the windows' Dock side is to go: `gap` before the bar's inner side.
qreal limit(const QRectF& bar, DockEdge edge, qreal gap);

// The window's new frame, or none when it is to be left alone. A window is moved when its Dock side
// lies on the visible frame's Dock side while it overlaps the bar, or when it lies on one of
// `formerLimits` (where windows were placed before, oldest first), so that it follows the bar as it
// grows or shrinks.
std::optional<QRectF> adjustedFrame(const QRectF& window, const QRectF& bar, const QRectF& visible,
    DockEdge edge, qreal gap, const QList<qreal>& formerLimits);

} // namespace WindowClearance

} // namespace pelvane
