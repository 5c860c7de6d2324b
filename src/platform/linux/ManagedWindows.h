#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

namespace pelvane {

// A top-level window as the window manager lists it.
struct ManagedWindow {
    quint32 id = 0;
    qint32 pid = 0; // the local process that owns it; 0 when unknown or not on this machine
    QString instanceName; // the two names of WM_CLASS
    QString className;
    // The application id the window states (_GTK_APPLICATION_ID): the name of its application's
    // desktop file without ".desktop"; empty when it states none.
    QString applicationID;
    // The desktop file the window names (_KDE_NET_WM_DESKTOP_FILE, without ".desktop"); empty when
    // it names none.
    QString desktopFile;
    // The startup id the window was shown for (_NET_STARTUP_ID); empty when it has none.
    QString startupID;
    bool isStandard = false; // ordinary by its type: not a dialog, dock, toolbar or menu
    bool inTaskbar = false; // the kind of window a task bar shows
    bool isMinimized = false;
    // A window of desktop type (_NET_WM_WINDOW_TYPE_DESKTOP): the desktop a file manager draws.
    bool isDesktop = false;
    // Made by this program itself, over its own display connection.
    bool isOwn = false;
    // _NET_WM_NAME, else WM_NAME; empty when it has neither.
    QString title;
    // The client area in root coordinates (origin at the top left), without the window manager's
    // frame; empty when unknown.
    QRect frame;

    friend bool operator==(const ManagedWindow&, const ManagedWindow&) = default;
};

// A standard window: ordinary by its type and one a task bar shows. The window system (previews,
// an application's windows) and the window frames (the window guard) count the same windows
// through this; each leaves the program's own windows out by its own listing.
inline bool isStandardWindow(const ManagedWindow& window)
{
    return window.isStandard && window.inTaskbar;
}

// The window manager's view of the desktop's windows, and the requests a pager may send it. The
// workspace and the window system are built on it; without a window manager every list is empty.
class ManagedWindows : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Every managed window, in the order they were first shown.
    virtual QList<ManagedWindow> windows() const = 0;
    // The managed windows' ids from the bottom of the stack to the top.
    virtual QList<quint32> stackingOrder() const = 0;
    // The window with the keyboard focus; 0 when none.
    virtual quint32 activeWindow() const = 0;

    // Asks the window manager to bring the window forward and focus it (restoring it when
    // minimized).
    virtual bool activate(quint32 window) = 0;
    virtual bool minimize(quint32 window) = 0;
    // Asks the window to close, as its close button would; the application may ask the user first.
    // False for a window that cannot be asked (one the window manager could only kill).
    virtual bool close(quint32 window) = 0;

signals:
    // The list of windows changed (one shown or gone).
    void windowsChanged();
    void activeWindowChanged();
};

} // namespace pelvane
