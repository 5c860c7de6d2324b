#include "app/AppDelegate.h"

#include "app/AboutWindow.h"
#include "app/FocusFilterBridge.h"
#include "app/HotKeys.h"
#include "app/ObservationLoop.h"
#include "app/SettingsTab.h"
#include "app/SettingsWindow.h"
#include "app/StatusItem.h"
#include "app/WelcomeWindow.h"
#include "core/links/PelvaneURL.h"
#include "dock/systemdock/NativeDockController.h"
#include "dock/window/DockPanel.h"
#include "platform/SystemLog.h"
#include "platform/UserDefaults.h"
#include "widgets/popout/WidgetPopoutController.h"
#include "widgets/time/AlarmClock.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace pelvane {

namespace {

// What skipTeardown() leaves to the ending process, held where the leak checker looks. The stores
// are volatile: nothing reads them, and an optimizing compiler would otherwise drop them and leave the
// two blocks unreferenced at the end.
struct LeftToTheEnd {
    DockModel* volatile model = nullptr;
    DockWindowController* volatile dockWindow = nullptr;
} leftToTheEnd;

} // namespace

AppDelegate::AppDelegate(Parts parts, QObject* parent)
    : QObject(parent)
    , m_parts(std::move(parts))
{ }

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching()
{
    // Take over the layout of the earlier version when there is none of our own yet.
    if (const auto adopted = m_parts.model.store.adoptIfMissing(m_parts.legacyStore); !adopted)
        SystemLog::shared().write(
            QStringLiteral("pelvane: could not take over the Ostrel layout: ") + adopted.error().description);

    // The cursor needs nothing here: an X11 client may set its cursor while another one is active.

    auto model = std::make_unique<DockModel>(m_parts.model);
    // The X11 platform ends the process itself when the display goes, past the quit that saves.
    model->saveWhenTheProcessEnds();

    QPointer<AppDelegate> weakSelf(this);
    model->setOnOpenSettings([weakSelf] {
        if (weakSelf)
            weakSelf->openSettings(std::nullopt);
    });
    model->setOnOpenGallery([weakSelf] {
        if (weakSelf)
            weakSelf->openSettings(QString(SettingsTab::widgets));
    });

    m_parts.focusFilter.setModel(model.get());
    m_parts.welcome.setModel(model.get());

    auto dockWindow = m_parts.makeDockWindow(*model);
    dockWindow->panel().setLevel(
        model->layout().settings.isDesktopWidget ? DockPanel::Level::desktopWidget : DockPanel::Level::dock);
    dockWindow->relayout(false);
    dockWindow->panel().orderFront();

    auto systemMonitor = std::make_unique<SystemMonitor>(*model, m_parts.trash, m_parts.badges);
    systemMonitor->start();

    m_model = std::move(model);
    m_dockWindow = std::move(dockWindow);
    m_systemMonitor = std::move(systemMonitor);

    // The variable counts by its presence, even empty; with it the defaults are not even read.
    if (!qEnvironmentVariableIsSet(layoutVariable) && !m_parts.defaults.boolValue(hasSeenWelcomeKey))
        m_parts.welcome.show();

    const QPointer<DockWindowController> weakWindow(m_dockWindow.get());
    auto windowGuard = m_parts.makeWindowGuard(
        *m_model, [weakWindow] { return weakWindow ? weakWindow->windowPlacement() : std::nullopt; });
    windowGuard->start();

    auto windowPreviews = m_parts.makeWindowPreviews(
        *m_model, [weakWindow] { return weakWindow ? weakWindow->previewAnchor() : std::nullopt; });

    if (m_parts.makeFolderStacks) {
        m_folderStacks = m_parts.makeFolderStacks(*m_model);
        m_folderStacks->setDockWindow(&m_dockWindow->panel());
    }
    const QPointer<FolderStackController> weakStacks(m_folderStacks.get());

    const QPointer<WindowPreviewController> weakPreviews(windowPreviews.get());
    WidgetPopoutController* popouts = &m_parts.popouts;
    AlarmClock* alarms = &m_parts.alarms;
    m_dockWindow->setIsBusyElsewhere([weakPreviews, weakStacks, popouts, alarms] {
        if (weakPreviews && weakPreviews->isPanelVisible())
            return true;
        if (weakStacks && weakStacks->isShowing())
            return true;
        return popouts->isPanelVisible() || !alarms->ringing().isEmpty();
    });
    m_parts.popouts.setVisibleBar(
        [weakWindow] { return weakWindow ? weakWindow->visibleBar() : std::nullopt; });
    m_dockWindow->setOnConceal([popouts] { popouts->close(); });
    // An open popout goes wherever the bar goes.
    connect(m_dockWindow.get(), &DockWindowController::visibleBarChanged, popouts,
        &WidgetPopoutController::followBar);
    m_parts.popouts.setDockWindow(&m_dockWindow->panel());

    m_parts.alarms.attach(*m_model);
    observeAlarms();

    m_windowPreviews = std::move(windowPreviews);

    const QPointer<WindowGuard> weakGuard(windowGuard.get());
    m_dockWindow->setOnRelayout([weakGuard] {
        if (weakGuard)
            weakGuard->scheduleFixAll();
    });
    m_windowGuard = std::move(windowGuard);

    observeWindowClearance();

    installStatusItem();
    observeStatusTitle();

    m_parts.nativeDock.apply(m_model->layout().settings.mode);
    observeMode();

    m_parts.hotKeys.setOnPress([weakSelf](int number) {
        if (weakSelf)
            weakSelf->switchToProfileNumber(number);
    });
    observeProfiles();

    m_launched = true;
    openURLs(std::exchange(m_waitingURLs, {}));
}

