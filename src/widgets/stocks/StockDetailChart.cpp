/*
 * Draws the detail chart from state pushed in through the setters, each of which schedules a
 * repaint. paintEvent() turns closes into height fractions with positions() and those into pixels
 * with points(), then paints the area, band, line, previous-close label and markers over one
 * another in that order. previousCloseY() uses the same range and plot as the closes, which keeps
 * the dashed line on their scale.
 */
#include "widgets/stocks/StockDetailChart.h"

#include "core/Texts.h"
#include "core/stocks/StocksChart.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/stocks/StocksSettings.h"

#include <QLinearGradient>
#include <QPainter>

namespace pelvane {

StockDetailChart::StockDetailChart(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The layout-free owner relies on this: the size is final at 292 by 130 as soon as the chart
    // is constructed.
    setFixedSize(sizeHint());
}

void StockDetailChart::setQuote(std::optional<StockQuote> quote)
{
    m_quote = std::move(quote);
    update();
}

void StockDetailChart::setShowsPreviousClose(bool shows)
{
    m_showsPreviousClose = shows;
    update();
}

void StockDetailChart::setHovered(std::optional<int> hovered)
{
    m_hovered = hovered;
    update();
}

void StockDetailChart::setComparison(std::optional<StockComparison> comparison)
{
    m_comparison = comparison;
    update();
}

void StockDetailChart::setAppearance(std::optional<SystemColors::Appearance> appearance)
{
    m_appearance = appearance;
    update();
}

QList<double> StockDetailChart::positions(const QList<double>& closes, std::optional<double> previousClose)
{
    // Passing the previous close lets it widen the range, so that its own line fits into the plot
    // too.
    const auto range = Stocks::chartRange(closes, previousClose);
    QList<double> result;
    result.reserve(closes.size());
    for (const double close : closes)
        result.append(range ? range->position(close) : 0.5);
    return result;
}

QList<QPointF> StockDetailChart::points(const QList<double>& positions, const QRectF& rect)
{
    QList<QPointF> result;
    if (positions.isEmpty())
        return result;
    // N points have N - 1 gaps: three across 292 lie 146 apart. The lower bound of 1 avoids
    // dividing by zero for a single close, which lands on the left edge.
    const qreal step = rect.width() / qreal(std::max<qsizetype>(positions.size() - 1, 1));
    // Heights are flipped because y grows downwards: in a plot from 6 to 124, fraction 0 gives
    // 124, 0.5 gives 65 and 1 gives 6.
    for (qsizetype i = 0; i < positions.size(); ++i)
        result.append({rect.left() + step * qreal(i), rect.bottom() - positions[i] * rect.height()});
    return result;
}

QPainterPath StockDetailChart::area(const QList<QPointF>& points, qreal bottom)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    // From the last point straight down, back along the bottom to below the first, then up to
    // close the shape.
    path.lineTo(points.last().x(), bottom);
    path.lineTo(points.first().x(), bottom);
    path.closeSubpath();
    return path;
}

qreal StockDetailChart::labelTop(qreal y)
{
    // At y = 14 the label starts at 0, still inside the chart; at y = 13 it would start above the
    // edge, so it goes below the line at 16.
    return y < labelFlipDistance ? y + 3 : y - labelFlipDistance;
}

QColor StockDetailChart::tint(const StockQuote& quote, const std::optional<StockComparison>& comparison,
    SystemColors::Appearance appearance)
{
    if (comparison)
        return StocksSettings::tint(comparison->difference, appearance);
    return StocksSettings::tint(quote.change(), appearance);
}

QRectF StockDetailChart::plot() const
{
    // At a height of 130 the plot runs from 6 to 124. The inset also leaves room for a marker's
    // radius of 4.5 at the extremes.
    return QRectF(0, plotInset, width(), height() - 2 * plotInset);
}

std::optional<qreal> StockDetailChart::previousCloseY() const
{
    if (!m_quote || !m_showsPreviousClose || !m_quote->previousClose)
        return std::nullopt;
    // Must use the same inputs as the positions() call in paintEvent(), or the dashed line would
    // sit at a height that doesn't match the closes.
    const auto range = Stocks::chartRange(m_quote->closes, m_quote->previousClose);
    if (!range)
        return std::nullopt;
    return plot().bottom() - plot().height() * range->position(*m_quote->previousClose);
}

