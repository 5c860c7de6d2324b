#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>

#include <optional>

class QScreen;

namespace pelvane {

// The X server counts in device pixels, Qt in device-independent ones. Qt keeps each screen's
// top-left corner where the X server has it and scales the rest by the screen's pixel ratio; these
// follow the same rule.
QPointF logicalFromNative(const QPointF& native);
QRectF logicalFromNative(const QRectF& native);
// The way back, for what is sent to the X server. A rectangle goes by the rule of the screen that
// holds most of it, wherever its corners lie.
QPointF nativeFromLogical(const QPointF& logical);
QRectF nativeFromLogical(const QRectF& logical);
// The device pixels whose positions lie within a closed area of Qt's coordinates (its edges
// included): those on which the pointer reads as inside it. None when no pixel does.
std::optional<QRect> nativePixelsWithin(const QRectF& logical);
// Where the screen lies among the others, in device pixels.
QRect nativeGeometry(const QScreen& screen);

} // namespace pelvane
