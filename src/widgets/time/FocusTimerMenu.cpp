/*
 * Fills a context menu from the timer's state at the moment of the call; ticks and enabled entries
 * do not follow later changes while the menu is open. The actions, in contrast, look up the model
 * or the timer only when they are triggered.
 */
#include "widgets/time/FocusTimerMenu.h"

#include "core/Texts.h"
#include "model/DockModel.h"
#include "widgets/host/WidgetSettingWriter.h"
#include "widgets/time/FocusTimer.h"

#include <QMenu>

namespace pelvane {

void FocusTimerMenu::addTo(QMenu& menu) const
{
    // The entries act on the live model and timer, and do nothing once either is gone (or without
    // a model, where they show the item's settings).
    const std::shared_ptr<FocusTimer> timer = context.model ? context.focusTimer() : nullptr;
    const PomodoroConfig config = timer ? timer->config() : PomodoroConfig(context.item.settings);
    const PomodoroCycle cycle = timer ? timer->cycle() : PomodoroCycle::start();
    const WidgetSettingWriter writer(context);
    // Held weakly so that an open menu does not keep a dropped item's timer alive; without a
    // timer, lock() gives null and the entries do nothing.
    const std::weak_ptr<FocusTimer> weak = timer;

    QMenu* lengths = menu.addMenu(Text::localized("Focus Length"));
    for (const qint64 minutes : PomodoroConfig::focusChoices) {
        QAction* action = lengths->addAction(Text::localized("%lld min", {QString::number(minutes)}));
        action->setCheckable(true);
        // A length that is not among the choices leaves every entry unticked.
        action->setChecked(config.focus == minutes);
        // The writer is captured by value, because the local one is gone by the time the user
        // picks a length.
        QObject::connect(action, &QAction::triggered, lengths, [writer, minutes] {
            if (DockModel* model = writer.model())
                FocusTimer::updateFocusConfig(
                    *model, writer.itemID(), [minutes](PomodoroConfig& c) { c.focus = minutes; });
        });
    }

    QAction* pause = menu.addAction(Text::localized("Take a Break"), [weak] {
        if (const auto live = weak.lock())
            live->select(PomodoroPhase::shortBreak);
    });
    pause->setEnabled(!isBreak(cycle.phase));
    menu.addAction(Text::localized("Reset"), [weak] {
        if (const auto live = weak.lock())
            live->reset();
    });
    menu.addSeparator();
}

} // namespace pelvane
