#pragma once

#include <QColor>
#include <QList>

class QWidget;

namespace pelvane {

class ElidedLabel;

// Small pieces the system tiles and popouts build from.
class SystemViewParts {
public:
    SystemViewParts() = delete;

    // A label of a tile that lets clicks through to the tile; no colour draws in the primary one.
    static ElidedLabel* passiveLabel(QWidget* parent, QColor color = {});
};

} // namespace pelvane
