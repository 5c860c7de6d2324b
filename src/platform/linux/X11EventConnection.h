#pragma once

#include <QObject>

#include <functional>
#include <xcb/xcb.h>

class QSocketNotifier;

namespace pelvane {

// A connection of its own to the X server, for events selected on the root window, so that those
// selections and grabs never mix with Qt's. Events are read on the main thread as they come. Only
// where the application itself runs on X11; elsewhere it is not open.
class X11EventConnection final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const xcb_generic_event_t& event)>;

    X11EventConnection(Handler handler, QObject* parent = nullptr);
    ~X11EventConnection() override;

    bool isOpen() const { return m_connection != nullptr; }
    xcb_connection_t* connection() const { return m_connection; }
    xcb_window_t root() const { return m_root; }

private:
    void readEvents();

    Handler m_handler;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace pelvane
