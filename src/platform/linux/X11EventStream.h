#pragma once

#include <QObject>
#include <functional>
#include <xcb/xcb.h>

class QSocketNotifier;

namespace pelvane {

// A connection of its own to the X server, for the events one watcher selects: its selections never
// mix with Qt's, and it wakes the program only when the server sends something. Each event goes to
// the handler; `batchEnd` runs once after everything that came in together, so a burst of events
// costs one reaction. Opened only where the application itself runs on X11 (X11Connection), so tests
// on the offscreen platform never watch a display they do not use. Main thread only.
//
// A wait for a reply on the connection, and even a flush, reads in whatever the server sent meanwhile;
// the socket then tells of nothing more. What was read in so is delivered before the thread next sleeps
// or looks for work, wherever the wait happened.
class X11EventStream final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const xcb_generic_event_t& event)>;

    explicit X11EventStream(QObject* parent = nullptr);
    ~X11EventStream() override;

    // False without an X server; then nothing is ever delivered.
    bool isOpen() const { return m_connection != nullptr; }
    xcb_connection_t* connection() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    int screenNumber() const { return m_screenNumber; }

    // Starts delivering: takes in what is already queued, then whatever the server sends. Call once
    // the selections are made (a request that waits for its reply can queue events meanwhile).
    void start(Handler handler, std::function<void()> batchEnd = {});
    // Takes in what is queued now, for a caller that must have it read before it goes on. Nobody need
    // call it only because they waited for a reply on this connection (see above).
    void drain();

private:
    // Delivers `event` and everything after it, a batch at a time, until nothing is left read in.
    void deliver(xcb_generic_event_t* event);
    // Delivers what a wait outside the handler read in.
    void takeReadIn();

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    int m_screenNumber = 0;
    QSocketNotifier* m_notifier = nullptr;
    Handler m_handler;
    std::function<void()> m_batchEnd;
    bool m_delivering = false;
};

} // namespace pelvane
