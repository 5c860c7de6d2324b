#pragma once

#include "core/stocks/StockSearchResult.h"
#include "platform/ScheduledTask.h"
#include "widgets/host/CustomizeView.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QUuid>

#include <chrono>
#include <expected>
#include <optional>

class QLabel;
class QLineEdit;

namespace pelvane {

class ActivityIndicator;
class CustomizeRow;
class CustomizeSection;
class PopoutListButton;
class PopoutPushButton;
class PopoutSegmentsBase;
class StocksService;

// The stocks widget's panel on its popout's Customize page, in four sections: "Find a Stock" (a
// symbol search that adds the picked result), "Tickers" (the whole list as text, saved only once
// the quote service knows every symbol), "Display Names" (a name per symbol, written per keystroke)
// and "Price Display". What is being typed lives in the page and survives every new context.
//
// A check of an applied list runs on when the page goes away and still writes what it confirmed;
// only the newest apply of an item writes or speaks, so an older check that ends last changes
// nothing.
class StocksCustomize final : public CustomizeView {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds searchDelay {300};
    static constexpr int maximumResults = 6;
    static constexpr int nameFieldWidth = 170;
    static constexpr int spinnerSide = 12;
    // Shown as it stands in every language.
    static constexpr char tickersPrompt[] = "AAPL, MSFT, SAP.DE";
    static constexpr char16_t checkMark = u'\u2713';

    explicit StocksCustomize(WidgetContext context, QWidget* parent = nullptr);
    StocksCustomize(WidgetContext context, StocksService* service, QWidget* parent = nullptr);

    // The saved list once `symbol` is added: appended in a watchlist (none when it is there already),
    // moved or put to the front otherwise.
    static std::optional<QStringList> added(QStringList saved, const QString& symbol, bool watchlist);
    // The list a pending text asks for, or the problem that stops it before any check.
    static std::expected<QStringList, QString> pendingList(const QString& pending);
    // What a result row shows at its end: the check mark when the list holds the symbol, else the
    // exchange.
    static std::optional<QString> trailing(const StockSearchResult& result, const QStringList& saved);

    // The page's state.
    const QString& query() const { return m_query; }
    const QList<StockSearchResult>& results() const { return m_results; }
    bool isSearching() const { return m_isSearching; }
    bool searchFailed() const { return m_searchFailed; }
    const std::optional<QString>& tickers() const { return m_tickers; }
    bool isChecking() const { return m_isChecking; }
    const std::optional<QString>& problem() const { return m_problem; }

    // Its parts, as shown now.
    QLineEdit* searchField() const { return m_searchField; }
    ActivityIndicator* searchSpinner() const { return m_searchSpinner; }
    QLabel* failureLine() const { return m_failure; }
    const QList<PopoutListButton*>& resultRows() const { return m_resultRows; }
    QLineEdit* tickersField() const { return m_tickersField; }
    ActivityIndicator* checkSpinner() const { return m_checkSpinner; }
    PopoutPushButton* applyButton() const { return m_apply; }
    QString tickersFooter() const;
    // The symbols with a name row, in order, and the field of one of them.
    const QStringList& nameSymbols() const { return m_nameSymbols; }
    QLineEdit* nameField(const QString& symbol) const;
    PopoutSegmentsBase* priceDisplayPicker() const { return m_priceDisplay; }
    QList<CustomizeSection*> sections() const;

    // Checks the pending text and, when it passes, asks the quote service about its symbols.
    void apply();
    // Puts a picked result into the list.
    void add(const StockSearchResult& result);

protected:
    void contextChanged() override;

private:
    std::optional<QString> setting(const QString& key) const;
    QStringList savedList() const;
    bool isWatchlist() const;
    void write(std::optional<QString> value, const QString& key) const;

    void setQuery(const QString& query);
    void search(quint64 run, const QString& text);
    void showSearch();
    void showTickers();
    void showNames();
    void writeName(const QString& symbol, const QString& text);
    void showPrompts();

    QPointer<StocksService> m_service;

    QString m_query;
    QList<StockSearchResult> m_results;
    bool m_isSearching = false;
    bool m_searchFailed = false;
    std::optional<QString> m_tickers;
    bool m_isChecking = false;
    std::optional<QString> m_problem;

    quint64 m_searchRun = 0;
    ScheduledTask m_searchWait;
    // Applies are numbered per item, across pages: the newest one alone may write or speak.
    static inline QHash<QUuid, quint64> s_applies;

    CustomizeSection* m_find;
    QLineEdit* m_searchField;
    ActivityIndicator* m_searchSpinner;
    QLabel* m_failure;
    QList<PopoutListButton*> m_resultRows;
    QList<QWidget*> m_resultFrames;
    // What the shown result rows say, to rebuild them only when that changes.
    QStringList m_shownResults;

    CustomizeSection* m_tickersSection;
    QLineEdit* m_tickersField;
    ActivityIndicator* m_checkSpinner;
    PopoutPushButton* m_apply;

    CustomizeSection* m_names = nullptr;
    QStringList m_nameSymbols;
    QHash<QString, CustomizeRow*> m_nameRows;

    CustomizeSection* m_priceSection = nullptr;
    PopoutSegmentsBase* m_priceDisplay = nullptr;
};

} // namespace pelvane
