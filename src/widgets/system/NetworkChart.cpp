/*
 * Draws two histories on one scale, the received one as a filled solid curve and the sent one as a
 * dotted line. Both go through Sparkline::path with the same ceiling and capacity, which keeps
 * them comparable. The ceiling is static, so the network tile's small chart uses the same scale.
 */
#include "widgets/system/NetworkChart.h"

#include "widgets/kit/Sparkline.h"
#include "widgets/kit/SystemColors.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace pelvane {

NetworkChart::NetworkChart(QList<double> received, QList<double> sent, qsizetype capacity, QWidget* parent)
    : QWidget(parent)
    , m_received(std::move(received))
    , m_sent(std::move(sent))
    , m_capacity(capacity)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(height);
}

// The peak of both lists plus a tenth of headroom, so 2000 gives 2200 unless minimumCeiling is
// larger. The search starts at 0 and so ignores negative values; NaN is passed over because it
// compares false.
double NetworkChart::ceiling(const QList<double>& received, const QList<double>& sent)
{
    if (received.isEmpty() && sent.isEmpty())
        return minimumCeiling;
    double largest = 0;
    for (const QList<double>* values : {&received, &sent})
        for (const double value : *values)
            largest = std::max(largest, value);
    return std::max(largest * 1.1, minimumCeiling);
}

void NetworkChart::setHistories(QList<double> received, QList<double> sent, qsizetype capacity)
{
    // Unchanged data costs no repaint.
    if (received == m_received && sent == m_sent && capacity == m_capacity)
        return;
    m_received = std::move(received);
    m_sent = std::move(sent);
    m_capacity = capacity;
    update();
}

QSize NetworkChart::sizeHint() const
{
    return {200, height};
}

void NetworkChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    QPainterPath shape;
    shape.addRoundedRect(area, radius, radius);
    // Keeps the curves and the fill inside the rounded corners.
    painter.setClipPath(shape);
    QColor background = SystemColors::primary();
    background.setAlphaF(0.05f);
    painter.fillPath(shape, background);

    const double top = ceiling(m_received, m_sent);
    QColor fill = SystemColors::meterBlue();
    fill.setAlphaF(0.18f);
    // The fill goes first so that both lines stay on top of it.
    painter.fillPath(Sparkline::path(area, m_received, top, m_capacity, true), fill);

    QPen pen(SystemColors::meterPurple(), lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    // Dots 3.5 points apart, in pen widths as Qt counts them; a tiny dash, as Qt drops zero-long ones.
    pen.setDashPattern({tinyDash, 3.5 / lineWidth});
    painter.strokePath(Sparkline::path(area, m_sent, top, m_capacity, false), pen);
    pen.setColor(SystemColors::meterBlue());
    // Replaces the dashes set above, so the received line comes out unbroken.
    pen.setStyle(Qt::SolidLine);
    painter.strokePath(Sparkline::path(area, m_received, top, m_capacity, false), pen);
}

} // namespace pelvane
