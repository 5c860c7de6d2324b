#pragma once

#include "platform/WindowList.h"

#include <xcb/xcb.h>

namespace pelvane {

class X11EventStream;

// The windows the EWMH window manager lists (_NET_CLIENT_LIST_STACKING), with their owner
// (_NET_WM_PID), kind, state and geometry; empty without an X server or a window manager. Changes
// come from property changes of the root window (the active window, the client lists) and of the
// active window (its state), and from the active window's moves and resizes.
class X11WindowList final : public WindowList {
    Q_OBJECT
public:
    explicit X11WindowList(QObject* parent = nullptr);
    ~X11WindowList() override;

    QList<WindowInfo> onScreenWindows() const override;
    std::optional<qint64> frontmostProcess() const override;
    bool reportsChanges() const override { return m_watching; }

private:
    void handle(const xcb_generic_event_t& event);
    void watchActiveWindow();

    X11EventStream* m_events = nullptr;
    bool m_watching = false;
    xcb_window_t m_active = XCB_WINDOW_NONE;
    bool m_changed = false;
};

} // namespace pelvane
