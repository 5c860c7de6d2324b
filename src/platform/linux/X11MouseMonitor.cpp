/*
 * Turns raw input events from the whole X server into button events and a merged notice of pointer
 * moves. The events arrive on a separate connection, and handle() sorts them. A button event makes
 * report() ask the shared connection for the pointer's position and the window under it, while a
 * move only sets a flag that the stream's second callback turns into one signal. The selection
 * must succeed in the constructor, or the stream is never started and setReportsMoves() does
 * nothing.
 */
#include "platform/linux/X11MouseMonitor.h"

#include "platform/ScreenCoordinates.h"
#include "platform/linux/NativeGeometry.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11EventStream.h"
#include "platform/linux/X11RawInput.h"
#include "platform/linux/X11Reply.h"
#include "platform/linux/X11TopLevel.h"

#include <QGuiApplication>
#include <QWindow>
#include <utility>
#include <xcb/xinput.h>

namespace pelvane {

namespace {

std::optional<Qt::MouseButton> buttonOf(uint32_t number)
{
    // X numbers the buttons left 1, middle 2, right 3, the wheel 4 to 7, back 8, forward 9.
    switch (number) {
    case 1:
        return Qt::LeftButton;
    case 2:
        return Qt::MiddleButton;
    case 3:
        return Qt::RightButton;
    case 8:
        return Qt::BackButton;
    case 9:
        return Qt::ForwardButton;
    // The wheel numbers 4 to 7 end here too, so scrolling is not reported as a button.
    default:
        return std::nullopt;
    }
}

bool isOwnTopLevel(xcb_connection_t* c, xcb_window_t underPointer)
{
    if (underPointer == XCB_WINDOW_NONE)
        return false; // the bare desktop
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        // Asking a QWindow without a platform window for its winId() would create one, so such
        // windows are skipped first.
        if (!window->isVisible() || !window->handle())
            continue;
        // The pointer query names a direct child of the root, which may be the window manager's
        // frame around the Qt window. Comparing the plain winId() would miss a framed window.
        if (topLevelOf(c, xcb_window_t(window->winId())) == underPointer)
            return true;
    }
    return false;
}

} // namespace

X11MouseMonitor::X11MouseMonitor(QObject* parent)
    : MouseMonitor(parent)
    , m_events(new X11EventStream(this))
{
    m_available = selectEvents(false);
    if (!m_available)
        return;
    m_events->start([this](const xcb_generic_event_t& event) { handle(event); },
        [this] {
            if (std::exchange(m_moved, false))
                emit pointerMoved();
        });
}

X11MouseMonitor::~X11MouseMonitor() = default;

bool X11MouseMonitor::selectEvents(bool withMoves)
{
    if (!m_events->isOpen())
        return false;
    // The button masks are passed again each time because the new selection replaces the whole old
    // one.
    const uint32_t moves = withMoves ? XCB_INPUT_XI_EVENT_MASK_RAW_MOTION : 0;
    const auto opcode = selectRawInput(m_events->connection(), m_events->root(),
        XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE | moves);
    m_xinputOpcode = opcode.value_or(0);
    return opcode.has_value();
}

void X11MouseMonitor::setReportsMoves(bool reports)
{
    if (!m_available || reports == m_reportsMoves)
        return;
    // The new selection replaces the old one; moves already on their way are dropped.
    if (!selectEvents(reports))
        return;
    m_reportsMoves = reports;
    m_moved = false;
}

void X11MouseMonitor::handle(const xcb_generic_event_t& event)
{
    if ((event.response_type & 0x7f) != XCB_GE_GENERIC)
        return;
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(&event);
    // Extensions share the generic event type, so the opcode decides whether this event is
    // XInput's and may be read as a raw event below.
    if (generic->extension != m_xinputOpcode)
        return;
    const auto* raw = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(&event);
    switch (generic->event_type) {
    case XCB_INPUT_RAW_BUTTON_PRESS:
        report(MouseButtonEvent::Kind::press, raw->detail);
        break;
    case XCB_INPUT_RAW_BUTTON_RELEASE:
        report(MouseButtonEvent::Kind::release, raw->detail);
        break;
    case XCB_INPUT_RAW_MOTION:
        // Reported once for everything that came in together.
        m_moved = m_reportsMoves;
        break;
    default:
        break;
    }
}

void X11MouseMonitor::report(MouseButtonEvent::Kind kind, uint32_t number)
{
    const auto button = buttonOf(number);
    X11Connection* x11 = X11Connection::shared();
    if (!button || !x11)
        return;
    // Where the pointer is and which window it is over, as the server routes clicks: input shapes
    // that let clicks through are honoured.
    xcb_connection_t* c = x11->connection();
    // Raw events carry no position on the root window, so the server is asked. The answer is the
    // pointer's place at the time of the query.
    X11Reply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, x11->root()), nullptr));
    if (!pointer)
        return;
    MouseButtonEvent event;
    event.kind = kind;
    event.button = *button;
    event.position = ScreenCoordinates::ofPrimaryScreen().toScreen(
        logicalFromNative(QPointF(pointer->root_x, pointer->root_y)));
    // Over the bare desktop there is no child window, and the event counts as elsewhere.
    event.isElsewhere = !isOwnTopLevel(c, pointer->child);
    emit buttonEvent(event);
}

} // namespace pelvane