void AppDelegate::applicationWillTerminate()
{
    if (m_terminated)
        return;
    m_terminated = true;
    if (m_model) {
        m_model->saveNow();
        // Written; what the keeper would need at the very end (the clock, the log) goes before it.
        m_model->saveWhenTheProcessEnds(false);
    }
    m_parts.nativeDock.restore();
}

void AppDelegate::skipTeardown()
{
    // The window controller follows the pointer and the windows through an event filter on the
    // whole application and calls the hooks set at launch, which reach services that go before the
    // process ends (a tray icon hidden as the status item goes would otherwise make it look at the
    // pointer and ask the popout controller, gone by then, whether it may hide). It stops all of it
    // first. The services that outlive these two are torn down as usual and only ever ask them,
    // which stays safe: nothing of them is deleted.
    if (m_dockWindow)
        m_dockWindow->stopWatching();
    leftToTheEnd.dockWindow = m_dockWindow.release();
    leftToTheEnd.model = m_model.release();
}

void AppDelegate::openSettings(const std::optional<QString>& tab)
{
    if (!m_model)
        return;
    if (!m_settingsWindow) {
        m_settingsWindow
            = std::make_unique<SettingsWindow>(*m_model, m_parts.model.foreground, m_parts.settings);
        const QPointer<DockWindowController> weakWindow(m_dockWindow.get());
        m_settingsWindow->setDockBar(
            [weakWindow] { return weakWindow ? weakWindow->visibleBar() : std::nullopt; });
    }
    m_settingsWindow->present(tab);
}

void AppDelegate::openAbout()
{
    if (!m_aboutWindow)
        m_aboutWindow = std::make_unique<AboutWindow>(m_parts.model.workspace);
    m_aboutWindow->present();
}

void AppDelegate::openURLs(const QStringList& urls)
{
    if (!m_launched) {
        m_waitingURLs += urls;
        return;
    }
    if (!m_model)
        return;
    for (const QString& text : urls) {
        const auto url = PelvaneURL::parse(text);
        if (!url)
            continue;
        switch (url->action) {
        case PelvaneURL::Action::profile:
            if (const auto profile = m_model->layout().profile(url->profile))
                m_model->switchProfile(profile->id);
            break;
        case PelvaneURL::Action::next:
            m_model->switchProfile(qint64(1));
            break;
        case PelvaneURL::Action::previous:
            m_model->switchProfile(qint64(-1));
            break;
        }
    }
}

void AppDelegate::installStatusItem()
{
    StatusItem& item = m_parts.statusItem;
    item.setModel(m_model.get());
    connect(&item, &StatusItem::settingsRequested, this, [this] { openSettings(std::nullopt); });
    connect(&item, &StatusItem::helpRequested, this, [this] { openSettings(QString(SettingsTab::help)); });
    connect(&item, &StatusItem::aboutRequested, this, &AppDelegate::openAbout);
    item.install();
}

void AppDelegate::switchToProfileNumber(int number)
{
    if (!m_model)
        return;
    if (const auto profile = m_model->layout().profile(QString::number(number)))
        m_model->switchProfile(profile->id);
}

// ---- Observation loops ----------------------------------------------------------------------------

ObservationLoop* AppDelegate::layoutLoop(ObservationLoop*& loop)
{
    if (!loop) {
        loop = new ObservationLoop(this);
        loop->track(m_model.get(), &DockModel::layoutChanged);
    }
    return loop;
}

void AppDelegate::observeMode()
{
    if (!m_model)
        return;
    layoutLoop(m_modeLoop)->arm([this] {
        m_parts.nativeDock.apply(m_model->layout().settings.mode);
        observeMode();
    });
}

void AppDelegate::observeWindowClearance()
{
    if (!m_model)
        return;
    runClearancePass(firstClearancePass);
    layoutLoop(m_clearanceLoop)->arm([this] {
        runClearancePass(clearancePassAfterChange, [this] { observeWindowClearance(); });
    });
}

void AppDelegate::runClearancePass(std::chrono::milliseconds delay, std::function<void()> then)
{
    // Passes already waiting are not replaced: each one runs.
    std::erase_if(m_clearancePasses, [](const ScheduledTask& pass) { return !pass.isActive(); });
    m_clearancePasses.push_back(m_parts.model.scheduler.after(delay, [this, then = std::move(then)] {
        if (m_windowGuard)
            m_windowGuard->fixAllWindows();
        if (then)
            then();
    }));
}

void AppDelegate::observeAlarms()
{
    if (!m_alarmLoop) {
        m_alarmLoop = new ObservationLoop(this);
        m_alarmLoop->track(&m_parts.alarms, &AlarmClock::ringingChanged);
    }
    m_alarmLoop->arm([this] {
        // A ringing alarm brings a hidden bar out.
        if (!m_parts.alarms.ringing().isEmpty() && m_dockWindow && !m_dockWindow->isRevealed()) {
            m_dockWindow->setRevealed(true);
            m_dockWindow->relayout(true);
        } else if (m_parts.alarms.ringing().isEmpty() && m_dockWindow) {
            // What kept the bar out is over; where the pointer is decides again.
            m_dockWindow->followPointer();
        }
        observeAlarms();
    });
}

void AppDelegate::observeStatusTitle()
{
    if (!m_model)
        return;
    m_parts.statusItem.setTitle(StatusItem::title(m_model->layout()));
    layoutLoop(m_titleLoop)->arm([this] { observeStatusTitle(); });
}

void AppDelegate::observeProfiles()
{
    if (!m_model)
        return;
    m_parts.hotKeys.registerKeys(m_model->layout().profiles().size());
    layoutLoop(m_profilesLoop)->arm([this] { observeProfiles(); });
}

} // namespace pelvane
