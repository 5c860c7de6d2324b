/*
 * Converts colours between sRGB and OKLab and blends them there. fromColor undoes the sRGB
 * transfer curve, applies a matrix, takes cube roots and applies a second matrix; toColor runs the
 * inverse steps in the opposite order. The constants of the two directions belong together, so
 * changing one side alone breaks the round trip.
 */
#include "widgets/kit/OkLab.h"

#include <algorithm>
#include <cmath>

namespace pelvane {

namespace {

double toLinear(double channel)
{
    // The matrices work on linear light, not on encoded channels: an encoded 0.5 becomes about
    // 0.214.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double fromLinear(double channel)
{
    // An OKLab colour can lie outside what sRGB shows, which gives channels below 0 or above 1.
    channel = std::clamp(channel, 0.0, 1.0);
    return channel <= 0.0031308 ? channel * 12.92 : 1.055 * std::pow(channel, 1 / 2.4) - 0.055;
}

} // namespace

OkLab OkLab::fromColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    const double r = toLinear(rgb.redF());
    const double g = toLinear(rgb.greenF());
    const double b = toLinear(rgb.blueF());
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
        1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
        0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

QColor OkLab::toColor(qreal alpha) const
{
    // Cubing undoes the cube root and keeps the sign of a negative base.
    const double l = std::pow(L + 0.3963377774 * a + 0.2158037573 * b, 3);
    const double m = std::pow(L - 0.1055613458 * a - 0.0638541728 * b, 3);
    const double s = std::pow(L - 0.0894841775 * a - 1.2914855480 * b, 3);
    const double r = 4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s;
    const double g = -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s;
    const double bl = -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s;
    return QColor::fromRgbF(float(fromLinear(r)), float(fromLinear(g)), float(fromLinear(bl)),
        float(std::clamp(alpha, 0.0, 1.0)));
}

QColor OkLab::mix(const QColor& from, const QColor& to, qreal t)
{
    const OkLab a = fromColor(from);
    const OkLab b = fromColor(to);
    const OkLab blend {a.L + (b.L - a.L) * t, a.a + (b.a - a.a) * t, a.b + (b.b - a.b) * t};
    // The opacity skips OKLab: from 1 to 0.5 at t 0.5 it is 0.75. `t` itself is not clamped here,
    // only the resulting channels and opacity are, in toColor.
    return blend.toColor(from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

} // namespace pelvane
