#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QRectF>
#include <QString>
#include <optional>

namespace pelvane {

// One screen as the Dock sees it, in screen coordinates (origin at the bottom-left of the primary
// screen, y upward, points).
struct ScreenInfo {
    // The number that identifies the display across runs and re-plugs (stored in the settings as
    // `displayID`); none when the system gives none.
    std::optional<quint32> displayID;
    // The whole screen.
    QRectF frame;
    // The part not covered by panels the desktop keeps on screen (menu bars, task bars).
    QRectF visibleFrame;
    // What the user knows the screen by: its maker and model as the screen reports them, else the
    // name of the output it is attached to ("HDMI-1"). Outside text, shown as plain text.
    QString name;
    // The number an earlier build stored for the display, where the system still gives it: a stored
    // choice made then keeps finding its display.
    std::optional<quint32> formerDisplayID;
    // The whole screen in the window system's device pixels (origin at the top-left of the desktop, y
    // downward): how the screens lie against each other. At a scale other than 1 the frames do not
    // tell it, as Qt keeps each screen's top-left corner where the window system has it and scales
    // only the screen's size: two screens that touch lie apart in points, or overlap.
    QRect pixels;

    // True when `stored`, a display number from the settings, names this screen.
    bool isDisplay(quint32 stored) const { return displayID == stored || formerDisplayID == stored; }

    friend bool operator==(const ScreenInfo&, const ScreenInfo&) = default;
};

// The screens attached, and news of their changes.
class Screens : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The screens in the system's order, the primary screen first; empty when there is none.
    virtual QList<ScreenInfo> screens() const = 0;

signals:
    // A screen came, went, moved or changed its size or visible part.
    void changed();
};

} // namespace pelvane
