/*
 * Ties the application's delegate to the concrete desktop services. The services are members here,
 * and parts() bundles them with the shared singletons into one AppDelegate::Parts. What depends on
 * a DockModel is not built at once: the bundle carries factory functions that receive the model
 * when they are called.
 */
#include "app/PlatformParts.h"

#include "app/DefaultFileManager.h"
#include "app/FocusFilterBridge.h"
#include "app/HotKeys.h"
#include "app/WelcomeWindow.h"
#include "core/dockprefs/NativeDockImporter.h"
#include "dock/bar/DockView.h"
#include "dock/window/DockPanel.h"
#include "platform/Foreground.h"
#include "platform/Trash.h"
#include "platform/UserDefaults.h"
#include "platform/WindowSystem.h"
#include "platform/Workspace.h"
#include "platform/linux/DesktopEntryIndex.h"
#include "widgets/popout/WidgetPopoutController.h"
#include "widgets/time/AlarmClock.h"

namespace pelvane {

// Only the preferences domain needs an argument; the other services are default-constructed, in
// the order the header declares them.
PlatformParts::PlatformParts()
    : m_systemDock(NativeDockImporter::domain)
{ }

AppDelegate::Parts PlatformParts::parts()
{
    // A local, because the index serves only to find the default file manager's URL below.
    DesktopEntryIndex applications;
    // Designated initializers have to follow the declaration order of Parts, while the values
    // inside .model are matched by position alone, so reordering either changes or breaks the
    // bundle.
    return AppDelegate::Parts {
        .model = {LayoutStore::defaultStore(), m_scheduler, m_clock, m_systemDock, m_dialogs,
            Foreground::shared(), DefaultFileManager::url(DefaultFileManager::sessionFolders(), applications),
            &Workspace::shared(), &WindowSystem::shared(), &Trash::shared()},
        .legacyStore = LayoutStore::legacyStore(),
        .defaults = UserDefaults::shared(),
        .trash = Trash::shared(),
        .makeDockWindow =
            [this](DockModel& model) {
                // The bar comes first because the window controller takes it in its constructor.
                auto* bar = new DockView(model);
                auto window = std::make_unique<DockWindowController>(
                    DockWindowController::Services {model, m_screens, m_pointer, m_windowList, m_mouseMonitor,
                        m_panelWindowSystem, m_scheduler, m_clock},
                    bar);
                // Without a compositing manager the bar is filled opaque, as it comes and goes.
                bar->setCompositing(window->panel().isCompositing());
                // The signal reports later changes only, hence the direct call above for the
                // present state. The connection ends when either the panel or the bar is
                // destroyed.
                QObject::connect(
                    &window->panel(), &DockPanel::compositingChanged, bar, &DockView::setCompositing);
                return window;
            },
        .makeWindowGuard =
            [](DockModel& model, WindowGuard::Placement placement) {
                // Unlike the Dock window's factory, this one captures nothing and works from its
                // arguments alone.
                return std::make_unique<WindowGuard>(model, std::move(placement));
            },
        .makeWindowPreviews =
            [](DockModel& model, WindowPreviewController::Anchor anchor) {
                return std::make_unique<WindowPreviewController>(model, std::move(anchor));
            },
        .focusFilter = FocusFilterBridge::shared(),
        .welcome = WelcomeWindow::shared(),
        .popouts = WidgetPopoutController::shared(),
        .alarms = AlarmClock::shared(),
        .statusItem = m_statusItem,
        .nativeDock = m_nativeDock,
        .hotKeys = HotKeys::shared(),
    };
}

} // namespace pelvane
