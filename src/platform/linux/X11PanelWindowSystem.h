#pragma once

#include "platform/PanelWindowSystem.h"

#include <xcb/xcb.h>

namespace pelvane {

class X11EventStream;

// Panels on an EWMH window manager: the dock window type (a normal window kept below the others for a
// desktop widget), sticky on every workspace, input and bounding shapes through XFixes and Shape,
// and a compositing manager found by its _NET_WM_CM_S<screen> selection. Does nothing without an
// X server. The compositing manager is followed as it comes and goes (owner changes of the selection,
// through XFixes), so asking whether one runs costs nothing. Reserved space is the window's
// _NET_WM_STRUT_PARTIAL, and _NET_WM_STRUT for window managers that know only the older form.
class X11PanelWindowSystem final : public PanelWindowSystem {
    Q_OBJECT
public:
    explicit X11PanelWindowSystem(QObject* parent = nullptr);
    ~X11PanelWindowSystem() override;

    void setLevel(QWindow& window, Level level) override;
    void setInputRegion(QWindow& window, const QRegion& region) override;
    void setDrawnRegion(QWindow& window, const std::optional<QRegion>& region) override;
    bool isCompositing() const override;
    void setPopoutLevel(QWindow& window, QWindow& owner) override;
    void stackAbove(QWindow& window, QWindow& sibling) override;
    std::optional<quint64> giveKeyboardFocus(QWindow& window, quint32 serverTime) override;
    void returnKeyboardFocus(QWindow& window, std::optional<quint64> former) override;
    void setReservedSpace(QWindow& window, const std::optional<ReservedSpace>& space) override;

private:
    bool watchCompositingManager();
    bool readCompositing(xcb_connection_t* c, int screenNumber) const;

    X11EventStream* m_events = nullptr;
    uint8_t m_xfixesFirstEvent = 0;
    bool m_watching = false;
    bool m_compositing = false;
};

} // namespace pelvane