void StockDetailChart::paintEvent(QPaintEvent*)
{
    if (!m_quote)
        return;
    const SystemColors::Appearance look = m_appearance.value_or(SystemColors::currentAppearance());
    const qreal w = width();
    const qreal h = height();
    // With the switch off the previous close stays out of the scale, so the closes alone spread
    // over the plot.
    const QList<QPointF> shown = points(
        positions(m_quote->closes, m_showsPreviousClose ? m_quote->previousClose : std::nullopt), plot());
    if (shown.isEmpty())
        return;
    const QColor colour = tint(*m_quote, m_comparison, look);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // The fade spans the whole widget, not the area, so a line lower down starts on a paler fill.
    QLinearGradient fade(0, 0, 0, h);
    fade.setColorAt(0, SystemColors::withOpacity(colour, areaTopOpacity));
    fade.setColorAt(1, SystemColors::withOpacity(colour, 0));
    painter.fillPath(area(shown, h), fade);

    // The indices come from outside and may not fit the quote held now. Checking one bound each is
    // enough only as long as start doesn't exceed end.
    const bool compares = m_comparison && m_comparison->start >= 0 && m_comparison->end < shown.size();
    if (compares) {
        const qreal left = shown[m_comparison->start].x();
        // At least one pixel, so that a narrow band stays visible.
        const qreal bandWidth = std::max<qreal>(shown[m_comparison->end].x() - left, 1);
        painter.fillRect(QRectF(left, 0, bandWidth, h), SystemColors::withOpacity(colour, bandOpacity));
    }

    QPainterPath line;
    line.moveTo(shown.first());
    for (qsizetype i = 1; i < shown.size(); ++i)
        line.lineTo(shown[i]);
    QPen pen(colour, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter.strokePath(line, pen);

    if (const auto y = previousCloseY()) {
        const QColor secondary = SystemColors::secondaryLabel(look);
        QPen dashed(SystemColors::withOpacity(secondary, previousCloseOpacity), 1, Qt::CustomDashLine,
            Qt::FlatCap, Qt::MiterJoin);
        // Dash lengths count in pen widths; at width 1 that is 3 pixels on and 3 off.
        dashed.setDashPattern({3, 3});
        painter.setPen(dashed);
        painter.drawLine(QPointF(0, *y), QPointF(w, *y));
        const QFont font
            = SystemFont::monospacedDigits(SystemFont::ofSize(labelFontSize, QFont::Medium, this));
        const QString label = Text::localized("Prev. close %1")
                                  .arg(StocksSettings::format(*m_quote->previousClose, *m_quote));
        const QFontMetricsF metrics(font);
        // The capsule ends at the right edge: for a label 60 wide it is 68 wide and starts at 224
        // of 292.
        const QRectF capsule(w - metrics.horizontalAdvance(label) - 2 * labelPadding, labelTop(*y),
            metrics.horizontalAdvance(label) + 2 * labelPadding, metrics.height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(SystemColors::withOpacity(
            look == SystemColors::Appearance::dark ? QColor(30, 30, 30) : QColor(Qt::white),
            previousCloseOpacity));
        painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
        painter.setFont(font);
        painter.setPen(secondary);
        painter.drawText(capsule, Qt::AlignCenter, label);
    }

    QList<QPointF> markers;
    // A valid comparison takes precedence over a hovered close, and a hovered index outside the
    // closes draws nothing.
    if (compares)
        markers = {shown[m_comparison->start], shown[m_comparison->end]};
    else if (m_hovered && *m_hovered >= 0 && *m_hovered < shown.size())
        markers = {shown[*m_hovered]};
    for (const QPointF& p : markers) {
        painter.fillRect(QRectF(p.x() - 0.5, 0, 1, h),
            SystemColors::withOpacity(SystemColors::primary(look), ruleOpacity));
        painter.setBrush(colour);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(p, markerDiameter / 2, markerDiameter / 2);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, markerBorder));
        // A stroke lies half on each side of its path: radius 3.75 with a border of 1.5 covers 3
        // to 4.5, so the white ring ends exactly at the edge of the filled dot.
        const qreal inner = (markerDiameter - markerBorder) / 2;
        painter.drawEllipse(p, inner, inner);
    }
}

} // namespace pelvane
