/*
 * Turns a widget kind into the concrete classes that serve it, through four independent switches
 * that share no state. WidgetHost asks for the bar view once, in its constructor, and for the
 * kind's menu items each time it builds a context menu. The switches name every kind and have no
 * default label, so a compiler that warns about unhandled enumerators points to each one a new
 * kind must be added to. A kind that lacks a popout or a customize panel is listed too, with a
 * null result.
 */
#include "widgets/host/WidgetRegistry.h"

#include "core/Texts.h"
#include "widgets/actions/AirDropWidget.h"
#include "widgets/actions/ShortcutMenu.h"
#include "widgets/actions/ShortcutWidget.h"
#include "widgets/ai/AIUsageCustomize.h"
#include "widgets/ai/AIUsageMenu.h"
#include "widgets/ai/AIUsagePopout.h"
#include "widgets/ai/AIUsageWidget.h"
#include "widgets/calendar/CalendarCustomize.h"
#include "widgets/calendar/CalendarMenu.h"
#include "widgets/calendar/CalendarPopout.h"
#include "widgets/calendar/CalendarWidget.h"
#include "widgets/calendar/RemindersCustomize.h"
#include "widgets/calendar/RemindersMenu.h"
#include "widgets/calendar/RemindersPopout.h"
#include "widgets/calendar/RemindersWidget.h"
#include "widgets/hydration/HydrationCustomize.h"
#include "widgets/hydration/HydrationMenu.h"
#include "widgets/hydration/HydrationPopout.h"
#include "widgets/hydration/HydrationWidget.h"
#include "widgets/media/NowPlayingCustomize.h"
#include "widgets/media/NowPlayingMenu.h"
#include "widgets/media/NowPlayingPopout.h"
#include "widgets/media/NowPlayingWidget.h"
#include "widgets/note/NoteMenu.h"
#include "widgets/note/NoteWidget.h"
#include "widgets/stocks/StocksCustomize.h"
#include "widgets/stocks/StocksMenu.h"
#include "widgets/stocks/StocksPopout.h"
#include "widgets/stocks/StocksWidget.h"
#include "widgets/storage/StorageMenu.h"
#include "widgets/storage/StoragePopout.h"
#include "widgets/storage/StorageWidget.h"
#include "widgets/system/BatteryMenu.h"
#include "widgets/system/BatteryPopout.h"
#include "widgets/system/BatteryWidget.h"
#include "widgets/system/NetworkActivityMenu.h"
#include "widgets/system/NetworkActivityWidget.h"
#include "widgets/system/NetworkPopout.h"
#include "widgets/system/SystemActivityMenu.h"
#include "widgets/system/SystemActivityPopout.h"
#include "widgets/system/SystemActivityWidget.h"
#include "widgets/time/AlarmMenu.h"
#include "widgets/time/AlarmWidget.h"
#include "widgets/time/ClockWidget.h"
#include "widgets/time/CountdownMenu.h"
#include "widgets/time/CountdownWidget.h"
#include "widgets/time/FocusTimerCustomize.h"
#include "widgets/time/FocusTimerMenu.h"
#include "widgets/time/FocusTimerPopout.h"
#include "widgets/time/FocusTimerWidget.h"
#include "widgets/time/QuickTimerMenu.h"
#include "widgets/time/QuickTimerWidget.h"
#include "widgets/time/StopwatchMenu.h"
#include "widgets/time/StopwatchWidget.h"
#include "widgets/time/TimeProgressMenu.h"
#include "widgets/time/TimeProgressWidget.h"
#include "widgets/time/WorldClockMenu.h"
#include "widgets/time/WorldClockWidget.h"
#include "widgets/weather/WeatherCustomize.h"
#include "widgets/weather/WeatherMenu.h"
#include "widgets/weather/WeatherPopout.h"
#include "widgets/weather/WeatherWidget.h"

#include <QMenu>

