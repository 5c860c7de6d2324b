/*
 * Turns the model's hover changes into a delayed show, a load of windows and a visible panel, and
 * takes the panel away again. Bursts of signals collapse in hoverSoon, hoverChanged schedules
 * either a show or a hide, and show loads the windows before showLoaded hands a new row to the
 * panel. From then on watchPointer polls the pointer. m_pending is the application being waited
 * for, m_target the one last shown, and m_loadGeneration exposes answers that come too late.
 * Delayed steps ask again where the pointer is, since it may have moved meanwhile.
 */
#include "dock/previews/WindowPreviewController.h"

#include "core/previews/WindowMatching.h"
#include "dock/previews/PreviewPanel.h"
#include "dock/previews/PreviewRow.h"
#include "model/DockModel.h"
#include "platform/Pointer.h"
#include "platform/Scheduler.h"
#include "platform/WindowCapture.h"
#include "platform/WindowSystem.h"
#include "platform/Workspace.h"

namespace pelvane {

WindowPreviewController::WindowPreviewController(
    DockModel& model, Anchor anchor, Services services, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_anchor(std::move(anchor))
    , m_services(services)
    , m_panel(new PreviewPanel(services.screens, services.panelWindows))
{
    // What the pointer rests on changes with the pointer, the bar's entries and the running
    // applications; a burst of changes is looked at once.
    connect(&m_model, &DockModel::pointerChanged, this, &WindowPreviewController::hoverSoon);
    connect(&m_model, &DockModel::derivedChanged, this, &WindowPreviewController::hoverSoon);
    connect(&m_model, &DockModel::runningAppsChanged, this, &WindowPreviewController::hoverSoon);
    connect(&m_model, &DockModel::scrollOffsetChanged, this, &WindowPreviewController::hoverSoon);

    // The model holds this callback and outlives the controller, and unlike a connection the
    // callback does not end with its receiver, so it checks a weak pointer first.
    const QPointer<WindowPreviewController> weakSelf(this);
    m_model.setOnAppClicked([weakSelf](std::optional<PreviewTarget> clicked) {
        if (!weakSelf)
            return;
        weakSelf->m_suppressed = std::move(clicked);
        weakSelf->hide();
    });
    if (Workspace* workspace = m_model.workspace()) {
        connect(workspace, &Workspace::didActivateApplication, this, [this] { hide(); });
        // The process id goes into the thumbnail keys and the system may reuse it, so a later
        // process must not find the pictures of an ended one.
        connect(workspace, &Workspace::didTerminateApplication, this, [this](const RunningApplication& app) {
            for (qint32 pid : app.processes())
                m_thumbnails.removeProcess(pid);
        });
    }
}

WindowPreviewController::WindowPreviewController(DockModel& model, Anchor anchor, QObject* parent)
    : WindowPreviewController(model, std::move(anchor), Services {}, parent)
{ }

WindowPreviewController::~WindowPreviewController()
{
    // The panel was created without a parent, so no other widget deletes it.
    delete m_panel;
}

bool WindowPreviewController::isPanelVisible() const
{
    return m_panel->isVisible();
}

void WindowPreviewController::hide()
{
    m_showTask.cancel();
    // A capture already under way cannot be called back here; raising the number makes show ignore
    // its answer, which would otherwise bring the panel up again.
    ++m_loadGeneration;
    m_pending.reset();
    m_target.reset();
    m_panel->QWidget::hide();
}

void WindowPreviewController::hoverSoon()
{
    if (m_hoverQueued)
        return;
    m_hoverQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the look, so that a change signalled during hoverChanged queues
            // another one instead of being lost.
            m_hoverQueued = false;
            hoverChanged();
        },
        Qt::QueuedConnection);
}

void WindowPreviewController::hoverChanged()
{
    if (!m_model.layout().settings.previewsWindows)
        return;
    // Applications, not processes: one process may show two of them, each with a tile of its own.
    const std::optional<PreviewTarget> hovered = m_model.hoveredApp();
    // Without m_hasLooked a first look that finds nothing hovered would equal the empty
    // m_lastHovered and be taken for no change.
    if (m_hasLooked && hovered == m_lastHovered)
        return;
    m_hasLooked = true;
    m_lastHovered = hovered;

    if (!hovered) {
        // Leaving the tile ends the effect of a click, so coming back to the same tile shows its
        // previews again.
        m_suppressed.reset();
        scheduleHide();
        return;
    }
    // A click on the tile keeps its previews away while it stays under the pointer.
    if (m_suppressed == hovered)
        return;
    m_suppressed.reset();
    // The slot may hold a delayed hide or the watcher. Stopping either is fine while a tile is
    // hovered, because leaving the tile is a hover change that schedules a hide.
    m_hideTask.cancel();
    if (m_target == hovered && isPanelVisible())
        return;
    if (m_pending == hovered)
        return;

    m_pending = hovered;
    // A first panel waits 550 ms on the tile; moving to another tile while one is up takes only
    // 120 ms.
    const auto delay = isPanelVisible() ? switchDelay : showDelay;
    const PreviewTarget app = *hovered;
    m_showTask = m_model.scheduler().after(delay, [this, app] {
        // If the pointer has left by now, the wait is forgotten so that a later rest on the tile
        // can start a new one, but only if m_pending has not moved on to another application.
        if (isHovered(app))
            show(app);
        else if (m_pending == app)
            m_pending.reset();
    });
}

