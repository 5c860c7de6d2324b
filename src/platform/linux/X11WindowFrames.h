#pragma once

#include "platform/WindowFrames.h"

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <memory>
#include <xcb/xcb.h>

namespace pelvane {

class X11Connection;
class X11ManagedWindows;

// Other clients' windows through the program's X connection and an EWMH window manager. It is
// trusted while a window manager that names itself (_NET_SUPPORTING_WM_CHECK) runs. A window's frame
// is its client area plus the window manager's _NET_FRAME_EXTENTS; it is moved with one
// _NET_MOVERESIZE_WINDOW request, or, when the window manager does not take that, by configuring the
// client, which it then intercepts. News: a new id in _NET_CLIENT_LIST is a window that appeared; a
// ConfigureNotify (StructureNotify is selected on every client; a window manager sends a synthetic one
// after moving a frame) is one that moved or changed its size, and a MapNotify one shown again.
// Without an X connection it is never trusted and lists nothing.
class X11WindowFrames final : public WindowFrames, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Over the program's own X connection, when there is one.
    explicit X11WindowFrames(QObject* parent = nullptr);
    ~X11WindowFrames() override;

    bool isTrusted() const override { return m_trusted; }
    QList<quint32> windows(qint32 pid) const override;
    std::optional<Window> window(quint32 id) const override;
    bool setFrame(quint32 id, const QRectF& frame) override;

private:
    struct Client {
        qint32 pid = 0;
        bool isStandard = false; // isStandardWindow() as it was when it was listed
    };

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void refreshClients(bool announce);
    void refreshTrust();
    void queueTrustCheck();
    void queueRefresh();

    X11Connection* m_connection = nullptr;
    std::unique_ptr<X11ManagedWindows> m_managed;
    // Every managed window of another program, by id, in the order the window manager lists them.
    QHash<quint32, Client> m_clients;
    QList<quint32> m_order;
    bool m_trusted = false;
    bool m_moveResizeSupported = false; // the window manager takes _NET_MOVERESIZE_WINDOW
    xcb_window_t m_checkWindow = XCB_WINDOW_NONE;
    bool m_trustQueued = false;
    bool m_refreshQueued = false;
};

} // namespace pelvane
