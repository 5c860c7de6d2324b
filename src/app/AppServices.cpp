/*
 * Builds the application-wide services, publishes a group of them through static shared pointers,
 * and packs references to them into the parts the launch runs on. Most members are made by their
 * initializers in the class; the constructor supplies those that need endpoints or options, then
 * does the publishing. parts() hands out factories that make windows and controllers later from
 * the same members. The destructor withdraws the shared pointers before any member goes.
 */
#include "app/AppServices.h"

#include "app/BuildInfo.h"
#include "app/DefaultFileManager.h"
#include "app/WeatherEndpoints.h"
#include "core/dockprefs/NativeDockImporter.h"
#include "core/stocks/Stocks.h"
#include "dock/bar/DockView.h"
#include "dock/window/DockPanel.h"
#include "platform/SystemLog.h"
#include "platform/linux/DesktopEntryIndex.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace pelvane {

namespace {

// The earlier product's defaults file, when it is there; it is never made.
std::unique_ptr<UserDefaults> openOstrelDefaults()
{
    // Looked up in the user's general configuration folder, not in a folder of this program's own.
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/ostrel/ostrel.conf");
    if (!QFileInfo::exists(path))
        return nullptr;
    return std::make_unique<QSettingsUserDefaults>(path);
}

} // namespace

// Static because it feeds the initializer of m_mediaPlayers, while the object is still being
// built. The function it stores captures nothing and reads the lists at each call, so a changed
// default application is seen without a restart.
MprisMediaPlayers::Environment AppServices::mediaPlayersEnvironment()
{
    MprisMediaPlayers::Environment environment;
    // The applications the user's mimeapps.list files name first, as the desktop opens files with.
    environment.defaultApplications = [](const QString& mimeType) {
        QStringList ids;
        // The order of listFiles is the order of precedence in the result. An application named by
        // several files appears several times. mimeinfo.cache is passed over because it lists
        // which applications can open a type, not which one is preferred.
        for (const QString& file : DefaultFileManager::listFiles(DefaultFileManager::sessionFolders())) {
            if (!file.endsWith(QStringLiteral("mimeinfo.cache")))
                ids << DefaultFileManager::idsIn(file, QStringLiteral("Default Applications"), mimeType);
        }
        return ids;
    };
    return environment;
}

// Members are made in the order the class declares them, whatever the order here. The weather and
// location services take running() by way of m_language, and the system Dock controller takes four
// members, so all of these must stay declared above their users.
AppServices::AppServices()
    : m_systemDock(NativeDockImporter::domain)
    , m_nativeDock({m_systemDock, m_defaults, m_systemDockProcess, m_scheduler, openOstrelDefaults})
    , m_weather(m_http, m_clock, m_scheduler, m_language.running(),
          weatherEndpoints(QProcessEnvironment::systemEnvironment(), SystemLog::shared()))
    , m_currentLocation({m_locationProvider, m_http, m_clock, m_scheduler, m_language.running(),
          "Pelvane/" + QByteArray(buildInfo::version),
          reverseGeocodingBase(QProcessEnvironment::systemEnvironment(), SystemLog::shared())})
{
    // Only a system Dock's own preferences file is written, never a new one.
    m_systemDock.setCreatesFile(false);
    // Publishing starts only here, in the body, when every member exists. Each setShared needs its
    // matching reset in the destructor, so a service added here must be added there too.
    WidgetPopoutController::setShared(&m_popouts);
    m_statusItem.setTrayColors(&m_trayColors);
    ClaudeUsageService::setShared(&m_claudeUsage);
    StorageService::setShared(&m_storage);
    StatusLineConnection::setShared(&m_claudeStatusLine);
    // A failed update is logged and the start goes on.
    if (const auto updated = m_claudeStatusLine.updateScript(); !updated)
        SystemLog::shared().write(
            QStringLiteral("pelvane: could not update Claude Code's status-line script: ")
            + updated.error().description);
    SystemStatsService::setShared(&m_systemStats);
    FaviconStore::setShared(&m_favicons);
    ShortcutsCatalog::setShared(&m_shortcuts);
    EventStoreService::setShared(&m_events);
    NowPlayingService::setShared(&m_nowPlaying);
    StocksService::setShared(&m_stocks);
    WeatherService::setShared(&m_weather);
    CurrentLocation::setShared(&m_currentLocation);
}

// Only the event store has anything to let go of in this way.
void AppServices::leaveToTheEnd()
{
    m_eventStore.leaveToTheEnd();
}

