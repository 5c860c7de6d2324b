#pragma once

#include "core/bar/WindowPlacement.h"
#include "platform/ScheduledTask.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QSet>

#include <chrono>
#include <functional>
#include <optional>

namespace pelvane {

class DockModel;
class Pointer;
class Scheduler;
class UserDefaults;
class WindowFrames;
class Workspace;
struct RunningApplication;

// Keeps other applications' windows clear of a bar that stays on screen: while the "keeps windows
// clear" setting is on, the standard windows of regular applications that reach under the bar are
// moved and shrunk to end a small gap before it, when they appear, move or change size and whenever
// the bar changes. The last few limits it placed windows at are kept in the defaults, so that windows
// left at an old limit follow the bar, also after a relaunch. Main thread only.
class WindowGuard : public QObject {
    Q_OBJECT
public:
    // Where the bar is now; none when windows are not to be touched.
    using Placement = std::function<std::optional<WindowPlacement>()>;

    // What the guard works with; all of it must outlive the guard.
    struct Services {
        // The running applications whose windows are watched, and news of them.
        Workspace& workspace;
        WindowFrames& windows;
        // While a mouse button is held (a window being dragged), nothing is moved.
        Pointer& pointer;
        Scheduler& scheduler;
        UserDefaults& defaults;
    };

    // The defaults key of the former limits: numbers, oldest first.
    static constexpr QLatin1String limitsKey {"windowGuardLimits"};
    // How many former limits are kept once the list changes.
    static constexpr qsizetype keptLimits = 4;
    // Space kept between the bar and a window.
    static constexpr qreal gap = 6;
    // A window is fixed this long after the last news of it ...
    static constexpr std::chrono::milliseconds fixDelay {250};
    // ... and, while a mouse button is held, looked at again this often until it is released.
    static constexpr std::chrono::milliseconds pressedRecheck {200};
    // A full pass asked for with scheduleFixAll() runs this much later.
    static constexpr std::chrono::milliseconds fixAllDelay {800};

    // The model must outlive the guard.
    WindowGuard(DockModel& model, Placement placement, Services services, QObject* parent = nullptr);
    ~WindowGuard() override;

    const Placement& placement() const { return m_placement; }
    // The limits windows were placed at, oldest first.
    const QList<qreal>& formerLimits() const { return m_formerLimits; }

    // Begins watching other applications' windows.
    virtual void start();
    // One full pass over the windows a little later, replacing a pass already waiting.
    virtual void scheduleFixAll();
    // One full pass over the windows now.
    virtual void fixAllWindows();

protected:
    DockModel& m_model;
    Placement m_placement;

private:
    bool isActive() const;
    void observeAllApps();
    void observe(const RunningApplication& application);
    void applicationAppeared(const RunningApplication& application);
    void stopObserving(const RunningApplication& application);
    void rebuildObserved();
    void checkTrust();
    void windowChanged(quint32 window);
    void scheduleFix(std::chrono::milliseconds delay);
    void fix(quint32 window);
    void recordLimit(qreal limit);

    Services m_services;
    // The applications whose windows are watched, by identity, with their processes; and all those
    // processes.
    QHash<QString, QList<qint32>> m_observedApps;
    QSet<qint32> m_observed;
    // Windows waiting for the debounced fix, without duplicates, in the order of their first news.
    QList<quint32> m_pending;
    ScheduledTask m_fixTask;
    ScheduledTask m_fixAllTask;
    QList<qreal> m_formerLimits;
    // The last move asked of each window: from where, to where. A window that stays where it was
    // asked away from is held there by the window manager (a tiling one): it is not asked again for
    // the same move, which would only bring its news again without end.
    QHash<quint32, std::pair<QRectF, QRectF>> m_asked;
    bool m_wasTrusted = false;
    bool m_started = false;
};

} // namespace pelvane
