#include "widgets/kit/CachedPicture.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <cmath>

namespace pelvane {

void CachedPicture::draw(
    QPainter& painter, const QString& key, QSize size, const std::function<void(QPainter&)>& paint)
{
    const QTransform& world = painter.worldTransform();
    const bool whole = world.type() <= QTransform::TxTranslate && world.dx() == std::round(world.dx())
        && world.dy() == std::round(world.dy());
    if (!whole || size.isEmpty()) {
        paint(painter);
        return;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    // Made of whole numbers alone: a picture is looked up at every repaint of what shows it.
    const QString fullKey = QStringLiteral("pelvane-picture-") + key + u'-' + QString::number(size.width())
        + u'x' + QString::number(size.height()) + u'@' + QString::number(qRound64(ratio * 1000));
    QPixmap pixmap;
    if (!QPixmapCache::find(fullKey, &pixmap)) {
        pixmap = QPixmap(size * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter offscreen(&pixmap);
        offscreen.setRenderHints(painter.renderHints());
        paint(offscreen);
        offscreen.end();
        QPixmapCache::insert(fullKey, pixmap);
    }
    painter.drawPixmap(QPointF(0, 0), pixmap);
}

} // namespace pelvane
