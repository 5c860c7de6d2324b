/*
 * Supplies fixed colours in a light and a dark value, and decides which of the two applies.
 * Callers that name no appearance get the one `currentAppearance` reads from the application
 * palette at that call, so nothing is cached here. `appearanceOver` instead judges a given
 * background, through `contrastRatio` and the luminance beneath it.
 */
#include "widgets/kit/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

#include <cmath>

namespace pelvane {

namespace {

using Appearance = SystemColors::Appearance;

QColor pick(Appearance appearance, QColor light, QColor dark)
{
    return appearance == Appearance::dark ? dark : light;
}

// Channels run from 0 to 255 but alpha from 0 to 1; without an alpha the colour is opaque.
QColor rgba(int r, int g, int b, qreal alpha = 1)
{
    QColor color(r, g, b);
    color.setAlphaF(alpha);
    return color;
}

// Below this lightness of the palette's window colour the desktop counts as dark.
constexpr int darkWindowLightness = 128;

} // namespace

SystemColors::Appearance SystemColors::currentAppearance()
{
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    // Lightness runs from 0 to 255, and exactly 128 counts as light. This is not the luminance
    // `appearanceOver` works with: a grey of 120 is dark here but light there.
    return window.lightness() < darkWindowLightness ? Appearance::dark : Appearance::light;
}

namespace {

// The relative luminance of an sRGB colour (WCAG 2).
qreal luminance(QColor color)
{
    // Undoes the sRGB transfer curve, which is a straight line near black and a power curve above
    // it, since the weights below apply to linear light only.
    const auto linear = [](qreal c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    // The weights add up to 1, so black gives 0 and white gives 1. Alpha is not read.
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

} // namespace

SystemColors::Appearance SystemColors::appearanceOver(QColor background)
{
    // For a grey of 128 the luminance is about 0.216: white text reaches about 3.9 and black about
    // 5.3, so the answer is light. A tie also gives light.
    return contrastRatio(background, Qt::white) > contrastRatio(background, Qt::black) ? Appearance::dark
                                                                                       : Appearance::light;
}

qreal SystemColors::contrastRatio(QColor a, QColor b)
{
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    // Larger over smaller makes the order of the arguments irrelevant. The 0.05 keeps the divisor
    // above zero: white against black is 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor SystemColors::red(Appearance a)
{
    return pick(a, rgba(255, 59, 48), rgba(255, 69, 58));
}
QColor SystemColors::orange(Appearance a)
{
    return pick(a, rgba(255, 149, 0), rgba(255, 159, 10));
}
QColor SystemColors::yellow(Appearance a)
{
    return pick(a, rgba(255, 204, 0), rgba(255, 214, 10));
}
QColor SystemColors::green(Appearance a)
{
    return pick(a, rgba(40, 205, 65), rgba(50, 215, 75));
}
QColor SystemColors::mint(Appearance a)
{
    return pick(a, rgba(0, 199, 190), rgba(99, 230, 226));
}
QColor SystemColors::teal(Appearance a)
{
    return pick(a, rgba(89, 173, 196), rgba(106, 196, 220));
}
QColor SystemColors::cyan(Appearance a)
{
    return pick(a, rgba(85, 190, 240), rgba(90, 200, 245));
}
QColor SystemColors::blue(Appearance a)
{
    return pick(a, rgba(0, 122, 255), rgba(10, 132, 255));
}
QColor SystemColors::indigo(Appearance a)
{
    return pick(a, rgba(88, 86, 214), rgba(94, 92, 230));
}
QColor SystemColors::purple(Appearance a)
{
    return pick(a, rgba(175, 82, 222), rgba(191, 90, 242));
}
QColor SystemColors::pink(Appearance a)
{
    return pick(a, rgba(255, 45, 85), rgba(255, 55, 95));
}
QColor SystemColors::brown(Appearance a)
{
    return pick(a, rgba(162, 132, 94), rgba(172, 142, 104));
}
QColor SystemColors::gray(Appearance a)
{
    return pick(a, rgba(142, 142, 147), rgba(152, 152, 157));
}
QColor SystemColors::label(Appearance a)
{
    // The label colours are translucent, so what the eye sees depends on the surface behind;
    // `contrastRatio` ignores alpha and would rate this one as solid black or white.
    return pick(a, rgba(0, 0, 0, 0.85), rgba(255, 255, 255, 0.85));
}
QColor SystemColors::secondaryLabel(Appearance a)
{
    // A little stronger than the system's, so a caption keeps a contrast of 4.5 : 1 on the bar.
    return pick(a, rgba(0, 0, 0, 0.62), rgba(255, 255, 255, 0.62));
}
QColor SystemColors::tertiaryLabel(Appearance a)
{
    return pick(a, rgba(0, 0, 0, 0.26), rgba(255, 255, 255, 0.25));
}
QColor SystemColors::quaternaryLabel(Appearance a)
{
    return pick(a, rgba(0, 0, 0, 0.1), rgba(255, 255, 255, 0.1));
}
// Holds the same values as `quaternaryLabel` but is separate from it, so a change to one must be
// repeated in the other if they are to stay alike.
QColor SystemColors::separator(Appearance a)
{
    return pick(a, rgba(0, 0, 0, 0.1), rgba(255, 255, 255, 0.1));
}

QColor SystemColors::brand()
{
    return rgba(254, 51, 18);
}

QColor SystemColors::meterBlue()
{
    return rgba(47, 124, 246);
}

QColor SystemColors::meterPurple()
{
    return rgba(192, 75, 224);
}

QColor SystemColors::withOpacity(QColor color, qreal opacity)
{
    // Multiplies instead of replacing, so a translucent colour keeps its share: `secondaryLabel`
    // at 0.62 with an opacity of 0.5 becomes 0.31.
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

} // namespace pelvane
