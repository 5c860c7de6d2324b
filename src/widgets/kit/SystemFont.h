#pragma once

#include <QFont>

class QPaintDevice;

namespace pelvane {

// The interface font at a size given in device-independent pixels, which may be fractional (a
// badge's text is 0.62 of its diameter). Fonts are sized in points through the device's logical
// resolution, the only way Qt keeps a fractional pixel size.
struct SystemFont {
    static QFont ofSize(qreal pixels, QFont::Weight weight, const QPaintDevice* device = nullptr);
};

} // namespace pelvane
