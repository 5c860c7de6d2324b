#pragma once

#include "widgets/host/CustomizeView.h"
#include "widgets/kit/Binding.h"

namespace pelvane {

class CustomizePickerBase;
class CustomizeToggle;

// The AI usage widget's panel on its customize page: "Claude Code" with the switch that connects
// our status-line hook (the exact plan limits), and "Budget" with the tokens per 5-hour block the
// bar fills against. The switch shows whether the hook is installed, read when the page is made and
// again after every use; the budget is the item's "budget5h", removed at the default.
class AIUsageCustomize final : public CustomizeView {
    Q_OBJECT
public:
    explicit AIUsageCustomize(WidgetContext context, QWidget* parent = nullptr);

    bool isConnected() const { return m_isConnected; }
    CustomizeToggle* limitsToggle() const { return m_limits; }
    CustomizePickerBase* budgetPicker() const { return m_budget; }

protected:
    void contextChanged() override;

private:
    Binding<qint64> budgetBinding() const;
    void setConnected(bool on);

    bool m_isConnected;
    CustomizeToggle* m_limits;
    CustomizePickerBase* m_budget;
};

} // namespace pelvane
