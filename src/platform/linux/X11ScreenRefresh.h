#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <xcb/xcb.h>

namespace pelvane {

class X11EventStream;

// Keeps Qt's screens in step with the monitors. Qt's xcb platform (6.4), on a server with RandR 1.5,
// reads the monitors again only when the root window changes size: a monitor moved within a desktop
// of the same size, or moved after the desktop was resized (xrandr resizes first, then moves the
// monitors, and Qt may read in between), leaves Qt's screens where they were, and with them every
// window placed on them. And where it reads a monitor that is no single connected output (a part of a
// wide monitor, an output with a forced mode) it keeps what it read to itself: the screen's geometry
// stays as it was. This watches RandR's changes on a connection of its own and, after each burst of
// them, has Qt read the monitors again by the notice it reads them on (the root window's configure
// notice, sent to a window of Qt's connection alone), then has Qt's screens take on what Qt read.
// Nothing is sent or done at rest. Only where the application runs on X11; main thread only.
class X11ScreenRefresh final : public QObject, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit X11ScreenRefresh(QObject* parent = nullptr);
    ~X11ScreenRefresh() override;

private:
    void refresh();
    // Qt's screens told what Qt's platform read of the monitors.
    static void takeOnWhatWasRead();
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    X11EventStream* m_events = nullptr;
    uint8_t m_firstRandrEvent = 0;
    bool m_changed = false;
    // An input-only window of Qt's connection, never shown: where the notice goes.
    xcb_window_t m_recipient = XCB_WINDOW_NONE;
};

} // namespace pelvane