// The body runs before the first member is destroyed, so code that asks for a shared service
// during the teardown finds null instead of a pointer to a dead object.
AppServices::~AppServices()
{
    StorageService::setShared(nullptr);
    WidgetPopoutController::setShared(nullptr);
    ClaudeUsageService::setShared(nullptr);
    StatusLineConnection::setShared(nullptr);
    SystemStatsService::setShared(nullptr);
    FaviconStore::setShared(nullptr);
    ShortcutsCatalog::setShared(nullptr);
    EventStoreService::setShared(nullptr);
    NowPlayingService::setShared(nullptr);
    StocksService::setShared(nullptr);
    WeatherService::setShared(nullptr);
    CurrentLocation::setShared(nullptr);
}

// Static, since it runs while m_stocks is being initialized. An unset or empty variable gives the
// default silently; text that baseURL rejects gives the default with a log line; otherwise the
// address baseURL returned is used, not the raw text.
QString AppServices::stocksBase()
{
    const QString text = qEnvironmentVariable("PELVANE_YAHOO_URL");
    if (text.isEmpty())
        return QString::fromLatin1(Stocks::defaultBase);
    if (const auto base = Stocks::baseURL(text))
        return *base;
    SystemLog::shared().write(
        QStringLiteral("pelvane: PELVANE_YAHOO_URL is not an http or https address, using Yahoo Finance: ")
        + text);
    return QString::fromLatin1(Stocks::defaultBase);
}

// The parts hold references and pointers to members, and the factories capture this, so neither
// may be used after this object is gone.
AppDelegate::Parts AppServices::parts()
{
    // Needed only to find the file manager, so it ends with this call. When none is found the
    // workspace gets an empty string, while the model receives the empty optional itself.
    DesktopEntryIndex applications;
    const auto fileManager = DefaultFileManager::url(DefaultFileManager::sessionFolders(), applications);
    // The first item stands for every window of the file manager, however it was opened.
    m_workspace.setFileManager(fileManager.value_or(QString()));
    return AppDelegate::Parts {
        .model = {LayoutStore::defaultStore(), m_scheduler, m_clock, m_systemDock, m_dialogs, m_foreground,
            fileManager, &m_workspace, &m_windowSystem, &m_trash, &m_sounds},
        .legacyStore = LayoutStore::legacyStore(),
        .defaults = m_defaults,
        .trash = m_trash,
        .badges = m_badges,
        .makeDockWindow =
            [this](DockModel& model) {
                // Kept as a plain pointer because it is used again after the window controller has
                // taken it.
                auto* bar = new DockView(model);
                auto window = std::make_unique<DockWindowController>(
                    DockWindowController::Services {model, m_screens, m_pointer, m_windowList, m_mouseMonitor,
                        m_edgeTrigger, m_panelWindowSystem, m_scheduler, m_clock},
                    bar);
                // Without a compositing manager the bar is filled opaque, as it comes and goes.
                bar->setCompositing(window->panel().isCompositing());
                // The state now was set just before; this follows later changes. With the bar as
                // receiver, the connection ends when the bar is destroyed.
                QObject::connect(
                    &window->panel(), &DockPanel::compositingChanged, bar, &DockView::setCompositing);
                return window;
            },
        .makeWindowGuard =
            [this](DockModel& model, WindowGuard::Placement placement) {
                return std::make_unique<WindowGuard>(model, std::move(placement),
                    WindowGuard::Services {m_workspace, m_windowFrames, m_pointer, m_scheduler, m_defaults});
            },
        .makeWindowPreviews =
            [this](DockModel& model, WindowPreviewController::Anchor anchor) {
                return std::make_unique<WindowPreviewController>(model, std::move(anchor),
                    WindowPreviewController::Services {
                        &m_pointer, &m_windowSystem, &m_windowCapture, &m_screens, &m_panelWindowSystem});
            },
        .makeFolderStacks =
            [this](DockModel& model) {
                return std::make_unique<FolderStackController>(
                    model, FolderStackController::Services {m_panelWindowSystem, &m_escapeKeys, &m_screens});
            },
        .focusFilter = m_focusFilter,
        .welcome = m_welcome,
        .popouts = m_popouts,
        .alarms = m_alarms,
        .statusItem = m_statusItem,
        .nativeDock = m_nativeDock,
        .hotKeys = m_hotKeys,
        .settings = {m_language, m_loginItem, m_windowFrames, m_windowCapture, m_screens, m_foregroundDialogs,
            &m_welcome},
    };
}

} // namespace pelvane
