#pragma once

#include "platform/PanelWindowSystem.h"

#include <QList>

namespace pelvane {

// Records what a panel asked of the window system; the test decides whether a compositing manager
// runs.
class FakePanelWindowSystem final : public PanelWindowSystem {
public:
    void setLevel(QWindow&, Level level) override { levels << level; }
    void setInputRegion(QWindow&, const QRegion& region) override { inputRegions << region; }
    void setDrawnRegion(QWindow&, const std::optional<QRegion>& region) override { drawnRegions << region; }
    bool isCompositing() const override { return compositing; }
    bool shadowsFollowShape() const override { return compositing && byWindowManager; }
    void setCastsNoShadow(QWindow& window) override { shadowless << &window; }
    void setOverFullscreen(QWindow&, bool over) override { overFullscreen << over; }
    void setPopoutLevel(QWindow&, QWindow& owner) override { popoutOwners << &owner; }
    void stackAbove(QWindow&, QWindow& sibling) override { stackedAbove << &sibling; }
    std::optional<quint64> giveKeyboardFocus(QWindow&, quint32 serverTime) override
    {
        focusTimes << serverTime;
        return formerFocus;
    }
    void returnKeyboardFocus(QWindow&, std::optional<quint64> former) override { returnedFocus << former; }
    void setReservedSpace(QWindow&, const std::optional<ReservedSpace>& space) override
    {
        reservedSpaces << space;
    }

    std::optional<Desktop> desktop() const override { return desktopNow; }

    // Other programs' panels or the work area change, and the window system says so.
    void setDesktop(std::optional<Desktop> desktop)
    {
        desktopNow = std::move(desktop);
        emit desktopChanged();
    }

    // A compositing manager starts or stops, and says so; `ownManager`: the window manager composites.
    void setCompositing(bool on, bool ownManager = false)
    {
        compositing = on;
        byWindowManager = ownManager;
        emit compositingChanged();
    }

    bool compositing = true;
    bool byWindowManager = false;
    QList<Level> levels;
    QList<QRegion> inputRegions;
    QList<std::optional<QRegion>> drawnRegions;
    QList<QWindow*> shadowless;
    // Every change of whether the Dock shows over a full-screen window, the newest last.
    QList<bool> overFullscreen;
    QList<QWindow*> popoutOwners;
    QList<QWindow*> stackedAbove;
    // The window said to have had the keyboard before it was given away.
    std::optional<quint64> formerFocus;
    QList<quint32> focusTimes;
    QList<std::optional<quint64>> returnedFocus;
    // Every reservation asked for, the newest last; none gives the space back.
    QList<std::optional<ReservedSpace>> reservedSpaces;
    // What the desktop keeps; none: the window system tells nothing of it.
    std::optional<Desktop> desktopNow;
};

} // namespace pelvane
