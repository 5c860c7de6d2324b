/*
 * Lays out two settings: a switch for the status-line connection and a picker for the token
 * budget. The switch shows m_isConnected, a copy of the connection's state that setConnected()
 * reads again after each use. The picker has no copy of its own here; its binding looks the budget
 * up in the model when asked.
 */
#include "widgets/ai/AIUsageCustomize.h"

#include "core/Texts.h"
#include "core/ai/AbbreviatedCount.h"
#include "core/ai/Usage.h"
#include "model/DockModel.h"
#include "widgets/ai/AIUsageMenu.h"
#include "widgets/ai/ClaudeUsageService.h"
#include "widgets/ai/StatusLineConnection.h"
#include "widgets/kit/CustomizePicker.h"
#include "widgets/kit/CustomizeSection.h"
#include "widgets/kit/CustomizeToggle.h"
#include "widgets/kit/PopoutSwitch.h"
#include "widgets/popout/PopoutContainer.h"

#include <QPointer>
#include <QVBoxLayout>

namespace pelvane {

namespace {

// Without a connection object the switch simply stands at off.
bool readConnected()
{
    const StatusLineConnection* connection = StatusLineConnection::shared();
    return connection && connection->isConnected();
}

// Pairs each stored number with its short text, from the same choices as the context menu, so both
// offer the same budgets.
QList<std::pair<qint64, QString>> budgetOptions()
{
    QList<std::pair<qint64, QString>> options;
    for (const qint64 tokens : AIUsageMenu::budgetChoices)
        options.append({tokens, abbreviatedCount(tokens)});
    return options;
}

} // namespace

// The toggle's getter reads m_isConnected, which is declared, and so initialised, before m_limits.
// Keep that order in the class.
AIUsageCustomize::AIUsageCustomize(WidgetContext context, QWidget* parent)
    : CustomizeView(std::move(context), parent)
    , m_isConnected(readConnected())
    , m_limits(new CustomizeToggle(Text::localized("Exact plan limits"),
          {[this] { return m_isConnected; }, [this](bool on) { setConnected(on); }}))
    , m_budget(
          new CustomizePicker<qint64>(Text::localized("Tokens per 5 h"), budgetOptions(), budgetBinding()))
{
    auto* claude = new CustomizeSection(Text::localized("Claude Code"),
        Text::localized("Shows the session and weekly limits as Claude reports them, instead of an estimate. "
                        "Changes the status line in ~/.claude/settings.json; yours keeps working."));
    claude->addRow(m_limits);
    auto* budget = new CustomizeSection(
        Text::localized("Budget"), Text::localized("The bar fills up against this per 5-hour block."));
    budget->addRow(m_budget);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(PopoutContainer::spacing);
    layout->addWidget(claude);
    layout->addWidget(budget);
}

void AIUsageCustomize::setConnected(bool on)
{
    // The confirmation and failure alerts are modal: the popout, and this page with it, may be gone
    // when they return.
    const QPointer<AIUsageCustomize> self = this;
    if (StatusLineConnection* connection = StatusLineConnection::shared()) {
        if (on) {
            // Connecting reports its own failures; disconnecting returns its error, which has to
            // be shown here.
            connection->confirmAndConnect();
        } else if (const auto done = connection->disconnect(); !done) {
            connection->show(done.error());
        }
    }
    if (self) {
        // Reads the real state instead of taking over "on": if the user declines the confirmation,
        // the switch goes back to off.
        m_isConnected = readConnected();
        m_limits->toggle()->refresh();
    }
    // Outside the check on purpose: it uses no member, and the shared service should read the
    // limits again even when this page is gone.
    if (ClaudeUsageService* service = ClaudeUsageService::shared())
        service->readLimits();
}

Binding<qint64> AIUsageCustomize::budgetBinding() const
{
    return {
        [this] {
            // The item as the model holds it now, so a pick shows before the popout hands over the
            // new context.
            const WidgetContext& c = context();
            // Without a model, or once the item is no longer in the layout, the context's own item
            // serves instead.
            const std::optional<DockItem> live
                = c.model ? c.model->layout().findItem(c.item.id) : std::nullopt;
            WidgetContext current = c;
            if (live)
                current.item = *live;
            return current.binding(Usage::budgetKey, Usage::defaultBudget).get();
        },
        context().binding(Usage::budgetKey, Usage::defaultBudget).set,
    };
}

// The picker reads through its binding, so a refresh is enough. The switch does not depend on the
// context.
void AIUsageCustomize::contextChanged()
{
    m_budget->refresh();
}

} // namespace pelvane
