#pragma once

#include "platform/CurrentDesktop.h"

#include <xcb/xcb.h>

namespace pelvane {

class X11EventStream;

// Workspace switches as the window manager announces them: a change of the root window's
// _NET_CURRENT_DESKTOP. The root's property changes are selected only while watching.
class X11CurrentDesktop final : public CurrentDesktop {
    Q_OBJECT
public:
    explicit X11CurrentDesktop(QObject* parent = nullptr);

    void setWatching(bool watching) override;

private:
    X11EventStream* m_events;
    xcb_atom_t m_currentDesktop = XCB_ATOM_NONE;
};

} // namespace pelvane
