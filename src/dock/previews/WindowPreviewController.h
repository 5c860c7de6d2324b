#pragma once

#include "core/bar/PreviewAnchor.h"
#include "dock/previews/PreviewWindow.h"
#include "dock/previews/ThumbnailCache.h"
#include "model/PreviewTarget.h"
#include "platform/ScheduledTask.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <optional>

namespace pelvane {

class DockModel;
class PanelWindowSystem;
class Pointer;
class PreviewPanel;
class Screens;
class WindowCapture;
class WindowSystem;

// Shows the windows of the running application the pointer rests on in the Dock, in a panel beside
// the bar, and brings a window forward when its card is clicked. Decides when the panel shows (after
// a rest on the tile, sooner while it is already up), what it shows, and when it goes (the pointer
// left both the tile and the panel, a tile was clicked, any application came forward). Main thread
// only; time goes through the model's scheduler.
class WindowPreviewController : public QObject {
    Q_OBJECT
public:
    // Where previews attach now; none while the bar is hidden.
    using Anchor = std::function<std::optional<PreviewAnchor>()>;

    // What the previews work with. Each may be none: without the pointer the panel never counts as
    // under it, without the windows no application has any to show.
    struct Services {
        Pointer* pointer = nullptr;
        WindowSystem* windows = nullptr;
        WindowCapture* capture = nullptr;
        Screens* screens = nullptr;
        PanelWindowSystem* panelWindows = nullptr;
    };

    static constexpr std::chrono::milliseconds showDelay {550};
    static constexpr std::chrono::milliseconds switchDelay {120};
    static constexpr std::chrono::milliseconds hideDelay {350};
    static constexpr std::chrono::milliseconds watchInterval {200};
    static constexpr std::chrono::milliseconds leaveGrace {250};
    // The pointer is on the panel within this distance of its edges.
    static constexpr qreal panelMargin = 6;

    // The model and the services must outlive the controller.
    WindowPreviewController(DockModel& model, Anchor anchor, Services services, QObject* parent = nullptr);
    // Without any services: it never has windows to show.
    WindowPreviewController(DockModel& model, Anchor anchor, QObject* parent = nullptr);
    ~WindowPreviewController() override;

    const Anchor& anchor() const { return m_anchor; }
    PreviewPanel& panel() const { return *m_panel; }
    // The application whose windows the panel shows now.
    const std::optional<PreviewTarget>& target() const { return m_target; }
    ThumbnailCache& thumbnails() { return m_thumbnails; }

    // Whether the preview panel is on screen (the Dock stays shown while it is).
    virtual bool isPanelVisible() const;
    // Takes the previews away; a show on its way is dropped.
    virtual void hide();

    // The application's standard windows, front to back, with their pictures: fresh ones where the
    // capture found the window, else the last kept for it. `done` runs when the capture answers
    // (at once without one).
    void loadWindows(const PreviewTarget& target, std::function<void(QList<PreviewWindow>)> done);

private:
    void hoverSoon();
    void hoverChanged();
    void scheduleHide();
    void show(const PreviewTarget& target);
    void showLoaded(const PreviewTarget& target, const QList<PreviewWindow>& windows);
    void watchPointer();
    void select(const PreviewWindow& window);
    bool isPointerOverPanel() const;
    bool isHovered(const PreviewTarget& target) const;

    DockModel& m_model;
    Anchor m_anchor;
    Services m_services;
    PreviewPanel* m_panel;
    std::optional<PreviewTarget> m_target;
    std::optional<PreviewTarget> m_pending;
    // The application whose tile was clicked: its previews stay away while it stays hovered.
    std::optional<PreviewTarget> m_suppressed;
    ScheduledTask m_showTask;
    // The delayed hide or the pointer watcher: one slot for both.
    ScheduledTask m_hideTask;
    ThumbnailCache m_thumbnails;
    // The newest load; an older one's answer is dropped.
    quint64 m_loadGeneration = 0;
    bool m_hoverQueued = false;
    // The application hovered at the last look; a move over the same tile changes nothing.
    std::optional<PreviewTarget> m_lastHovered;
    bool m_hasLooked = false;
};

} // namespace pelvane
