/*
 * Scales a day's low and high to the span of all days and paints the result as a gradient bar
 * centred vertically on a rounded track.
 */
#include "widgets/weather/TemperatureRange.h"

#include "widgets/kit/SystemColors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace pelvane {

TemperatureRange::TemperatureRange(double low, double high, double lowest, double highest, QWidget* parent)
    : QWidget(parent)
    , m_low(low)
    , m_high(high)
    , m_lowest(lowest)
    , m_highest(highest)
{
    setFixedHeight(int(barHeight));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TemperatureRange::setRange(double low, double high, double lowest, double highest)
{
    m_low = low;
    m_high = high;
    m_lowest = lowest;
    m_highest = highest;
    update();
}

// With 10 to 20 in a span of 0 to 40 on a track 200 wide, the width is 10/40 of 200, which is 50,
// and the start is 50 as well.
TemperatureRange::Bar TemperatureRange::bar(
    double low, double high, double lowest, double highest, qreal width)
{
    // A span of one degree or less counts as 1, so equal extremes do not divide by zero.
    const double span = highest - lowest > 1 ? highest - lowest : 1;
    const qreal w = std::max<qreal>((high - low) / span * width, minimumBarWidth);
    // A low and high both at 40 in that span get width 6 and are pulled back from 200 to 194.
    const qreal x = std::max<qreal>(0, std::min<qreal>((low - lowest) / span * width, width - w));
    return {x, w};
}

void TemperatureRange::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal w = width();
    const qreal h = std::min<qreal>(barHeight, height());
    const qreal y = (height() - h) / 2;
    painter.setBrush(SystemColors::withOpacity(SystemColors::primary(), trackOpacity));
    painter.drawRoundedRect(QRectF(0, y, w, h), h / 2, h / 2);
    const Bar shown = bar(m_low, m_high, m_lowest, m_highest, w);
    const QRectF rect(shown.x, y, shown.width, h);
    QLinearGradient gradient(rect.topLeft(), rect.topRight());
    gradient.setColorAt(0, SystemColors::cyan());
    gradient.setColorAt(0.5, SystemColors::yellow());
    gradient.setColorAt(1, SystemColors::orange());
    painter.setBrush(gradient);
    painter.drawRoundedRect(rect, h / 2, h / 2);
}

} // namespace pelvane
