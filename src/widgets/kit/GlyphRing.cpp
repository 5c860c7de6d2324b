#include "widgets/kit/GlyphRing.h"

#include "core/ClampedFraction.h"
#include "widgets/kit/CachedPicture.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/WindowConcealment.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QRegion>
#include <QtMath>

#include <cmath>
#include <numbers>
#include <utility>

namespace pelvane {

GlyphRing::GlyphRing(double progress, QColor tint, qreal size, QWidget* center, QWidget* parent)
    : QWidget(parent)
    , m_progress(progress)
    , m_tint(tint)
    , m_size(size)
    , m_center(center)
    , m_motion(new SpringValue(Spring {springResponse, springDamping}, clampedFraction(progress), this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(sizeHint());
    if (m_center)
        m_center->setParent(this);
    m_shownProgress = shownFraction(m_motion->value());
    // A step of the arc repaints the part of the ring it swept, not the ring and its centre.
    connect(m_motion, &SpringValue::valueChanged, this, [this] {
        const double before = std::exchange(m_shownProgress, shownFraction(m_motion->value()));
        update(sweptRect(before, m_shownProgress));
    });
    placeCenter();
}

void GlyphRing::setProgress(double progress)
{
    m_progress = progress;
    m_motion->setTarget(clampedFraction(progress), WindowConcealment::isInSight(*this));
}

void GlyphRing::setTint(QColor tint)
{
    if (tint == m_tint)
        return;
    m_tint = tint;
    update();
}

void GlyphRing::setRingSize(qreal size)
{
    if (size == m_size)
        return;
    m_size = size;
    setFixedSize(sizeHint());
    update();
}

double GlyphRing::displayedProgress() const
{
    return m_motion->value();
}

double GlyphRing::shownFraction(double progress)
{
    return progress > 0 ? std::min(progress, 1.0) : 0;
}

QRect GlyphRing::sweptRect(double from, double to) const
{
    if (from == to)
        return {};
    if (from > to)
        std::swap(from, to);
    const qreal line = lineShare * m_size;
    const QPointF centre(width() / 2.0, height() / 2.0);
    const qreal radius = (m_size - line) / 2;
    const auto at = [&](double fraction) {
        const double angle = fraction * 2 * std::numbers::pi;
        return centre + QPointF(radius * std::sin(angle), -radius * std::cos(angle));
    };
    // The arc's ends and the points where it turns (12, 3, 6 and 9 o'clock) between them, with the
    // round caps' reach and a pixel of smoothing around them.
    qreal left = std::min(at(from).x(), at(to).x());
    qreal right = std::max(at(from).x(), at(to).x());
    qreal top = std::min(at(from).y(), at(to).y());
    qreal bottom = std::max(at(from).y(), at(to).y());
    for (const double quarter : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        if (quarter <= from || quarter >= to)
            continue;
        const QPointF point = at(quarter);
        left = std::min(left, point.x());
        right = std::max(right, point.x());
        top = std::min(top, point.y());
        bottom = std::max(bottom, point.y());
    }
    const qreal reach = line / 2 + 2;
    return QRectF(QPointF(left - reach, top - reach), QPointF(right + reach, bottom + reach)).toAlignedRect()
        & rect();
}

QSize GlyphRing::sizeHint() const
{
    const int side = static_cast<int>(std::ceil(m_size));
    return QSize(side, side);
}

void GlyphRing::resizeEvent(QResizeEvent*)
{
    placeCenter();
}

void GlyphRing::placeCenter()
{
    if (!m_center)
        return;
    QSize hint = m_center->sizeHint();
    if (!hint.isValid())
        hint = m_center->size();
    hint = hint.boundedTo(size());
    m_center->setGeometry(QRect(QPoint((width() - hint.width()) / 2, (height() - hint.height()) / 2), hint));
}

void GlyphRing::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A step of the arc shorter than a quarter of a pixel along the ring is not drawn on its own, and
    // the arc has settled within half a pixel of its end.
    m_motion->setResolution(0.25 / (M_PI * std::max<qreal>(1, m_size)));
    m_motion->setSettledWithin(0.5 / (M_PI * std::max<qreal>(1, m_size)));
    const qreal line = lineShare * m_size;
    const QRectF square((width() - m_size) / 2, (height() - m_size) / 2, m_size, m_size);
    const QRectF circle = square.adjusted(line / 2, line / 2, -line / 2, -line / 2);
    // Whole rings are drawn once for each size and colour and copied from then on: a smooth stroke
    // over many rows is costly to fill, and Qt spreads such a fill over its helper threads, which
    // wakes them for every frame of a motion.
    const auto ring = [&](const QColor& color) {
        CachedPicture::draw(painter,
            CachedPicture::Key {"glyph-ring", {qRound64(m_size * 64), qint64(color.rgba64())}}, size(),
            [&](QPainter& offscreen) {
                offscreen.setBrush(Qt::NoBrush);
                offscreen.setPen(QPen(color, line));
                offscreen.drawEllipse(circle);
            });
    };
    ring(SystemColors::withOpacity(SystemColors::primary(), trackOpacity));
    // Nothing at all for an empty ring: a round-capped arc of no length would still draw a dot.
    const double p = displayedProgress();
    if (!(p > 0))
        return;
    if (p >= 1) {
        ring(m_tint);
        return;
    }
    // The arc is the whole tinted ring cut to the wedge it sweeps, clockwise from 12 o'clock, with a
    // dot of the stroke's width at either end: the round caps, which also cover the cut's edges.
    const QPointF centre = circle.center();
    const qreal radius = circle.width() / 2;
    const double sweep = p * 2 * std::numbers::pi;
    painter.save();
    painter.setClipRegion(wedge(centre, radius + line, sweep), Qt::IntersectClip);
    ring(m_tint);
    painter.restore();
    // A step of the arc repaints where it swept: the cap at 12 o'clock is mostly not in it. A cap is
    // copied from a picture of the dot placed to a quarter of a pixel, one for each such place: a
    // small smooth disc costs as much to fill as many rows of the ring.
    const QRect repainted = event->rect();
    const int side = qCeil(line) + 2;
    for (const double angle : {0.0, sweep}) {
        const QPointF end = centre + QPointF(radius * std::sin(angle), -radius * std::cos(angle));
        const QPointF corner = end - QPointF(line / 2, line / 2);
        const QPoint whole(qFloor(corner.x()), qFloor(corner.y()));
        const QPoint quarters = ((corner - QPointF(whole)) * 4).toPoint();
        if (!QRect(whole, QSize(side, side)).intersects(repainted))
            continue;
        painter.save();
        painter.translate(whole);
        const CachedPicture::Key key {"glyph-ring-cap",
            {qRound64(line * 64), qint64(m_tint.rgba64()), quarters.x() * 8 + quarters.y()}};
        CachedPicture::draw(painter, key, QSize(side, side), [&](QPainter& cap) {
            cap.setPen(Qt::NoPen);
            cap.setBrush(m_tint);
            cap.drawEllipse(QRectF(QPointF(quarters) / 4, QSizeF(line, line)));
        });
        painter.restore();
    }
}

QRegion GlyphRing::wedge(QPointF centre, qreal reach, double sweep)
{
    // The outer edge in steps of at most 10°, far enough out that its chords stay beyond the ring.
    const int steps = std::max(1, int(std::ceil(sweep / (std::numbers::pi / 18))));
    const qreal far = reach / std::cos(std::numbers::pi / 36);
    QPolygonF outline {centre};
    for (int i = 0; i <= steps; ++i) {
        const double angle = sweep * i / steps;
        outline.append(centre + QPointF(far * std::sin(angle), -far * std::cos(angle)));
    }
    return QRegion(outline.toPolygon(), Qt::WindingFill);
}

} // namespace pelvane
