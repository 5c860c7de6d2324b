#pragma once

#include <QPointF>
#include <QRectF>

namespace pelvane {

// The X server counts in device pixels, Qt in device-independent ones. Qt keeps each screen's
// top-left corner where the X server has it and scales the rest by the screen's pixel ratio; these
// follow the same rule.
QPointF logicalFromNative(const QPointF& native);
QRectF logicalFromNative(const QRectF& native);
// The way back, for what is sent to the X server.
QPointF nativeFromLogical(const QPointF& logical);
QRectF nativeFromLogical(const QRectF& logical);

} // namespace pelvane
