#pragma once

#include "platform/PanelWindowSystem.h"

namespace pelvane {

// Panels on an EWMH window manager: the dock window type (a normal window kept below the others for a
// desktop widget), sticky on every workspace, input and bounding shapes through XFixes and Shape,
// and a compositing manager found by its _NET_WM_CM_S<screen> selection. Does nothing without an
// X server.
class X11PanelWindowSystem final : public PanelWindowSystem {
public:
    void setLevel(QWindow& window, Level level) override;
    void setInputRegion(QWindow& window, const QRegion& region) override;
    void setDrawnRegion(QWindow& window, const std::optional<QRegion>& region) override;
    bool isCompositing() const override;
    void setPopoutLevel(QWindow& window, QWindow& owner) override;
    void stackAbove(QWindow& window, QWindow& sibling) override;
    std::optional<quint64> giveKeyboardFocus(QWindow& window, quint32 serverTime) override;
    void returnKeyboardFocus(QWindow& window, std::optional<quint64> former) override;
};

} // namespace pelvane
