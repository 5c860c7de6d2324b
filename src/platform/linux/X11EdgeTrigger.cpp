#include "platform/linux/X11EdgeTrigger.h"

#include "platform/ScreenCoordinates.h"
#include "platform/linux/NativeGeometry.h"
#include "platform/linux/X11EventStream.h"

namespace pelvane {

X11EdgeTrigger::X11EdgeTrigger(QObject* parent)
    : EdgeTrigger(parent)
    , m_events(new X11EventStream(this))
{
    if (!m_events->isOpen())
        return;
    xcb_connection_t* c = m_events->connection();
    m_window = xcb_generate_id(c);
    // The values in the order of their mask bits.
    const uint32_t values[] = {1, XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW};
    xcb_create_window(c, 0, m_window, m_events->root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
        XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    m_events->start([this](const xcb_generic_event_t& event) { handle(event); });
}

// Closing the connection takes the window with it.
X11EdgeTrigger::~X11EdgeTrigger() = default;

void X11EdgeTrigger::setArea(const std::optional<QRectF>& area)
{
    if (!isAvailable())
        return;
    if (!area) {
        hide();
        return;
    }
    // All of it by the rule of the Dock's screen, which holds most of it: a corner beyond that
    // screen's edge is converted as the screen's own pixels are.
    const auto found = nativePixelsWithin(ScreenCoordinates::ofPrimaryScreen().fromScreen(*area));
    if (!found) {
        hide();
        return;
    }
    const QRect pixels = *found;
    xcb_connection_t* c = m_events->connection();
    if (pixels != m_pixels) {
        m_pixels = pixels;
        const uint32_t values[] = {
            uint32_t(pixels.x()), uint32_t(pixels.y()), uint32_t(pixels.width()), uint32_t(pixels.height())};
        xcb_configure_window(c, m_window,
            XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
            values);
    }
    if (!m_mapped) {
        m_mapped = true;
        // Mapping leaves a window where it was in the stack, below whatever was raised meanwhile.
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(c, m_window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_map_window(c, m_window);
    }
    xcb_flush(c);
}

void X11EdgeTrigger::raise()
{
    if (!m_mapped)
        return;
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(m_events->connection(), m_window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_flush(m_events->connection());
}

void X11EdgeTrigger::hide()
{
    if (!m_mapped)
        return;
    m_mapped = false;
    xcb_unmap_window(m_events->connection(), m_window);
    xcb_flush(m_events->connection());
}

void X11EdgeTrigger::handle(const xcb_generic_event_t& event)
{
    // Crossings of every kind count, those a grab or its end makes as well: the receiver decides by
    // where the pointer came onto the strip and where it is by then.
    switch (event.response_type & 0x7f) {
    case XCB_ENTER_NOTIFY: {
        const auto& enter = reinterpret_cast<const xcb_enter_notify_event_t&>(event);
        if (enter.event == m_window)
            emit entered(ScreenCoordinates::ofPrimaryScreen().toScreen(
                logicalFromNative(QPointF(enter.root_x, enter.root_y))));
        break;
    }
    case XCB_LEAVE_NOTIFY:
        if (reinterpret_cast<const xcb_leave_notify_event_t&>(event).event == m_window)
            emit left();
        break;
    default:
        break;
    }
}

} // namespace pelvane
