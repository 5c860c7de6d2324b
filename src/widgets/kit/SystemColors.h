#pragma once

#include <QColor>

namespace pelvane {

// The macOS system colours the views use, with their light and dark values, so the Dock looks
// the same on every desktop. Each colour follows the current appearance unless one is given.
class SystemColors {
public:
    enum class Appearance { light, dark };

    // The desktop's light or dark preference: dark when the application palette's window colour is
    // dark. The Dock's surfaces (the bar, the popouts, the stack page) fill themselves to match it,
    // light or dark (DockBackdrop), so labels drawn in it contrast with what lies behind them.
    static Appearance currentAppearance();
    // The appearance whose labels read on `background`: dark (light text) on a dark colour, light
    // (dark text) on a light one, whichever gives the text the higher contrast.
    static Appearance appearanceOver(QColor background);
    // The contrast ratio of two opaque colours by their relative luminance, 1 to 21 (WCAG 2).
    static qreal contrastRatio(QColor a, QColor b);

    static QColor red(Appearance appearance = currentAppearance());
    static QColor orange(Appearance appearance = currentAppearance());
    static QColor yellow(Appearance appearance = currentAppearance());
    static QColor green(Appearance appearance = currentAppearance());
    static QColor mint(Appearance appearance = currentAppearance());
    static QColor teal(Appearance appearance = currentAppearance());
    static QColor cyan(Appearance appearance = currentAppearance());
    static QColor blue(Appearance appearance = currentAppearance());
    static QColor indigo(Appearance appearance = currentAppearance());
    static QColor purple(Appearance appearance = currentAppearance());
    static QColor pink(Appearance appearance = currentAppearance());
    static QColor brown(Appearance appearance = currentAppearance());
    static QColor gray(Appearance appearance = currentAppearance());

    // Text and line colours: translucent black on light, translucent white on dark.
    static QColor label(Appearance appearance = currentAppearance());
    static QColor secondaryLabel(Appearance appearance = currentAppearance());
    static QColor tertiaryLabel(Appearance appearance = currentAppearance());
    static QColor quaternaryLabel(Appearance appearance = currentAppearance());
    static QColor separator(Appearance appearance = currentAppearance());
    // The primary foreground of text and shapes; the label colour.
    static QColor primary(Appearance appearance = currentAppearance()) { return label(appearance); }
    // The program's accent colour (sRGB 254, 51, 18), the same in light and dark mode: prominent
    // buttons, switches, selections and highlights.
    static QColor brand();
    // The meters of the system figures, the same in light and dark mode: memory and download in
    // blue, processor and upload in purple.
    static QColor meterBlue();
    static QColor meterPurple();
    // The same colour with its opacity multiplied by `opacity`.
    static QColor withOpacity(QColor color, qreal opacity);
};

} // namespace pelvane
