#pragma once

#include "widgets/host/TappableWidget.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/VisibilityWatch.h"
#include "widgets/stocks/StocksGuard.h"

#include <QFont>
#include <QList>
#include <QPointer>

#include <array>
#include <optional>

namespace pelvane {

class ElidedLabel;
class StockChart;
class StocksService;
class WidgetCard;

// The stocks tile: one symbol with its price, its move and a dotted day chart, or for the style
// "watchlist" up to three symbols with price and move, in one of four layouts by edge and style. It
// registers its symbols with the service while in sight; a click opens or closes its popout. It
// redraws only when the service's quotes or the item change: there is no timer.
class StocksWidget final : public TappableWidget {
    Q_OBJECT
public:
    enum class Layout { stock, stockColumn, watchlist, watchlistRows };

    // Every text keeps one line and shrinks to 70 % before it is cut short.
    static constexpr qreal textMinimumScale = 0.7;
    // The lines a price in words may take on a side Dock.
    static constexpr int sideLines = 2;
    static constexpr qreal stockSpacingShare = 0.18;
    static constexpr qreal stockLabelSpacingShare = -0.02;
    static constexpr qreal stockVerticalPaddingShare = 0.07;
    static constexpr qreal stockChartHeightShare = 0.62;
    static constexpr qreal columnSpacingShare = 0.08;
    static constexpr qreal watchlistSpacingShare = 0.14;
    static constexpr qreal rowsSpacingShare = 0.06;
    static constexpr qreal rowsLabelSpacingShare = -0.02;
    static constexpr qreal chartLineShare = 0.025;
    static constexpr int watchlistCount = 3;

    // One symbol's three lines, and its chart in the single layouts.
    struct Column {
        QString symbol;
        ElidedLabel* name;
        ElidedLabel* price;
        ElidedLabel* move;
        StockChart* chart = nullptr;
    };

    explicit StocksWidget(WidgetContext context, QWidget* parent = nullptr);
    StocksWidget(WidgetContext context, StocksService* service, QWidget* parent = nullptr);

    Layout shownLayout() const { return m_layout; }
    const QList<Column>& columns() const { return m_columns; }
    bool holdsService() const { return m_guard.isHeld(); }
    // Draws in this appearance rather than the desktop's; for tests.
    void setAppearance(std::optional<SystemColors::Appearance> appearance);

protected:
    void click() override;
    void contextChanged() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void fill(bool animated);
    void place();
    // Lays one column's lines out from `top`, each in `width`, and gives the height it took.
    qreal placeColumn(const Column& column, qreal left, qreal top, qreal width, qreal spacing);
    // The height of one column's lines, each in `width`.
    qreal columnHeight(const Column& column, qreal spacing, qreal width) const;
    // Gives every column's lines their fonts at `scale` of their own sizes.
    void scaleFonts(qreal scale);
    qreal columnWidth(const Column& column) const;
    SystemColors::Appearance appearance() const;

    QPointer<StocksService> m_service;
    WidgetCard* m_card;
    Layout m_layout = Layout::stock;
    QStringList m_symbols;
    QList<Column> m_columns;
    // The fonts of a column's name, price and move at their own sizes.
    std::array<QFont, 3> m_fonts;
    std::optional<SystemColors::Appearance> m_appearance;
    StocksGuard m_guard;
    VisibilityWatch m_sight;
};

} // namespace pelvane
