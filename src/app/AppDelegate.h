#pragma once

#include "app/SettingsServices.h"
#include "app/SystemMonitor.h"
#include "core/layout/LayoutStore.h"
#include "dock/folders/FolderStackController.h"
#include "dock/guard/WindowGuard.h"
#include "dock/previews/WindowPreviewController.h"
#include "dock/window/DockWindowController.h"
#include "model/DockModel.h"
#include "platform/ScheduledTask.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pelvane {

class AboutWindow;
class AlarmClock;
class FocusFilterBridge;
class HotKeys;
class NativeDockController;
class ObservationLoop;
class SettingsWindow;
class StatusItem;
class Trash;
class AppBadges;
class UserDefaults;
class WelcomeWindow;
class WidgetPopoutController;

// The program's spine. At launch it builds the model, the Dock window and every long-lived service
// in a fixed order and wires them together; then it keeps the system Dock, the window guard, the
// Dock's reveal state, the status title and the hot keys in step with the model through five
// observation loops; at the end it writes the layout and gives the system Dock back its settings.
// Main thread only.
class AppDelegate final : public QObject {
    Q_OBJECT
public:
    // Everything the launch builds on, handed in by the application (or a test with doubles). All
    // references must outlive the delegate.
    struct Parts {
        // The model's collaborators; `store` is the layout file's.
        DockModel::Services model;
        // Where an earlier version kept the layout; adopted once when the layout file is missing.
        LayoutStore legacyStore;
        UserDefaults& defaults;
        Trash& trash;
        // What other applications announce for their icons.
        AppBadges& badges;

        // The Dock window over the model; the caller lays it out and shows it.
        std::function<std::unique_ptr<DockWindowController>(DockModel&)> makeDockWindow;
        std::function<std::unique_ptr<WindowGuard>(DockModel&, WindowGuard::Placement)> makeWindowGuard;
        std::function<std::unique_ptr<WindowPreviewController>(DockModel&, WindowPreviewController::Anchor)>
            makeWindowPreviews;
        // The folder stacks beside the Dock window's tiles; none when not given.
        std::function<std::unique_ptr<FolderStackController>(DockModel&)> makeFolderStacks;

        FocusFilterBridge& focusFilter;
        WelcomeWindow& welcome;
        WidgetPopoutController& popouts;
        AlarmClock& alarms;
        StatusItem& statusItem;
        NativeDockController& nativeDock;
        HotKeys& hotKeys;
        // What the settings tabs use besides the model.
        SettingsServices settings;
    };

    // The defaults key that tells whether the user has seen the welcome window.
    static constexpr QLatin1String hasSeenWelcomeKey {"hasSeenWelcome"};
    // With this variable in the environment, whatever its value, the welcome window never shows at
    // launch.
    static constexpr const char* layoutVariable = "PELVANE_LAYOUT";
    // Window-clearance passes: one this long after each arming of the loop, one this long after a
    // change of the layout (which arms the loop again).
    static constexpr std::chrono::milliseconds firstClearancePass {1000};
    static constexpr std::chrono::milliseconds clearancePassAfterChange {600};

    explicit AppDelegate(Parts parts, QObject* parent = nullptr);
    ~AppDelegate() override;

    // The launch sequence. Called once, when the event loop runs.
    void applicationDidFinishLaunching();
    // Writes the layout now, then restores the system Dock. Called once, as the program ends.
    void applicationWillTerminate();

    // Lets go of the model and the Dock window without tearing them down, for when the process ends
    // next: the layout was written as the program quit, and deleting a large bar entry view by entry
    // view would only hold up the end. Their memory and windows go with the process.
    void skipTeardown();

    // Opens the settings window, on `tab` when one is given (an English tab identifier). Without a
    // model nothing opens.
    void openSettings(const std::optional<QString>& tab);
    // Shows the About window.
    void openAbout();

    // Follows "pelvane://" links in their order (so the last one wins); any other text is passed
    // over. Links that come before the launch has finished wait and are followed right after it.
    void openURLs(const QStringList& urls);

    DockModel* model() const { return m_model.get(); }
    DockWindowController* dockWindow() const { return m_dockWindow.get(); }
    SystemMonitor* systemMonitor() const { return m_systemMonitor.get(); }
    WindowGuard* windowGuard() const { return m_windowGuard.get(); }
    WindowPreviewController* windowPreviews() const { return m_windowPreviews.get(); }
    // None until first opened.
    SettingsWindow* settingsWindow() const { return m_settingsWindow.get(); }
    AboutWindow* aboutWindow() const { return m_aboutWindow.get(); }
    FolderStackController* folderStacks() const { return m_folderStacks.get(); }

private:
    // The observation loops: each arms itself again after it has acted.
    void observeMode();
    void observeWindowClearance();
    void observeAlarms();
    void observeStatusTitle();
    void observeProfiles();

    ObservationLoop* layoutLoop(ObservationLoop*& loop);
    void runClearancePass(std::chrono::milliseconds delay, std::function<void()> then = {});
    void installStatusItem();
    void switchToProfileNumber(int number);

    Parts m_parts;

    std::unique_ptr<DockModel> m_model;
    std::unique_ptr<DockWindowController> m_dockWindow;
    std::unique_ptr<SystemMonitor> m_systemMonitor;
    std::unique_ptr<WindowGuard> m_windowGuard;
    std::unique_ptr<WindowPreviewController> m_windowPreviews;
    std::unique_ptr<SettingsWindow> m_settingsWindow;
    std::unique_ptr<AboutWindow> m_aboutWindow;
    std::unique_ptr<FolderStackController> m_folderStacks;

    ObservationLoop* m_modeLoop = nullptr;
    ObservationLoop* m_clearanceLoop = nullptr;
    ObservationLoop* m_alarmLoop = nullptr;
    ObservationLoop* m_titleLoop = nullptr;
    ObservationLoop* m_profilesLoop = nullptr;
    // Window-clearance passes still waiting; each runs whatever comes after it.
    std::vector<ScheduledTask> m_clearancePasses;
    bool m_terminated = false;
    bool m_launched = false;
    QStringList m_waitingURLs;
};

} // namespace pelvane
