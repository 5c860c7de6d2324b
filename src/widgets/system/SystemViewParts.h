#pragma once

#include "widgets/kit/SystemColors.h"

#include <QColor>
#include <QList>

class QWidget;

namespace pelvane {

class ElidedLabel;

// Small pieces the system tiles and popouts build from.
class SystemViewParts {
public:
    SystemViewParts() = delete;

    // A label of a tile that lets clicks through to the tile, in `color` of the appearance at each
    // repaint (so that it follows a switch between light and dark); none draws in the primary one.
    static ElidedLabel* passiveLabel(QWidget* parent, QColor (*color)(SystemColors::Appearance) = nullptr);
};

} // namespace pelvane
