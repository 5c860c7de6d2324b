#pragma once

#include <QColor>

namespace pelvane {

// A colour in the OKLab space, where equal steps look like equal changes of colour: blends made here
// darken and lighten a tint without the muddy greys of a blend in sRGB.
struct OkLab {
    double L = 0;
    double a = 0;
    double b = 0;

    // From an sRGB colour (its opacity is not kept).
    static OkLab fromColor(const QColor& color);
    // Back to sRGB, each channel clamped to what sRGB can show, at `alpha`.
    QColor toColor(qreal alpha = 1) const;

    // `from` moved the fraction `t` (0 ... 1) of the way toward `to`, blended in OKLab; the opacity
    // is blended linearly.
    static QColor mix(const QColor& from, const QColor& to, qreal t);
};

} // namespace pelvane
