/*
 * Fills the tile's menu from one state read when addTo() runs, which decides the ticks and the
 * disabled entries, and gives each entry an action that writes when it is chosen. The count
 * entries go through storing(), which reads the item again at that later moment and writes with
 * HydrationState::store(); the goal and reminder entries write a single key through a
 * WidgetSettingWriter.
 */
#include "widgets/hydration/HydrationMenu.h"

#include "core/Texts.h"
#include "core/hydration/Hydration.h"
#include "model/DockModel.h"
#include "platform/Clock.h"
#include "widgets/host/WidgetSettingWriter.h"
#include "widgets/hydration/HydrationState.h"

#include <QMenu>

namespace pelvane {

namespace {

// Stores a count built from the live item when the entry is chosen.
std::function<void()> storing(const WidgetContext& context, qint64 (*count)(const HydrationState&))
{
    const WidgetSettingWriter writer(context);
    // The closure keeps its own copy of the writer, and ends without a write when there is no
    // model or the item has left the layout.
    return [writer, count] {
        DockModel* model = writer.model();
        if (!model)
            return;
        const std::optional<DockItem> item = model->layout().findItem(writer.itemID());
        if (!item)
            return;
        const WidgetContext live = WidgetContext::make(*item, *model);
        HydrationState::store(count(HydrationState::make(live, model->clock().now())), live);
    };
}

} // namespace

void HydrationMenu::addTo(QMenu& menu) const
{
    const QDateTime now = context.model ? context.model->clock().now() : QDateTime::currentDateTime();
    const HydrationState state = HydrationState::make(context, now);
    const WidgetSettingWriter writer(context);

    QAction* undo = menu.addAction(Text::localized("Undo Last Glass"),
        storing(context, [](const HydrationState& s) { return s.undone(); }));
    undo->setEnabled(state.count > 0);
    QAction* reset = menu.addAction(
        Text::localized("Reset Today"), storing(context, [](const HydrationState&) { return qint64(0); }));
    reset->setEnabled(state.count > 0);

    QMenu* goals = menu.addMenu(Text::localized("Daily Goal"));
    for (const qint64 goal : Hydration::goalChoices) {
        QAction* action = goals->addAction(Text::localized("%lld Glasses", {QString::number(goal)}),
            writer.writing(QString::number(goal), QStringLiteral("goal")));
        action->setCheckable(true);
        // A goal outside the offered choices, such as one edited by hand, leaves all the entries
        // unticked.
        action->setChecked(state.goal == goal);
    }

    QMenu* reminders = menu.addMenu(Text::localized("Reminder"));
    for (const qint64 hours : Hydration::reminderChoices) {
        const QString title
            = hours == 0 ? Text::localized("Off") : Text::localized("Every %lld h", {QString::number(hours)});
        // Off passes no value, which removes the key; HydrationState::make() reads a missing key
        // as 0, so Off is ticked the next time.
        QAction* action = reminders->addAction(title,
            writer.writing(
                hours == 0 ? std::nullopt : std::optional(QString::number(hours)), QStringLiteral("remind")));
        action->setCheckable(true);
        action->setChecked(state.interval == hours);
    }
    menu.addSeparator();
}

} // namespace pelvane