// Looks again after 350 ms. While the pointer is on the panel it schedules itself anew, so the way
// from tile to panel does not close it; when a tile is hovered by then, it does nothing.
void WindowPreviewController::scheduleHide()
{
    m_showTask.cancel();
    m_pending.reset();
    m_hideTask = m_model.scheduler().after(hideDelay, [this] {
        const bool nothingHovered = !m_model.hoveredApp();
        if (nothingHovered && isPointerOverPanel())
            scheduleHide();
        else if (nothingHovered)
            hide();
    });
}

void WindowPreviewController::show(const PreviewTarget& target)
{
    // The number is taken before loading because the answer may come at once. If load 4 starts
    // while load 3 is still out, the answer of 3 finds the counter at 4 and is dropped.
    const quint64 generation = ++m_loadGeneration;
    loadWindows(target, [this, target, generation](QList<PreviewWindow> windows) {
        if (generation != m_loadGeneration)
            return;
        showLoaded(target, windows);
        if (m_pending == target)
            m_pending.reset();
    });
}

void WindowPreviewController::showLoaded(const PreviewTarget& target, const QList<PreviewWindow>& windows)
{
    // The pointer went elsewhere while the windows were loading.
    if (!isHovered(target) && !isPointerOverPanel())
        return;
    const std::optional<PreviewAnchor> anchor = m_anchor ? m_anchor() : std::nullopt;
    // With nothing to show or nowhere to attach, a panel still up for the previous application
    // goes too.
    if (windows.isEmpty() || !anchor) {
        hide();
        return;
    }
    m_target = target;
    const QPointer<WindowPreviewController> weakSelf(this);
    auto* row = new PreviewRow(target, windows, [weakSelf](const PreviewWindow& window) {
        if (weakSelf)
            weakSelf->select(window);
    });
    m_panel->show(row, anchor->point, anchor->edge);
    watchPointer();
}

// Moving from the panel to empty space leaves the hovered application at none, which hoverChanged
// sees as no change, so the pointer is polled every 200 ms. Once it is found outside, a second
// look 250 ms later decides: back on the panel or a tile resumes the watch, anything else hides.
void WindowPreviewController::watchPointer()
{
    m_hideTask = m_model.scheduler().after(watchInterval, [this] {
        if (!isPanelVisible())
            return;
        if (isPointerOverPanel() || m_model.hoveredApp()) {
            watchPointer();
            return;
        }
        m_hideTask = m_model.scheduler().after(leaveGrace, [this] {
            if (isPointerOverPanel() || m_model.hoveredApp())
                watchPointer();
            else
                hide();
        });
    });
}

void WindowPreviewController::select(const PreviewWindow& window)
{
    // One request to the window manager brings the window back when minimized, raises it and gives
    // it the focus. Activating the application afterwards would focus its front window instead.
    if (m_services.windows)
        m_services.windows->raise(window.window);
    hide();
}

bool WindowPreviewController::isPointerOverPanel() const
{
    if (!isPanelVisible() || !m_services.pointer)
        return false;
    const std::optional<QPointF> position = m_services.pointer->position();
    if (!position)
        return false;
    // The margin bridges small slips over the edge: a panel from x = 100 to 300 also counts as hit
    // at 95 or 305.
    const QRectF frame
        = m_panel->screenFrame().adjusted(-panelMargin, -panelMargin, panelMargin, panelMargin);
    return frame.contains(*position);
}

bool WindowPreviewController::isHovered(const PreviewTarget& target) const
{
    const std::optional<PreviewTarget> hovered = m_model.hoveredApp();
    return hovered && *hovered == target;
}

void WindowPreviewController::loadWindows(
    const PreviewTarget& target, std::function<void(QList<PreviewWindow>)> done)
{
    QList<WindowSystem::Window> listed;
    if (m_services.windows) {
        // Every window of the application, of every process of it.
        for (const WindowSystem::Window& window : m_services.windows->windows(target.processes())) {
            if (window.isStandard && target.owns(window.id))
                listed << window;
        }
    }
    // Shared end of both paths below: pairs the listed windows with the shots, an empty list of
    // shots leaving the cached pictures only, and passes the result to done in the listed order.
    auto build = [this, target, listed, done = std::move(done)](const QList<WindowCapture::Shot>& shots) {
        QList<PreviewWindow> windows;
        for (qsizetype i = 0; i < listed.size(); ++i) {
            const WindowSystem::Window& window = listed.at(i);
            // A window without a usable process id is filed under the target's own, so its picture
            // still goes when that process ends.
            const qint32 owner = window.pid > 0 ? window.pid : target.pid;
            const QString key = WindowMatching::thumbnailKey(owner, window.title, window.frame);
            const auto match = WindowMatching::matchingShot(window.frame, window.title, shots);
            // Stored before the lookup below, so a fresh shot is what the card gets. A null shot
            // is not stored, as it would replace the last good picture.
            if (match && !shots.at(*match).image.isNull())
                m_thumbnails.insert(key, owner, shots.at(*match).image);
            windows << PreviewWindow {int(i), window.title.isEmpty() ? target.name : window.title,
                window.isMinimized, m_thumbnails.image(key), window.id};
        }
        done(windows);
    };
    // Here done runs before loadWindows returns; with a capture it runs whenever that answers.
    if (listed.isEmpty() || !m_services.capture || !m_services.capture->isPermitted()) {
        build({});
        return;
    }
    // build uses the controller's thumbnails, so an answer that arrives after its destruction must
    // not run it.
    const QPointer<WindowPreviewController> weakSelf(this);
    m_services.capture->capture(
        target.processes(), [weakSelf, build = std::move(build)](QList<WindowCapture::Shot> shots) {
            if (weakSelf)
                build(shots);
        });
}

} // namespace pelvane
