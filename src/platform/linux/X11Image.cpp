/*
 * Copies a rectangle of a drawable from the X server into a QImage, waiting for the server's
 * reply. Rows are copied as they are, apart from the top byte of opaque pixels, so byte order,
 * depth, bits per pixel and data length are checked first, and a mismatch gives a null image.
 */
#include "platform/linux/X11Image.h"

#include "platform/linux/X11Reply.h"

#include <QtEndian>

#include <cstring>

namespace pelvane {

QImage readX11Image(xcb_connection_t* c, xcb_drawable_t drawable, const QRect& rect)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    const bool lsbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    if (lsbFirst != (Q_BYTE_ORDER == Q_LITTLE_ENDIAN))
        return {};
    X11Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, int16_t(rect.x()), int16_t(rect.y()),
            uint16_t(rect.width()), uint16_t(rect.height()), ~0u),
        nullptr));
    if (!reply || (reply->depth != 24 && reply->depth != 32))
        return {};
    int bitsPerPixel = 0;
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem; xcb_format_next(&format)) {
        if (format.data->depth == reply->depth)
            bitsPerPixel = format.data->bits_per_pixel;
    }
    // Rows of 32-bit pixels need no padding: a 100 by 50 rectangle has a stride of 400 bytes and
    // needs 20000 bytes. With less data the copy below would read past the reply.
    const qsizetype stride = qsizetype(rect.width()) * 4;
    if (bitsPerPixel != 32 || xcb_get_image_data_length(reply.get()) < stride * rect.height())
        return {};
    const bool opaque = reply->depth == 24;
    QImage image(rect.size(), opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    const uint8_t* data = xcb_get_image_data(reply.get());
    for (int y = 0; y < rect.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        std::memcpy(line, data + y * stride, size_t(stride));
        // The unused byte of a 24-bit pixel is whatever the server left there.
        if (opaque) {
            for (int x = 0; x < rect.width(); ++x)
                line[x] |= 0xff000000u;
        }
    }
    return image;
}

} // namespace pelvane
