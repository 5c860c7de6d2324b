#pragma once

#include "platform/CurrentDesktop.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>

namespace pelvane {

class X11EventStream;

// Workspace switches as the window manager announces them: a change of the root window's
// _NET_CURRENT_DESKTOP to another workspace. The same number written again is no switch (xfwm4 writes
// it anew when the screen's size changes). The root's property changes are selected only while
// watching.
class X11CurrentDesktop final : public CurrentDesktop {
    Q_OBJECT
public:
    explicit X11CurrentDesktop(QObject* parent = nullptr);

    void setWatching(bool watching) override;

private:
    std::optional<uint32_t> read() const;

    X11EventStream* m_events;
    xcb_atom_t m_currentDesktop = XCB_ATOM_NONE;
    // The workspace last read while watching.
    std::optional<uint32_t> m_desktop;
};

} // namespace pelvane