namespace pelvane {

// The popout and customize switches must answer exactly for the kinds of WidgetKindSets (a test
// holds them to it).

WidgetView* WidgetRegistry::view(WidgetKind kind, const WidgetContext& context, QWidget* parent)
{
    // The context may be a temporary of the caller, as it is when WidgetHost passes the result of
    // context(), so a view has to copy what it needs beyond its constructor. Each call makes a new
    // object; with a null parent the caller has to delete it.
    switch (kind) {
    case WidgetKind::clock:
        return new ClockWidget(context, parent);
    case WidgetKind::focusTimer:
        return new FocusTimerWidget(context, parent);
    case WidgetKind::quickTimer:
        return new QuickTimerWidget(context, parent);
    case WidgetKind::note:
        return new NoteWidget(context, parent);
    case WidgetKind::worldClock:
        return new WorldClockWidget(context, parent);
    case WidgetKind::timeProgress:
        return new TimeProgressWidget(context, parent);
    case WidgetKind::stopwatch:
        return new StopwatchWidget(context, parent);
    case WidgetKind::countdown:
        return new CountdownWidget(context, parent);
    case WidgetKind::alarm:
        return new AlarmWidget(context, parent);
    case WidgetKind::battery:
        return new BatteryWidget(context, parent);
    case WidgetKind::aiUsage:
        return new AIUsageWidget(context, parent);
    case WidgetKind::systemActivity:
        return new SystemActivityWidget(context, parent);
    case WidgetKind::storage:
        return new StorageWidget(context, parent);
    case WidgetKind::networkActivity:
        return new NetworkActivityWidget(context, parent);
    case WidgetKind::hydration:
        return new HydrationWidget(context, parent);
    case WidgetKind::shortcut:
        return new ShortcutWidget(context, parent);
    case WidgetKind::airDrop:
        return new AirDropWidget(context, parent);
    case WidgetKind::nowPlaying:
        return new NowPlayingWidget(context, parent);
    case WidgetKind::stocks:
        return new StocksWidget(context, parent);
    case WidgetKind::weather:
        return new WeatherWidget(context, parent);
    case WidgetKind::calendar:
        return new CalendarWidget(context, parent);
    case WidgetKind::reminders:
        return new RemindersWidget(context, parent);
    }
    // Only a value outside the enumerators gets here, for instance a number cast to WidgetKind.
    // That is undefined behaviour, not a null result, so kinds must be valid before they reach
    // this switch. The return below merely satisfies compilers that expect one.
    Q_UNREACHABLE();
    return nullptr;
}

// Appends to the menu it is given, so the place of the items depends on when the caller calls:
// WidgetHost does it after "Show Details" and before the style choices, and anything already in
// the menu stays.
void WidgetRegistry::addMenuItems(WidgetKind kind, const WidgetContext& context, QMenu& menu)
{
    switch (kind) {
    case WidgetKind::note:
        // The helper is a temporary that is gone at the end of this statement, long before the
        // user picks an entry. Actions added by it, here and in the cases below, must therefore
        // hold copies of what they use and no reference to the helper.
        NoteMenu {context}.addTo(menu);
        return;
    // These two add nothing, and the host's menu simply goes on with its shared entries.
    case WidgetKind::clock:
    case WidgetKind::airDrop:
        return;
    case WidgetKind::focusTimer:
        FocusTimerMenu {context}.addTo(menu);
        return;
    case WidgetKind::quickTimer:
        QuickTimerMenu {context}.addTo(menu);
        return;
    case WidgetKind::worldClock:
        WorldClockMenu {context}.addTo(menu);
        return;
    case WidgetKind::timeProgress:
        TimeProgressMenu {context}.addTo(menu);
        return;
    case WidgetKind::stopwatch:
        StopwatchMenu {context}.addTo(menu);
        return;
    case WidgetKind::countdown:
        CountdownMenu {context}.addTo(menu);
        return;
    case WidgetKind::alarm:
        AlarmMenu {context}.addTo(menu);
        return;
    case WidgetKind::battery:
        BatteryMenu {context}.addTo(menu);
        return;
    case WidgetKind::systemActivity:
        SystemActivityMenu {context}.addTo(menu);
        return;
    case WidgetKind::networkActivity:
        NetworkActivityMenu {context}.addTo(menu);
        return;
    case WidgetKind::aiUsage:
        AIUsageMenu {context}.addTo(menu);
        return;
    case WidgetKind::storage:
        StorageMenu {context}.addTo(menu);
        return;
    case WidgetKind::hydration:
        HydrationMenu {context}.addTo(menu);
        return;
    case WidgetKind::shortcut:
        ShortcutMenu {context}.addTo(menu);
        return;
    case WidgetKind::nowPlaying:
        NowPlayingMenu {context}.addTo(menu);
        return;
    case WidgetKind::stocks:
        StocksMenu {context}.addTo(menu);
        return;
    case WidgetKind::weather:
        WeatherMenu {context}.addTo(menu);
        return;
    case WidgetKind::calendar:
        CalendarMenu {context}.addTo(menu);
        return;
    case WidgetKind::reminders:
        RemindersMenu {context}.addTo(menu);
        return;
    }
}

// Builds a fresh popout root on each call and keeps no record of it, so two calls for the same
// kind give two separate views. Battery gives a BatteryPopout while clock gives null, so callers
// need to check the result.
PopoutView* WidgetRegistry::popout(WidgetKind kind, const WidgetContext& context, QWidget* parent)
{
    switch (kind) {
    case WidgetKind::focusTimer:
        return new FocusTimerPopout(context, parent);
    case WidgetKind::systemActivity:
        return new SystemActivityPopout(context, parent);
    case WidgetKind::aiUsage:
        return new AIUsagePopout(context, parent);
    case WidgetKind::battery:
        return new BatteryPopout(context, parent);
    case WidgetKind::storage:
        return new StoragePopout(context, parent);
    case WidgetKind::networkActivity:
        return new NetworkPopout(context, parent);
    case WidgetKind::hydration:
        return new HydrationPopout(context, parent);
    case WidgetKind::nowPlaying:
        return new NowPlayingPopout(context, parent);
    case WidgetKind::stocks:
        return new StocksPopout(context, parent);
    case WidgetKind::weather:
        return new WeatherPopout(context, parent);
    case WidgetKind::calendar:
        return new CalendarPopout(context, parent);
    case WidgetKind::reminders:
        return new RemindersPopout(context, parent);
    // WidgetHost decides by WidgetKindSets::hasPopout, not by this result, whether to offer "Show
    // Details". A kind moved into or out of this group has to change there as well, or the menu
    // would offer details that do not exist, or hide ones that do.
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
    // Unlike view(), a value outside the enumerators ends in null here, the same answer as for a
    // kind without a popout.
    return nullptr;
}

// The kinds with a panel here all have a popout as well, but the reverse does not hold, so a
// popout is no sign that a panel exists.
CustomizeView* WidgetRegistry::customize(WidgetKind kind, const WidgetContext& context, QWidget* parent)
{
    switch (kind) {
    case WidgetKind::focusTimer:
        return new FocusTimerCustomize(context, parent);
    case WidgetKind::hydration:
        return new HydrationCustomize(context, parent);
    case WidgetKind::aiUsage:
        return new AIUsageCustomize(context, parent);
    case WidgetKind::nowPlaying:
        return new NowPlayingCustomize(context, parent);
    case WidgetKind::weather:
        return new WeatherCustomize(context, parent);
    case WidgetKind::calendar:
        return new CalendarCustomize(context, parent);
    case WidgetKind::reminders:
        return new RemindersCustomize(context, parent);
    case WidgetKind::stocks:
        return new StocksCustomize(context, parent);
    case WidgetKind::clock:
    case WidgetKind::worldClock:
    case WidgetKind::stopwatch:
    case WidgetKind::quickTimer:
    case WidgetKind::timeProgress:
    case WidgetKind::countdown:
    case WidgetKind::alarm:
    case WidgetKind::note:
    // Battery, system activity, network activity and storage are the kinds that have a popout but
    // no panel; they return null here and a view in popout().
    case WidgetKind::battery:
    case WidgetKind::systemActivity:
    case WidgetKind::networkActivity:
    case WidgetKind::storage:
    case WidgetKind::shortcut:
    case WidgetKind::airDrop:
        return nullptr;
    }
    // As in popout(), a value outside the enumerators gives null.
    return nullptr;
}

} // namespace pelvane
