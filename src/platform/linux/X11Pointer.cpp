/*
 * Asks the X server afresh, by one blocking round trip per call, where the pointer is or which
 * buttons are down, and keeps nothing between calls.
 */
#include "platform/linux/X11Pointer.h"

#include "platform/ScreenCoordinates.h"
#include "platform/linux/NativeGeometry.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Reply.h"

namespace pelvane {

namespace {

// Null without a connection or when the server gave no answer, so callers test the reply before
// reading it.
X11Reply<xcb_query_pointer_reply_t> queryPointer()
{
    X11Connection* x11 = X11Connection::shared();
    if (!x11)
        return nullptr;
    xcb_connection_t* c = x11->connection();
    return X11Reply<xcb_query_pointer_reply_t>(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, x11->root()), nullptr));
}

} // namespace

std::optional<QPointF> X11Pointer::position() const
{
    const auto reply = queryPointer();
    // Off this X screen (another screen of a multi-screen server) the coordinates mean nothing here.
    if (!reply || !reply->same_screen)
        return std::nullopt;
    const QPointF qt = logicalFromNative(QPointF(reply->root_x, reply->root_y));
    return ScreenCoordinates::ofPrimaryScreen().toScreen(qt);
}

Qt::MouseButtons X11Pointer::pressedButtons() const
{
    // The button state holds on whichever screen the pointer is, so same_screen is not tested as
    // in position().
    const auto reply = queryPointer();
    if (!reply)
        return Qt::NoButton;
    Qt::MouseButtons buttons;
    // X numbers the buttons left 1, middle 2, right 3.
    if (reply->mask & XCB_KEY_BUT_MASK_BUTTON_1)
        buttons |= Qt::LeftButton;
    if (reply->mask & XCB_KEY_BUT_MASK_BUTTON_2)
        buttons |= Qt::MiddleButton;
    if (reply->mask & XCB_KEY_BUT_MASK_BUTTON_3)
        buttons |= Qt::RightButton;
    return buttons;
}

} // namespace pelvane
