#pragma once

#include "app/AppDelegate.h"
#include "app/AppLanguage.h"
#include "app/ApplicationIcon.h"
#include "app/FocusFilterBridge.h"
#include "app/HotKeys.h"
#include "app/QtDialogs.h"
#include "app/StatusItem.h"
#include "app/WelcomeWindow.h"
#include "dock/links/FaviconStore.h"
#include "dock/systemdock/NativeDockController.h"
#include "platform/Clock.h"
#include "platform/Foreground.h"
#include "platform/ForegroundDialogs.h"
#include "platform/Scheduler.h"
#include "platform/linux/CanberraSoundPlayer.h"
#include "platform/linux/EdsEventStore.h"
#include "platform/linux/GeoClueLocationProvider.h"
#include "platform/linux/LauncherEntryBadges.h"
#include "platform/linux/LinuxSystemProbe.h"
#include "platform/linux/LinuxVolumeSource.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/MprisMediaPlayers.h"
#include "platform/linux/NoSystemDock.h"
#include "platform/linux/PlistPreferencesDomain.h"
#include "platform/linux/PortalColorScheme.h"
#include "platform/linux/QProcessLauncher.h"
#include "platform/linux/QSettingsUserDefaults.h"
#include "platform/linux/QtActivationPolicy.h"
#include "platform/linux/QtHttpClient.h"
#include "platform/linux/QtScreens.h"
#include "platform/linux/ShortcutsFolder.h"
#include "platform/linux/X11CloseKeys.h"
#include "platform/linux/X11CurrentDesktop.h"
#include "platform/linux/X11EdgeTrigger.h"
#include "platform/linux/X11EscapeKeyMonitor.h"
#include "platform/linux/X11MouseMonitor.h"
#include "platform/linux/X11NumberHotKeys.h"
#include "platform/linux/X11PanelWindowSystem.h"
#include "platform/linux/X11Pointer.h"
#include "platform/linux/X11TrayColors.h"
#include "platform/linux/X11WindowCapture.h"
#include "platform/linux/X11WindowFrames.h"
#include "platform/linux/X11WindowList.h"
#include "platform/linux/X11WindowSystem.h"
#include "platform/linux/XdgAutostartLoginItem.h"
#include "platform/linux/XdgTrash.h"
#include "widgets/actions/ShortcutsCatalog.h"
#include "widgets/ai/ClaudeStatusLine.h"
#include "widgets/ai/ClaudeUsageService.h"
#include "widgets/ai/ThreadedUsageScanner.h"
#include "widgets/calendar/EventStoreService.h"
#include "widgets/kit/DesktopAppearance.h"
#include "widgets/media/NowPlayingService.h"
#include "widgets/popout/WidgetPopoutController.h"
#include "widgets/stocks/StocksService.h"
#include "widgets/storage/StorageService.h"
#include "widgets/system/BatterySources.h"
#include "widgets/system/SystemStatsService.h"
#include "widgets/time/AlarmClock.h"
#include "widgets/weather/CurrentLocation.h"
#include "widgets/weather/WeatherService.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

namespace pelvane {

// Every application-wide service, made once, in this order, when the application object exists,
// and destroyed in the reverse order when the program ends, after the delegate that uses them.
// Tests make their own doubles instead.
class AppServices {
public:
    AppServices();
    ~AppServices();

    // What the launch builds on, made of these services.
    AppDelegate::Parts parts();
    // For when the process ends next: lets go of what other processes would otherwise be told of one
    // call at a time, each waiting for its answer (the data server's calendars); they learn of the
    // end when this process leaves the bus.
    void leaveToTheEnd();

private:
    // Where the stock quotes come from: PELVANE_YAHOO_URL when it is a usable base, else Yahoo Finance.
    static QString stocksBase();

