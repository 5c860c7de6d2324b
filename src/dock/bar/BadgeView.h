#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;
class QPaintDevice;

namespace pelvane {

// The red count badge at an icon's top-trailing corner: a circle for one character, a capsule for
// longer texts. Drawn by the tile it decorates.
struct BadgeView {
    QString text;
    qreal unit = 0; // the size of the tile it decorates

    static constexpr qreal diameterShare = 0.36;
    static constexpr qreal minimumDiameter = 14;
    static constexpr qreal fontShare = 0.62;
    static constexpr qreal paddingShare = 0.28;
    // The height of the text's line, of its font size (the interface font's line).
    static constexpr qreal lineHeightShare = 1.2;
    // How far the badge sits right of and above the tile's corner, as shares of the tile's size.
    static constexpr qreal offsetRightShare = 0.04;
    static constexpr qreal offsetUpShare = 0.02;

    qreal diameter() const;
    qreal fontSize() const;
    // Its size for the text measured on `device` (the screen when none).
    QSizeF size(const QPaintDevice* device = nullptr) const;
    // Its frame for a tile drawn in `tile`.
    QRectF frame(const QRectF& tile, const QPaintDevice* device = nullptr) const;
    void paint(QPainter& painter, const QRectF& tile) const;
};

} // namespace pelvane
