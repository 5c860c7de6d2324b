#pragma once

#include "core/layout/ProfileColor.h"

#include <QColor>
#include <QIcon>

namespace pelvane {

// A profile colour on screen: the system colour of its name, following the light or dark
// appearance each time it is drawn.
QColor nsColor(ProfileColor color);

// A filled circle of `diameter` in the colour, for menus and the colour picker. The image is drawn
// afresh at each use, so it follows the appearance, and keeps its colours in menus.
QIcon swatch(ProfileColor color, qreal diameter);

// The ring that stands for "no colour": a 1-point outline in the tertiary label colour.
QIcon emptySwatch(qreal diameter);

} // namespace pelvane
