#pragma once

#include "core/items/FolderColor.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;
class QPaintDevice;

namespace pelvane {

// The drawn folder of a folder item with a colour: a darker back panel with a tab, a lighter front
// panel shading down to the tint, and an optional letter on the front. Drawn at any square size, so
// the bar's tile uses it at every magnification.
struct FolderArt {
    // The base colour of each tint (sRGB, opaque).
    static QColor tint(FolderColor color);
    // The back panel: the tint 25 % toward black; the top of the front panel: 15 % toward white
    // (both blended in OKLab).
    static QColor backColor(FolderColor color);
    static QColor frontTopColor(FolderColor color);

    // The back panel inside `rect`: a body below 0.14 of the height and a tab 0.42 of the width
    // rising above it on the left, both with corners of 0.08 of the width.
    static QPainterPath backShape(const QRectF& rect);
    // Where the folder sits in a square of side s: 0.84 s wide, 0.74 of that high, centred.
    static QRectF folderRect(const QRectF& square);
    // The letter's font for a square of side `size`: 0.3 of it, semibold.
    static QFont letterFont(qreal size, const QPaintDevice* device = nullptr);

    // Draws the folder into `square`; an empty letter draws none.
    static void paint(QPainter& painter, const QRectF& square, FolderColor color, const QString& letter);
};

} // namespace pelvane
