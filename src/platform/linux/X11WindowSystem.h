#pragma once

#include "platform/WindowSystem.h"
#include "platform/linux/ManagedWindows.h"

#include <memory>

namespace pelvane {

// Other applications' windows through the window manager (EWMH). An X11 desktop needs no
// permission for this: it is granted whenever there is a window manager connection to ask.
class X11WindowSystem final : public WindowSystem {
public:
    // Over the program's own X connection; without one nothing is permitted.
    X11WindowSystem();
    // Over the given windows, which the caller keeps alive.
    explicit X11WindowSystem(ManagedWindows& windows);
    ~X11WindowSystem() override;

    bool isPermitted() const override { return m_permitted; }
    using WindowSystem::focusedWindow;
    using WindowSystem::windows;
    QList<Window> windows(const QList<qint32>& pids) const override;
    std::optional<Window> focusedWindow(const QList<qint32>& pids) const override;
    bool raise(quint64 window) override;
    bool minimize(quint64 window) override;

private:
    std::unique_ptr<ManagedWindows> m_own;
    ManagedWindows* m_windows;
    bool m_permitted;
};

} // namespace pelvane
