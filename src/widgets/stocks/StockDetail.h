#pragma once

#include "core/stocks/StockComparison.h"
#include "core/stocks/StockQuote.h"
#include "core/stocks/StockRange.h"
#include "widgets/host/PopoutView.h"
#include "widgets/kit/PointerTracking.h"
#include "widgets/kit/VisibilityWatch.h"
#include "widgets/stocks/StocksGuard.h"

#include <QPointer>

class QLabel;
class QProgressBar;

namespace pelvane {

class ElidedLabel;
class PopoutIconButton;
class PopoutSegmentsBase;
class StockDetailChart;
class StocksService;

// The detail page of one symbol in the stocks popout: its name, price and move, a chart of the range
// chosen below it (stored in the item), and the time of the last price. Resting the pointer on the
// chart reads the close under it; pressing and dragging compares two closes. The page holds its symbol
// while in sight and asks for the chart of the range when it shows and whenever symbol or range change.
class StockDetail final : public PopoutView {
    Q_OBJECT
public:
    static constexpr int spacing = 10;
    static constexpr qreal nameFontSize = 15;
    static constexpr qreal loadingOpacity = 0.4;

    StockDetail(WidgetContext context, QString symbol, QWidget* parent = nullptr);
    StockDetail(WidgetContext context, QString symbol, StocksService* service, QWidget* parent = nullptr);

    const QString& symbol() const { return m_symbol; }
    void setSymbol(QString symbol);
    StockRange range() const;

    // What the page shows now.
    QString nameText() const;
    QString valueText() const;
    // The move line: its first part (empty when there is none) and its second.
    QString moveText() const;
    QString moveDetail() const;
    QString asOfText() const;
    StockDetailChart* chart() const { return m_chart; }
    PointerTracking* tracking() const { return m_tracking; }
    PopoutIconButton* refreshButton() const { return m_refresh; }
    PopoutSegmentsBase* rangePicker() const { return m_picker; }
    qreal refreshOpacity() const;
    bool holdsService() const { return m_guard.isHeld(); }

    // The index of the close under a point of the chart, for `count` closes.
    static std::optional<int> index(int count, const std::optional<QPointF>& point);

protected:
    void contextChanged() override;

private:
    void show();
    void load();
    std::optional<StockQuote> quote() const;
    QString time(const StockQuote& quote, int index) const;

    QPointer<StocksService> m_service;
    QString m_symbol;
    PointerTracking::State m_pointer;
    QString m_loadedKey;
    ElidedLabel* m_name;
    ElidedLabel* m_subtitle;
    PopoutIconButton* m_refresh;
    ElidedLabel* m_value;
    ElidedLabel* m_currency;
    ElidedLabel* m_move;
    ElidedLabel* m_moveDetail;
    QWidget* m_chartArea;
    StockDetailChart* m_chart;
    PointerTracking* m_tracking;
    QWidget* m_placeholder;
    QProgressBar* m_busy;
    PopoutSegmentsBase* m_picker = nullptr;
    ElidedLabel* m_asOf;
    StocksGuard m_guard;
    VisibilityWatch m_sight;
};

} // namespace pelvane
