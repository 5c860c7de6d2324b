/*
 * Paints a quote's closes as a stroked line over a dotted fill. The setters store state and
 * schedule a repaint; paintEvent() hands that state to the static paint(), which turns the closes
 * into height fractions and has Sparkline build the line and the area that clips the dots. The
 * dots go first, so the line lies on top.
 */
#include "widgets/stocks/StockChart.h"

#include "core/stocks/StocksChart.h"
#include "widgets/kit/Sparkline.h"
#include "widgets/stocks/DotField.h"
#include "widgets/stocks/StocksSettings.h"

#include <QPainter>

namespace pelvane {

StockChart::StockChart(qreal lineWidth, QWidget* parent)
    : QWidget(parent)
    , m_lineWidth(lineWidth)
{
    // Clicks fall through to the parent, so a watchlist row gets those made on its chart.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StockChart::setQuote(std::optional<StockQuote> quote)
{
    // An owner may pass the same quote on every refresh; an equal one costs no repaint.
    if (quote == m_quote)
        return;
    m_quote = std::move(quote);
    update();
}

void StockChart::setLineWidth(qreal lineWidth)
{
    if (lineWidth == m_lineWidth)
        return;
    m_lineWidth = lineWidth;
    update();
}

void StockChart::setAppearance(std::optional<SystemColors::Appearance> appearance)
{
    m_appearance = appearance;
    update();
}

QList<double> StockChart::values(const StockQuote& quote)
{
    const auto range = Stocks::chartRange(quote.closes, quote.previousClose);
    QList<double> result;
    result.reserve(quote.closes.size());
    for (const double close : quote.closes)
        result.append(range ? range->position(close) : 0.5);
    return result;
}

void StockChart::paint(QPainter& painter, const QRectF& rect, const StockQuote& quote, qreal lineWidth,
    SystemColors::Appearance appearance)
{
    // Half a line above and below, so the stroke is whole at the extremes.
    const QRectF plot = rect.adjusted(0, lineWidth / 2, 0, -lineWidth / 2);
    const QList<double> values = StockChart::values(quote);
    const QPainterPath line = Sparkline::path(plot, values, 1, values.size(), false);
    if (line.isEmpty())
        return;
    const QColor tint = StocksSettings::tint(quote.change(), appearance);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Dots only in the area under the line.
    painter.setClipPath(Sparkline::path(plot, values, 1, values.size(), true), Qt::IntersectClip);
    // Both sizes grow with the line: width 2 gives dots 5.2 apart with a radius of 0.9.
    painter.fillPath(DotField::path(plot, dotSpacingShare * lineWidth, dotRadiusShare * lineWidth),
        SystemColors::withOpacity(tint, dotOpacity));
    // Drops the clip before the stroke, whose upper half lies outside the area and would be cut
    // off.
    painter.restore();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(tint, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter.strokePath(line, pen);
    painter.restore();
}

void StockChart::paintEvent(QPaintEvent*)
{
    if (!m_quote)
        return;
    QPainter painter(this);
    paint(painter, rect(), *m_quote, m_lineWidth, m_appearance.value_or(SystemColors::currentAppearance()));
}

} // namespace pelvane
