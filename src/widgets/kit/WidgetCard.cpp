/*
 * Paints a widget's background, a rounded fill and a thin border in the primary colour, through a
 * cached picture.
 */
#include "widgets/kit/WidgetCard.h"

#include "widgets/kit/CachedPicture.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/SystemColors.h"

#include <QPainter>

namespace pelvane {

WidgetCard::WidgetCard(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

qreal WidgetCard::cornerRadius() const
{
    // Looked up on each call, so a new host radius or height counts at the next paint. With no
    // radius handed down, a card 100 high gets 24.
    return ViewEnvironment::value(this, widgetCornerRadius).value_or(ownCornerShare * height());
}

void WidgetCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    const qreal radius = cornerRadius();
    const QColor primary = SystemColors::primary();
    // Whatever varies in the drawing must be in this key or the size, or an outdated picture could
    // be drawn. The radius counts in steps of 1/64: 24 becomes 1536.
    const CachedPicture::Key key {"card", {qRound64(radius * 64), primary.rgba()}};
    CachedPicture::draw(painter, key, size(), [&](QPainter& card) {
        card.fillPath(RoundedShape::rect(bounds, radius), SystemColors::withOpacity(primary, fillOpacity));
        // The border lies inside the shape's edge: the shape inset by half the line width.
        const qreal inset = strokeWidth / 2;
        QPen pen(SystemColors::withOpacity(primary, strokeOpacity), strokeWidth);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        card.strokePath(
            RoundedShape::rect(bounds.adjusted(inset, inset, -inset, -inset), radius - inset), pen);
    });
}

} // namespace pelvane
