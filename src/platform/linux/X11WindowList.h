#pragma once

#include "platform/WindowList.h"

namespace pelvane {

// The windows the EWMH window manager lists (_NET_CLIENT_LIST_STACKING), with their owner
// (_NET_WM_PID), kind, state and geometry; empty without an X server or a window manager.
class X11WindowList final : public WindowList {
public:
    QList<WindowInfo> onScreenWindows() const override;
    std::optional<qint64> frontmostProcess() const override;
};

} // namespace pelvane
