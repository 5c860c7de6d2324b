#pragma once

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace pelvane {

// An icon engine that keeps no pixels: every pixmap asked for is painted afresh by paint(), so the
// icon follows the appearance of the moment at any size.
class PaintedIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }
};

} // namespace pelvane
