#pragma once

#include <QImage>
#include <QRect>

#include <xcb/xcb.h>

namespace pelvane {

// A rectangle of a window or pixmap, as 32-bit pixels in the byte order Qt uses on this machine: opaque
// for a 24-bit drawable, premultiplied for a 32-bit one. Null where the server keeps its pixels in
// another byte order or depth, or the rectangle cannot be read.
QImage readX11Image(xcb_connection_t* c, xcb_drawable_t drawable, const QRect& rect);

} // namespace pelvane
