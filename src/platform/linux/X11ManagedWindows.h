#pragma once

#include "platform/linux/ManagedWindows.h"

#include <QAbstractNativeEventFilter>
#include <QSet>
#include <memory>
#include <xcb/xproto.h>

namespace pelvane {

class X11Connection;

// The windows of an EWMH window manager, through the program's X connection: _NET_CLIENT_LIST,
// _NET_CLIENT_LIST_STACKING, _NET_ACTIVE_WINDOW, _NET_WM_PID (checked against the X resource
// extension and WM_CLIENT_MACHINE), WM_CLASS, _NET_WM_WINDOW_TYPE and _NET_WM_STATE. Without an X
// connection it lists nothing and does nothing.
class X11ManagedWindows final : public ManagedWindows, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // `connection` may be none.
    explicit X11ManagedWindows(X11Connection* connection, QObject* parent = nullptr);
    ~X11ManagedWindows() override;

    QList<ManagedWindow> windows() const override;
    QList<quint32> stackingOrder() const override;
    quint32 activeWindow() const override;

    bool activate(quint32 window) override;
    bool minimize(quint32 window) override;
    bool close(quint32 window) override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void notifySoon(bool windows, bool active);

    X11Connection* m_connection;
    bool m_hasResourceExtension = false;
    QString m_hostName;
    // The clients whose property changes this watcher asked to hear of: a window that names another
    // application after it was shown (LibreOffice's document windows do) is matched again.
    mutable QSet<quint32> m_watched;
    xcb_atom_t m_classAtoms[3] = {};
    bool m_windowsPending = false;
    bool m_activePending = false;
};

} // namespace pelvane
