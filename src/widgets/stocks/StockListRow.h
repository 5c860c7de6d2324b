#pragma once

#include "widgets/kit/WidgetContext.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace pelvane {

class ElidedLabel;
class StockChart;
class StocksService;

// One symbol of the stocks popout's list: its display name over the company's name, a sparkline of the
// day, the price over a capsule with the move. A click anywhere on it runs its action; the pointer
// resting on it lights it.
class StockListRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int nameWidth = 92;
    static constexpr int priceMinimumWidth = 64;
    static constexpr int chartHeight = 30;
    static constexpr qreal chartLineWidth = 1.5;
    static constexpr int spacing = 12;
    static constexpr qreal badgeFontSize = 11;
    static constexpr int horizontalPadding = 6;
    static constexpr int verticalPadding = 5;
    static constexpr qreal highlightRadius = 8;
    static constexpr qreal highlightOpacity = 0.07;

    StockListRow(WidgetContext context, QString symbol, StocksService* service, std::function<void()> action,
        QWidget* parent = nullptr);

    const QString& symbol() const { return m_symbol; }
    void setContext(WidgetContext context);
    bool isHovered() const { return m_hovered; }

    QString nameText() const;
    QString subtitleText() const;
    QString priceText() const;
    // None when the badge is left out ("price" display).
    std::optional<QString> badgeText() const;
    QColor badgeTint() const { return m_badgeTint; }

    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    WidgetContext m_context;
    QString m_symbol;
    QPointer<StocksService> m_service;
    std::function<void()> m_action;
    bool m_hovered = false;
    ElidedLabel* m_name;
    ElidedLabel* m_subtitle;
    StockChart* m_chart;
    ElidedLabel* m_price;
    ElidedLabel* m_badge;
    QColor m_badgeTint;
};

} // namespace pelvane
