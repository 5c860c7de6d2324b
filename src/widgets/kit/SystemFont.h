#pragma once

#include <QFont>

class QPaintDevice;

namespace pelvane {

// The interface font at a size given in device-independent pixels, which may be fractional (a
// badge's text is 0.62 of its diameter). Fonts are sized in points through the device's logical
// resolution, the only way Qt keeps a fractional pixel size.
struct SystemFont {
    static QFont ofSize(qreal pixels, QFont::Weight weight, const QPaintDevice* device = nullptr);

    // The font, or failing that a font of the same size and weight, whose ten digits share one
    // advance, so that a changing number does not shift. Qt 6.4 cannot switch on a font's tabular
    // figures, so the family is checked and replaced when its digits differ in width.
    static QFont monospacedDigits(QFont font);
    // True when the font's ten ASCII digits have one advance.
    static bool hasMonospacedDigits(const QFont& font);
    // The font shrunk just enough for `text` to fit `width` on one line, but not below
    // `minimumScale` of its size; unchanged when the text fits.
    static QFont shrunkToFit(QFont font, const QString& text, qreal width, qreal minimumScale);
};

} // namespace pelvane
