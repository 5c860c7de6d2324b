#include "app/AppServices.h"

#include "app/DefaultFileManager.h"
#include "core/dockprefs/NativeDockImporter.h"
#include "dock/bar/DockView.h"
#include "dock/window/DockPanel.h"
#include "platform/linux/DesktopEntryIndex.h"

namespace pelvane {

AppServices::AppServices()
    : m_systemDock(NativeDockImporter::domain)
{
    WidgetPopoutController::setShared(&m_popouts);
    SystemStatsService::setShared(&m_systemStats);
}

AppServices::~AppServices()
{
    WidgetPopoutController::setShared(nullptr);
    SystemStatsService::setShared(nullptr);
}

AppDelegate::Parts AppServices::parts()
{
    DesktopEntryIndex applications;
    return AppDelegate::Parts {
        .model = {LayoutStore::defaultStore(), m_scheduler, m_clock, m_systemDock, m_dialogs, m_foreground,
            DefaultFileManager::url(DefaultFileManager::sessionFolders(), applications), &m_workspace,
            &m_windowSystem, &m_trash, &m_sounds},
        .legacyStore = LayoutStore::legacyStore(),
        .defaults = m_defaults,
        .trash = m_trash,
        .makeDockWindow =
            [this](DockModel& model) {
                auto* bar = new DockView(model);
                auto window = std::make_unique<DockWindowController>(
                    DockWindowController::Services {model, m_screens, m_pointer, m_windowList, m_mouseMonitor,
                        m_panelWindowSystem, m_scheduler, m_clock},
                    bar);
                // Without a compositing manager the bar is filled opaque, as it comes and goes.
                bar->setCompositing(window->panel().isCompositing());
                QObject::connect(
                    &window->panel(), &DockPanel::compositingChanged, bar, &DockView::setCompositing);
                return window;
            },
        .makeWindowGuard =
            [](DockModel& model, WindowGuard::Placement placement) {
                return std::make_unique<WindowGuard>(model, std::move(placement));
            },
        .makeWindowPreviews =
            [this](DockModel& model, WindowPreviewController::Anchor anchor) {
                return std::make_unique<WindowPreviewController>(model, std::move(anchor),
                    WindowPreviewController::Services {
                        &m_pointer, &m_windowSystem, &m_windowCapture, &m_screens, &m_panelWindowSystem});
            },
        .focusFilter = m_focusFilter,
        .welcome = m_welcome,
        .popouts = m_popouts,
        .alarms = m_alarms,
        .statusItem = m_statusItem,
        .nativeDock = m_nativeDock,
        .hotKeys = m_hotKeys,
    };
}

} // namespace pelvane
