#pragma once

#include "widgets/kit/WidgetContext.h"

#include <QString>

#include <array>
#include <optional>

class QMenu;

namespace pelvane {

class DockModel;

// The AI usage widget's own context-menu entries: the "Budget" submenu of token budgets per 5-hour
// block (the current one ticked), "Open ~/.claude", "Refresh", then "Disconnect Claude Code" or
// "Show Exact Limits…" as Claude Code's settings stand when the menu is built, and a divider.
struct AIUsageMenu {
    static constexpr std::array<qint64, 4> budgetChoices {5000000, 10000000, 20000000, 50000000};

    WidgetContext context;

    void addTo(QMenu& menu) const;

    // The budget the entries tick: the setting as a decimal integer, or 20 million when it is absent
    // or no integer. Unlike the estimate, 0 and negative numbers stay as they are and tick nothing.
    static qint64 tickedBudget(const std::optional<QString>& setting);
    // "20M tokens per 5 h".
    static QString budgetTitle(qint64 tokens);
    // Shows the folder ".claude" of the user's home folder in the file manager.
    static void openClaudeFolder(DockModel& model);
    // Whether that folder is there; where it is not, the views say so in place of the command.
    static bool hasClaudeFolder();
    static QString noClaudeFolderText();
};

} // namespace pelvane
