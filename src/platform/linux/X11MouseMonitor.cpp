#include "platform/linux/X11MouseMonitor.h"

#include "platform/ScreenCoordinates.h"
#include "platform/linux/NativeGeometry.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Reply.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWindow>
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
    default:
        return std::nullopt;
    }
}

// The child of the root window that holds `window`: the window itself, or the frame the window
// manager put around it.
xcb_window_t topLevelOf(xcb_connection_t* c, xcb_window_t root, xcb_window_t window)
{
    for (int depth = 0; depth < 32 && window != XCB_WINDOW_NONE; ++depth) {
        X11Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree)
            return XCB_WINDOW_NONE;
        if (tree->parent == root)
            return window;
        window = tree->parent;
    }
    return XCB_WINDOW_NONE;
}

bool isOwnTopLevel(xcb_connection_t* c, xcb_window_t root, xcb_window_t underPointer)
{
    if (underPointer == XCB_WINDOW_NONE)
        return false; // the bare desktop
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible() || !window->handle())
            continue;
        if (topLevelOf(c, root, xcb_window_t(window->winId())) == underPointer)
            return true;
    }
    return false;
}

} // namespace

X11MouseMonitor::X11MouseMonitor(QObject* parent)
    : MouseMonitor(parent)
{
    if (!connectEvents() && m_events) {
        xcb_disconnect(m_events);
        m_events = nullptr;
    }
}

X11MouseMonitor::~X11MouseMonitor()
{
    delete m_notifier;
    if (m_events)
        xcb_disconnect(m_events);
}

bool X11MouseMonitor::connectEvents()
{
    // Only where the application itself runs on X11, so tests on the offscreen platform never
    // watch a display they do not use.
    if (!X11Connection::shared())
        return false;
    int screenNumber = 0;
    m_events = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_events))
        return false;
    const auto* extension = xcb_get_extension_data(m_events, &xcb_input_id);
    if (!extension || !extension->present)
        return false;
    m_xinputOpcode = extension->major_opcode;
    X11Reply<xcb_input_xi_query_version_reply_t> version(
        xcb_input_xi_query_version_reply(m_events, xcb_input_xi_query_version(m_events, 2, 2), nullptr));
    if (!version || version->major_version < 2)
        return false;

    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_events));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem <= 0)
        return false;
    struct {
        xcb_input_event_mask_t header;
        uint32_t mask;
    } selection {{XCB_INPUT_DEVICE_ALL_MASTER, 1},
        XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE};
    auto cookie = xcb_input_xi_select_events_checked(m_events, screens.data->root, 1, &selection.header);
    if (X11Reply<xcb_generic_error_t> error(xcb_request_check(m_events, cookie)); error)
        return false;

    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_events), QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11MouseMonitor::readEvents);
    readEvents();
    return true;
}

void X11MouseMonitor::readEvents()
{
    while (X11Reply<xcb_generic_event_t> event {xcb_poll_for_event(m_events)}) {
        if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
            continue;
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event.get());
        if (generic->extension != m_xinputOpcode)
            continue;
        const auto* raw = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(event.get());
        if (generic->event_type == XCB_INPUT_RAW_BUTTON_PRESS)
            report(MouseButtonEvent::Kind::press, raw->detail);
        else if (generic->event_type == XCB_INPUT_RAW_BUTTON_RELEASE)
            report(MouseButtonEvent::Kind::release, raw->detail);
    }
    if (xcb_connection_has_error(m_events))
        m_notifier->setEnabled(false); // the server went away; nothing more will come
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
    X11Reply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, x11->root()), nullptr));
    if (!pointer)
        return;
    MouseButtonEvent event;
    event.kind = kind;
    event.button = *button;
    event.position = ScreenCoordinates::ofPrimaryScreen().toScreen(
        logicalFromNative(QPointF(pointer->root_x, pointer->root_y)));
    event.isElsewhere = !isOwnTopLevel(c, x11->root(), pointer->child);
    emit buttonEvent(event);
}

} // namespace pelvane
