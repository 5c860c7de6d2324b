#pragma once

#include "core/stocks/StockComparison.h"
#include "core/stocks/StockQuote.h"
#include "widgets/kit/SystemColors.h"

#include <QPainterPath>
#include <QWidget>

#include <optional>

namespace pelvane {

// The price chart of the stock detail page: the area and line of the closes scaled to their span, on
// one day a dashed line at the previous close with its label, and a marker at the hovered close or,
// during a drag, a band between two closes with a marker at each end. It takes no input itself.
class StockDetailChart : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal chartWidth = 292;
    static constexpr qreal chartHeight = 130;
    // The line keeps this far from the top and bottom edges.
    static constexpr qreal plotInset = 6;
    static constexpr qreal lineWidth = 1.75;
    static constexpr qreal areaTopOpacity = 0.28;
    static constexpr qreal bandOpacity = 0.12;
    static constexpr qreal ruleOpacity = 0.35;
    static constexpr qreal markerDiameter = 9;
    static constexpr qreal markerBorder = 1.5;
    static constexpr qreal previousCloseOpacity = 0.7;
    static constexpr qreal labelFontSize = 9;
    static constexpr qreal labelPadding = 4;
    // Within this distance of the top the label hangs below the previous-close line.
    static constexpr qreal labelFlipDistance = 14;

    explicit StockDetailChart(QWidget* parent = nullptr);

    void setQuote(std::optional<StockQuote> quote);
    void setShowsPreviousClose(bool shows);
    void setHovered(std::optional<int> hovered);
    void setComparison(std::optional<StockComparison> comparison);
    // Draws in this appearance rather than the desktop's; for tests.
    void setAppearance(std::optional<SystemColors::Appearance> appearance);

    QSize sizeHint() const override { return QSize(int(chartWidth), int(chartHeight)); }

    // Height fractions of the closes: their places between the lowest and highest of them and, when
    // given, the previous close; 0.5 each without a span.
    static QList<double> positions(const QList<double>& closes, std::optional<double> previousClose);
    // The positions as points in `rect`: the first at its left edge, the last at its right, a higher
    // close higher up.
    static QList<QPointF> points(const QList<double>& positions, const QRectF& rect);
    // The area under the points down to `bottom`, closed; empty without points.
    static QPainterPath area(const QList<QPointF>& points, qreal bottom);
    // The top of the previous close's label for a line at `y`: below the line near the top, else above.
    static qreal labelTop(qreal y);
    // The tint: by the comparison's difference, else by the quote's day change.
    static QColor tint(const StockQuote& quote, const std::optional<StockComparison>& comparison,
        SystemColors::Appearance appearance);

    // The previous close drawn now, with the height of its line; none when not drawn.
    std::optional<qreal> previousCloseY() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF plot() const;

    std::optional<StockQuote> m_quote;
    bool m_showsPreviousClose = false;
    std::optional<int> m_hovered;
    std::optional<StockComparison> m_comparison;
    std::optional<SystemColors::Appearance> m_appearance;
};

} // namespace pelvane
