#pragma once

#include "platform/linux/ManagedWindows.h"

namespace pelvane {

// A window manager's list that a test sets, recording the requests sent to it.
class FakeManagedWindows final : public ManagedWindows {
public:
    QList<ManagedWindow> list;
    QList<quint32> stacking; // bottom to top
    quint32 active = 0;
    bool refusesRequests = false; // as a window manager that has gone away

    QList<quint32> activated;
    QList<quint32> minimized;
    QList<quint32> closed;

    QList<ManagedWindow> windows() const override { return list; }
    QList<quint32> stackingOrder() const override { return stacking; }
    quint32 activeWindow() const override { return active; }

    bool activate(quint32 window) override { return record(activated, window); }
    bool minimize(quint32 window) override { return record(minimized, window); }
    bool close(quint32 window) override { return record(closed, window); }

    // Changes the list and tells, as the window manager would.
    void setList(QList<ManagedWindow> windows)
    {
        list = std::move(windows);
        emit windowsChanged();
    }
    void setActive(quint32 window)
    {
        active = window;
        emit activeWindowChanged();
    }

private:
    bool record(QList<quint32>& requests, quint32 window)
    {
        requests << window;
        return !refusesRequests && std::any_of(list.cbegin(), list.cend(), [window](const ManagedWindow& w) {
            return w.id == window;
        });
    }
};

} // namespace pelvane
