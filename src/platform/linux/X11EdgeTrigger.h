#pragma once

#include "platform/EdgeTrigger.h"

#include <QRect>
#include <xcb/xcb.h>

namespace pelvane {

class X11EventStream;

// The strip as an input-only window of its own, on a connection of its own: the window manager
// leaves it alone (override-redirect), nothing of it is drawn, and the server sends its enter and
// leave events for any pointer, warps and absolute moves included. While it is away no event comes
// at all. Unavailable without an X server.
class X11EdgeTrigger final : public EdgeTrigger {
    Q_OBJECT
public:
    explicit X11EdgeTrigger(QObject* parent = nullptr);
    ~X11EdgeTrigger() override;

    bool isAvailable() const override { return m_window != XCB_WINDOW_NONE; }
    void setArea(const std::optional<QRectF>& area) override;
    void raise() override;

    // The strip in the server's pixels while it is shown; for tests.
    std::optional<QRect> shownPixels() const { return m_mapped ? m_pixels : std::nullopt; }

private:
    void handle(const xcb_generic_event_t& event);
    void hide();

    X11EventStream* m_events = nullptr;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    bool m_mapped = false;
    std::optional<QRect> m_pixels;
};

} // namespace pelvane
