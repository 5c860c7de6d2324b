#pragma once

#include "widgets/host/ItemEditorWindow.h"

class QLabel;
class QLineEdit;
class QProgressBar;

namespace pelvane {

// The stocks item's watchlist editor, "Watchlist": one field of symbols. Save checks the typed
// pieces here first, then asks the stocks service which symbols it does not know, one at a time;
// only a list without unknown symbols is written, as "symbols" joined with ", ". Problems show in red
// under the field and the window stays. Closing the window while the check runs abandons it: nothing
// is written then.
class StocksWatchlistWindow final : public ItemEditorWindow {
    Q_OBJECT
public:
    static constexpr QSize windowSize {360, 200};
    // Shown as it stands in every language.
    static constexpr char placeholder[] = "AAPL, MSFT, SAP.DE";

    // Opens the item's editor, or brings the open one to the front; none without a model.
    static StocksWatchlistWindow* show(const WidgetContext& context);
    // The item's open editor, if any.
    static StocksWatchlistWindow* find(const QUuid& itemID) { return open.value(itemID); }

    QLineEdit* field() const { return m_field; }
    // The help, or the problem of the last save.
    QLabel* message() const { return m_message; }
    bool isChecking() const { return m_checking; }
    bool showsProblem() const { return m_problem; }

protected:
    void startSave() override;
    void write() override;

private:
    void tintMessage();
    friend class ItemWindow;
    friend class ItemEditorWindow;
    explicit StocksWatchlistWindow(const WidgetContext& context);

    void setChecking(bool checking);
    void showProblem(const QString& problem);
    void showHelp();

    static inline QHash<QUuid, StocksWatchlistWindow*> open;

    QLineEdit* m_field;
    QLabel* m_message;
    QProgressBar* m_busy;
    QStringList m_list;
    bool m_checking = false;
    bool m_problem = false;
    bool m_closed = false;
};

} // namespace pelvane
