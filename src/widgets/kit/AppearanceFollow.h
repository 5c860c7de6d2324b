#pragma once

#include "widgets/kit/SystemColors.h"

#include <QPalette>

#include <functional>

class QWidget;

namespace pelvane {

// For what a view sets once from the colours of the light or dark appearance (a label's palette, a
// symbol's colour) instead of drawing it from SystemColors each time: `apply` runs now, and again
// whenever the appearance changes while `widget` lives (it comes as a new palette, see
// DesktopAppearance). A widget that paints itself from SystemColors needs none of this.
void followAppearance(QWidget* widget, std::function<void()> apply);

// Runs `apply` whenever the appearance changes while `widget` lives, not now.
void onAppearanceChange(QWidget* widget, std::function<void()> apply);

// `role` of the widget's palette in the appearance's `color` (at `opacity`), now and after every
// change of the appearance.
void followAppearance(
    QWidget* widget, QPalette::ColorRole role, QColor (*color)(SystemColors::Appearance), qreal opacity = 1);

} // namespace pelvane
