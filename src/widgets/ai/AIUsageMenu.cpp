/*
 * Adds the AI usage entries to a context menu: budgets, the Claude folder, a refresh and the
 * status-line connection. Ticks, the folder entry and the choice between connecting and
 * disconnecting are settled while the menu is built. The actions look up model, service and
 * connection again when chosen, since each may have gone by then.
 */
#include "widgets/ai/AIUsageMenu.h"

#include "core/Texts.h"
#include "core/ai/AbbreviatedCount.h"
#include "core/ai/Usage.h"
#include "core/text/StrictInteger.h"
#include "model/DockModel.h"
#include "platform/Workspace.h"
#include "widgets/ai/ClaudeUsageService.h"
#include "widgets/ai/StatusLineConnection.h"
#include "widgets/host/WidgetSettingWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace pelvane {

qint64 AIUsageMenu::tickedBudget(const std::optional<QString>& setting)
{
    const auto value = setting ? strictInteger(*setting) : std::nullopt;
    return value.value_or(Usage::defaultBudget);
}

QString AIUsageMenu::budgetTitle(qint64 tokens)
{
    return Text::localized("%@ tokens per 5 h", {abbreviatedCount(tokens)});
}

// Follows a symbolic link to a folder; a plain file of that name counts as no folder.
bool AIUsageMenu::hasClaudeFolder()
{
    return QFileInfo(QDir::homePath() + QStringLiteral("/.claude")).isDir();
}

QString AIUsageMenu::noClaudeFolderText()
{
    return Text::localized("No ~/.claude folder yet");
}

// Does nothing without a workspace.
void AIUsageMenu::openClaudeFolder(DockModel& model)
{
    if (Workspace* workspace = model.workspace())
        workspace->openURL(QUrl::fromLocalFile(QDir::homePath() + QStringLiteral("/.claude/")).toString());
}

void AIUsageMenu::addTo(QMenu& menu) const
{
    const WidgetSettingWriter writer(context);

    QMenu* budgets = menu.addMenu(Text::localized("Budget"));
    const qint64 current = tickedBudget(context.setting(Usage::budgetKey));
    for (const qint64 tokens : budgetChoices) {
        QAction* action = budgets->addAction(budgetTitle(tokens));
        action->setCheckable(true);
        // Compared exactly: a stored budget of 7000000 matches none of the choices, so no entry is
        // ticked.
        action->setChecked(tokens == current);
        // Choosing the ticked entry writes it again, so the entry never unticks itself.
        QObject::connect(
            action, &QAction::triggered, budgets, writer.writing(QString::number(tokens), Usage::budgetKey));
    }

    // Checked once per menu, so a folder made while the menu is open shows up in the next one.
    if (hasClaudeFolder()) {
        menu.addAction(Text::localized("Open ~/.claude"), [writer] {
            if (DockModel* model = writer.model())
                openClaudeFolder(*model);
        });
    } else {
        menu.addAction(noClaudeFolderText())->setEnabled(false);
    }
    menu.addAction(Text::localized("Refresh"), [] {
        if (ClaudeUsageService* service = ClaudeUsageService::shared())
            service->refresh();
    });

    StatusLineConnection* connection = StatusLineConnection::shared();
    // Captures nothing, so both actions below can hold a copy that outlives this function.
    const auto readLimits = [] {
        if (ClaudeUsageService* service = ClaudeUsageService::shared())
            service->readLimits();
    };
    // No connection object leads to the other branch, whose action then only reads the limits.
    if (connection && connection->isConnected()) {
        menu.addAction(Text::localized("Disconnect Claude Code"), [readLimits] {
            if (StatusLineConnection* live = StatusLineConnection::shared()) {
                if (const auto done = live->disconnect(); !done)
                    live->show(done.error());
            }
            // Runs whether disconnecting worked or failed, so the service reads what is there now.
            readLimits();
        });
    } else {
        menu.addAction(Text::localized("Show Exact Limits…"), [readLimits] {
            if (StatusLineConnection* live = StatusLineConnection::shared())
                live->confirmAndConnect();
            readLimits();
        });
    }
    menu.addSeparator();
}

} // namespace pelvane
