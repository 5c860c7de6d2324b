/*
 * Paints one filled, antialiased disc in a fixed-size widget; colour and diameter are set at
 * construction.
 */
#include "widgets/calendar/CalendarDot.h"

#include <QPainter>

#include <cmath>

namespace pelvane {

CalendarDot::CalendarDot(QColor color, const WidgetContext& context, QWidget* parent)
    : QWidget(parent)
    , m_color(std::move(color))
    , m_diameter(diameterShare * context.referenceHeight())
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Rounded up so that the disc is not clipped: a reference height of 50 gives a diameter of 4.5
    // in a 5-pixel widget, centred at 2.5.
    const int side = int(std::ceil(m_diameter));
    setFixedSize(side, side);
}

void CalendarDot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    QRectF disc(0, 0, m_diameter, m_diameter);
    disc.moveCenter(QRectF(rect()).center());
    painter.drawEllipse(disc);
}

} // namespace pelvane