    // Before the first view, so that each is made in the desktop's light or dark appearance.
    PortalColorScheme m_colorScheme {QDBusConnection::sessionBus()};
    DesktopAppearance m_appearance {m_colorScheme};
    TimerScheduler m_scheduler;
    SystemClock m_clock;
    QSettingsUserDefaults m_defaults;
    QProcessLauncher m_launcher;
    // Before anything that makes a text, so that every text is in the language of this run.
    AppLanguage m_language {
        {m_defaults, m_launcher, QLocale::system().uiLanguages(),
            // Leaves the event loop at once, as an ending signal does; the way out writes the layout
            // before the new instance, which waits for this process to end, reads it.
            [] { QCoreApplication::exit(0); }},
        AppLanguage::translationsFolder()};
    QtActivationPolicy m_activationPolicy;
    Foreground m_foreground {m_activationPolicy};
    QtDialogs m_dialogs;
    PlistPreferencesDomain m_systemDock;
    LinuxWorkspace m_workspace;
    X11WindowSystem m_windowSystem;
    XdgTrash m_trash;
    CanberraSoundPlayer m_sounds;
    QtScreens m_screens;
    X11Pointer m_pointer;
    X11WindowList m_windowList;
    X11WindowFrames m_windowFrames;
    X11MouseMonitor m_mouseMonitor;
    X11EdgeTrigger m_edgeTrigger;
    X11PanelWindowSystem m_panelWindowSystem {m_clock};
    X11WindowCapture m_windowCapture {m_windowSystem};
    NoSystemDock m_systemDockProcess;
    NativeDockController m_nativeDock;
    X11TrayColors m_trayColors;
    StatusItem m_statusItem;
    X11NumberHotKeys m_numberHotKeys;
    HotKeys m_hotKeys {m_numberHotKeys};
    FocusFilterBridge m_focusFilter {m_defaults};
    X11CloseKeys m_closeKeys;
    X11CurrentDesktop m_currentDesktop;
    X11EscapeKeyMonitor m_escapeKeys;
    AlarmClock m_alarms {m_clock, m_scheduler, m_sounds};
    // Its scanner's thread is joined when it goes, before the scheduler and clock it uses.
    ClaudeUsageService m_claudeUsage {m_clock, m_scheduler, std::make_unique<ThreadedUsageScanner>()};
    StorageService m_storage {m_clock, m_scheduler, std::make_shared<LinuxVolumeSource>(), QDir::homePath()};
    ForegroundDialogs m_foregroundDialogs {m_dialogs, m_foreground};
    ClaudeStatusLine m_claudeStatusLine {m_foregroundDialogs};
    LinuxSystemProbe m_systemProbe;
    SystemStatsService m_systemStats {
        m_clock, m_scheduler, m_systemProbe, [] { return BatterySources::read(); }};
    QtHttpClient m_http {m_scheduler};
    FaviconStore m_favicons {&m_http};
    StocksService m_stocks {m_clock, m_scheduler, m_http, stocksBase()};
    WeatherService m_weather;
    GeoClueLocationProvider m_locationProvider;
    CurrentLocation m_currentLocation;
    XdgAutostartLoginItem m_loginItem {ApplicationIcon::svg()};
    WelcomeWindow m_welcome {{m_foreground, m_defaults, m_loginItem, m_windowFrames, m_windowCapture}};
    ShortcutsFolder m_shortcutsFolder;
    ShortcutsCatalog m_shortcuts {m_shortcutsFolder};
    EdsEventStore m_eventStore;
    EventStoreService m_events {m_clock, m_scheduler, m_eventStore, &m_workspace};
    LauncherEntryBadges m_badges {QDBusConnection::sessionBus(), m_scheduler};
    MprisMediaPlayers m_mediaPlayers {QDBusConnection::sessionBus(), m_scheduler, mediaPlayersEnvironment()};
    NowPlayingService m_nowPlaying {{m_mediaPlayers, m_clock, m_scheduler, &m_http, &m_workspace}};
    // Last, so that it goes first: an open popout's views use the widgets' services above as they go.
    WidgetPopoutController m_popouts {
        {m_screens, m_mouseMonitor, m_panelWindowSystem, m_closeKeys, m_currentDesktop}};

    static MprisMediaPlayers::Environment mediaPlayersEnvironment();
};

} // namespace pelvane
