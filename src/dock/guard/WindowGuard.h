#pragma once

#include "core/bar/WindowPlacement.h"

#include <QObject>

#include <functional>
#include <optional>

namespace pelvane {

class DockModel;

// Keeps other applications' windows clear of a bar that stays on screen: windows that reach under
// the bar are moved and shrunk to end before it. Not built yet: it is created, started and told of
// every change of the bar, and changes no window so far.
class WindowGuard : public QObject {
    Q_OBJECT
public:
    // Where the bar is now; none when windows are not to be touched.
    using Placement = std::function<std::optional<WindowPlacement>()>;

    // The model must outlive the guard.
    WindowGuard(DockModel& model, Placement placement, QObject* parent = nullptr);

    const Placement& placement() const { return m_placement; }

    // Begins watching other applications' windows.
    virtual void start();
    // One full pass over the windows a little later, replacing a pass already waiting.
    virtual void scheduleFixAll();
    // One full pass over the windows now.
    virtual void fixAllWindows();

protected:
    DockModel& m_model;
    Placement m_placement;
};

} // namespace pelvane
