#include "widgets/host/WidgetRegistry.h"

#include "core/Texts.h"
#include "widgets/host/NotBuiltCustomize.h"
#include "widgets/host/NotBuiltPopout.h"
#include "widgets/host/NotBuiltWidget.h"
#include "widgets/note/NoteMenu.h"
#include "widgets/note/NoteWidget.h"
#include "widgets/time/ClockWidget.h"

#include <QMenu>

namespace pelvane {

namespace {

void addNotBuiltItem(QMenu& menu)
{
    menu.addAction(localized("Not built yet"))->setEnabled(false);
}

} // namespace

// Each family replaces its own cases when its views land; until then its kinds show a "not built
// yet" view. The popout and customize switches must answer exactly for the kinds of
// WidgetKindSets (a test holds them to it).

WidgetView* WidgetRegistry::view(WidgetKind kind, const WidgetContext& context, QWidget* parent)
{
    switch (kind) {
    case WidgetKind::clock:
        return new ClockWidget(context, parent);
    case WidgetKind::note:
        return new NoteWidget(context, parent);
    case WidgetKind::worldClock:
    case WidgetKind::stopwatch:
    case WidgetKind::focusTimer:
    case WidgetKind::quickTimer:
    case WidgetKind::timeProgress:
    case WidgetKind::countdown:
    case WidgetKind::alarm:
    case WidgetKind::calendar:
    case WidgetKind::reminders:
    case WidgetKind::hydration:
    case WidgetKind::nowPlaying:
    case WidgetKind::battery:
    case WidgetKind::systemActivity:
    case WidgetKind::networkActivity:
    case WidgetKind::storage:
    case WidgetKind::aiUsage:
    case WidgetKind::shortcut:
    case WidgetKind::airDrop:
    case WidgetKind::weather:
    case WidgetKind::stocks:
        return new NotBuiltWidget(context, parent);
    }
    return new NotBuiltWidget(context, parent);
}

void WidgetRegistry::addMenuItems(WidgetKind kind, const WidgetContext& context, QMenu& menu)
{
    switch (kind) {
    case WidgetKind::note:
        NoteMenu {context}.addTo(menu);
        return;
    case WidgetKind::clock:
    case WidgetKind::airDrop:
        return;
    case WidgetKind::worldClock:
    case WidgetKind::stopwatch:
    case WidgetKind::focusTimer:
    case WidgetKind::quickTimer:
    case WidgetKind::timeProgress:
    case WidgetKind::countdown:
    case WidgetKind::alarm:
    case WidgetKind::calendar:
    case WidgetKind::reminders:
    case WidgetKind::hydration:
    case WidgetKind::nowPlaying:
    case WidgetKind::battery:
    case WidgetKind::systemActivity:
    case WidgetKind::networkActivity:
    case WidgetKind::storage:
    case WidgetKind::aiUsage:
    case WidgetKind::shortcut:
    case WidgetKind::weather:
    case WidgetKind::stocks:
        addNotBuiltItem(menu);
        return;
    }
}

PopoutView* WidgetRegistry::popout(WidgetKind kind, const WidgetContext& context, QWidget* parent)
{
    switch (kind) {
    case WidgetKind::focusTimer:
    case WidgetKind::calendar:
    case WidgetKind::reminders:
    case WidgetKind::hydration:
    case WidgetKind::nowPlaying:
    case WidgetKind::battery:
    case WidgetKind::systemActivity:
    case WidgetKind::networkActivity:
    case WidgetKind::storage:
    case WidgetKind::aiUsage:
    case WidgetKind::weather:
    case WidgetKind::stocks:
        return new NotBuiltPopout(context, parent);
    case WidgetKind::clock:
    case WidgetKind::worldClock:
    case WidgetKind::stopwatch:
    case WidgetKind::quickTimer:
    case WidgetKind::timeProgress:
    case WidgetKind::countdown:
    case WidgetKind::alarm:
    case WidgetKind::note:
    case WidgetKind::shortcut:
    case WidgetKind::airDrop:
        return nullptr;
    }
    return nullptr;
}

CustomizeView* WidgetRegistry::customize(WidgetKind kind, const WidgetContext& context, QWidget* parent)
{
    switch (kind) {
    case WidgetKind::focusTimer:
    case WidgetKind::calendar:
    case WidgetKind::reminders:
    case WidgetKind::hydration:
    case WidgetKind::nowPlaying:
    case WidgetKind::aiUsage:
    case WidgetKind::weather:
    case WidgetKind::stocks:
        return new NotBuiltCustomize(context, parent);
    case WidgetKind::clock:
    case WidgetKind::worldClock:
    case WidgetKind::stopwatch:
    case WidgetKind::quickTimer:
    case WidgetKind::timeProgress:
    case WidgetKind::countdown:
    case WidgetKind::alarm:
    case WidgetKind::note:
    case WidgetKind::battery:
    case WidgetKind::systemActivity:
    case WidgetKind::networkActivity:
    case WidgetKind::storage:
    case WidgetKind::shortcut:
    case WidgetKind::airDrop:
        return nullptr;
    }
    return nullptr;
}

} // namespace pelvane
