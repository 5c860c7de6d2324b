#pragma once

#include "platform/WindowSystem.h"

#include <QHash>

namespace pelvane {

// Windows a test sets per application, with a permission it can withhold. Raises and minimizes are
// recorded in order; a minimize also marks the window minimized, as the real one would.
class FakeWindowSystem final : public WindowSystem {
public:
    bool permitted = true;
    // Each application's windows, front-most first.
    QHash<qint32, QList<Window>> windowsByPid;
    // Each application's focused window; an application without one reports none.
    QHash<qint32, quint64> focusedByPid;

    QList<quint64> raised;
    QList<quint64> minimized;

    // Adds a window to the back of its application's list.
    void addWindow(const Window& window) { windowsByPid[window.pid] << window; }

    bool isPermitted() const override { return permitted; }

    using WindowSystem::focusedWindow;
    using WindowSystem::windows;

    // Each process's windows in turn, in the order of `pids`.
    QList<Window> windows(const QList<qint32>& pids) const override
    {
        QList<Window> result;
        for (qint32 pid : pids)
            result << (permitted ? windowsByPid.value(pid) : QList<Window> {});
        return result;
    }

    // The focused window of the first of the processes that has one.
    std::optional<Window> focusedWindow(const QList<qint32>& pids) const override
    {
        for (qint32 pid : pids) {
            if (!permitted || !focusedByPid.contains(pid))
                continue;
            for (const Window& window : windowsByPid.value(pid)) {
                if (window.id == focusedByPid.value(pid))
                    return window;
            }
        }
        return std::nullopt;
    }

    bool raise(quint64 window) override
    {
        if (!permitted || !find(window))
            return false;
        raised << window;
        return true;
    }

    bool minimize(quint64 window) override
    {
        Window* found = permitted ? find(window) : nullptr;
        if (!found)
            return false;
        minimized << window;
        found->isMinimized = true;
        return true;
    }

private:
    Window* find(quint64 id)
    {
        for (auto& list : windowsByPid) {
            for (Window& window : list) {
                if (window.id == id)
                    return &window;
            }
        }
        return nullptr;
    }
};

} // namespace pelvane
