#pragma once

#include "widgets/host/PopoutView.h"
#include "widgets/stocks/StocksGuard.h"

#include <QPointer>

namespace pelvane {

class PopoutButton;
class StockDetail;
class StockListRow;
class StocksService;

// The stocks popout: for the style "watchlist" with at least two symbols a row per symbol (at most
// eight), each opening the symbol's detail page; otherwise the detail page of the first symbol. Both
// end with "Open Stocks". The list holds its symbols while in sight; the detail holds its own. A new
// style or list while open switches the layout in place.
class StocksPopout final : public PopoutView {
    Q_OBJECT
public:
    static constexpr int maximumRows = 8;
    static constexpr int rowSpacing = 2;

    explicit StocksPopout(WidgetContext context, QWidget* parent = nullptr);
    StocksPopout(WidgetContext context, StocksService* service, QWidget* parent = nullptr);

    // The rows of the watchlist layout; empty in the single layout.
    const QList<StockListRow*>& rows() const { return m_rows; }
    // The detail of the single layout; none in the watchlist layout.
    StockDetail* detail() const { return m_detail; }
    // "Open Stocks"; none where no Stocks application is installed.
    PopoutButton* openButton() const { return m_open; }
    bool holdsService() const { return m_guard.isHeld(); }

    // The symbols the popout lists: the watchlist's first eight.
    static QStringList symbols(const WidgetContext& context);
    // Whether the popout shows rows rather than one symbol's detail.
    static bool showsList(const WidgetContext& context);

protected:
    void contextChanged() override;

private:
    void build();
    void push(const QString& symbol);

    QPointer<StocksService> m_service;
    QWidget* m_body = nullptr;
    QList<StockListRow*> m_rows;
    StockDetail* m_detail = nullptr;
    PopoutButton* m_open = nullptr;
    QStringList m_shown;
    bool m_list = false;
    StocksGuard m_guard;
};

} // namespace pelvane
