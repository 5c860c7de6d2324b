/*
 * Draws a picture by copying it from a cache shared by every caller, painting it afresh on a miss.
 * A draw first checks that the painter's transform allows a plain copy, then looks up name,
 * values, size and device pixel ratio together. On a miss the callback paints an offscreen image,
 * which is shown and then stored.
 */
#include "widgets/kit/CachedPicture.h"

#include <QCache>
#include <QHashFunctions>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace pelvane {
namespace {

struct Stored {
    std::string_view name;
    std::array<qint64, 3> values;
    QSize size;
    qint64 ratio;

    bool operator==(const Stored&) const = default;
};

size_t qHash(const Stored& stored, size_t seed = 0)
{
    return qHashMulti(seed, QByteArrayView(stored.name.data(), qsizetype(stored.name.size())),
        stored.values[0], stored.values[1], stored.values[2], stored.size.width(), stored.size.height(),
        stored.ratio);
}

// Up to 16 MB of pictures, the least recently used going first; the cost is in kilobytes.
QCache<Stored, QImage>& pictures()
{
    static QCache<Stored, QImage> cache(16 * 1024);
    return cache;
}

} // namespace

void CachedPicture::draw(
    QPainter& painter, const Key& key, QSize size, const std::function<void(QPainter&)>& paint)
{
    const QTransform& world = painter.worldTransform();
    const bool whole = world.type() <= QTransform::TxTranslate && world.dx() == std::round(world.dx())
        && world.dy() == std::round(world.dy());
    if (!whole || size.isEmpty()) {
        paint(painter);
        return;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    // Thousandths as an integer keep equality and hash exact: a ratio of 1.5 becomes 1500.
    const Stored stored {key.name, key.values, size, qRound64(ratio * 1000)};
    if (const QImage* picture = pictures().object(stored)) {
        painter.drawImage(QPointF(0, 0), *picture);
        return;
    }
    QImage picture(size * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter offscreen(&picture);
    // Only the render hints carry over; pen, brush and font start at their defaults, so `paint`
    // must set what it needs.
    offscreen.setRenderHints(painter.renderHints());
    paint(offscreen);
    offscreen.end();
    painter.drawImage(QPointF(0, 0), picture);
    // Measured before the move below: 200 by 100 at ratio 2 takes 400 * 200 * 4 bytes, so 312. The
    // cache owns the image and deletes one that costs more than its limit at once, hence the
    // drawing first.
    const qsizetype kilobytes = qMax<qsizetype>(1, picture.sizeInBytes() / 1024);
    pictures().insert(stored, new QImage(std::move(picture)), kilobytes);
}

} // namespace pelvane
