#pragma once

#include "core/stocks/StockQuote.h"
#include "widgets/kit/SystemColors.h"

#include <QWidget>

#include <optional>

class QPainter;

namespace pelvane {

// A quote's closes as a small line over a dotted area, scaled between the lowest and highest of the
// closes and the previous close, tinted by the day's move: the tile's sparkline and the watchlist
// rows'. Draws nothing without a quote or with fewer than two closes.
class StockChart : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal dotSpacingShare = 2.6;
    static constexpr qreal dotRadiusShare = 0.45;
    static constexpr qreal dotOpacity = 0.45;

    explicit StockChart(qreal lineWidth, QWidget* parent = nullptr);

    void setQuote(std::optional<StockQuote> quote);
    const std::optional<StockQuote>& quote() const { return m_quote; }
    void setLineWidth(qreal lineWidth);
    qreal lineWidth() const { return m_lineWidth; }
    // Draws in this appearance rather than the desktop's; for tests.
    void setAppearance(std::optional<SystemColors::Appearance> appearance);

    // The height fractions of the closes (0.5 each without a scale).
    static QList<double> values(const StockQuote& quote);
    static void paint(QPainter& painter, const QRectF& rect, const StockQuote& quote, qreal lineWidth,
        SystemColors::Appearance appearance);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<StockQuote> m_quote;
    qreal m_lineWidth;
    std::optional<SystemColors::Appearance> m_appearance;
};

} // namespace pelvane
