#pragma once

// The real pointer and buttons driven through the XTEST extension, as a user's mouse would drive them.
// xdotool has closed its display, and so the server has carried its requests out, when it returns.

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Reply.h"
#include "support/Patience.h"
#include <QCursor>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace pelvane::testing {

inline void xdotool(const QStringList& arguments)
{
    ASSERT_EQ(QProcess::execute("xdotool", arguments), 0) << arguments.join(' ').toStdString();
}

// Where the X server has the pointer, in its pixels.
inline QPoint serverPointer()
{
    X11Connection* x11 = X11Connection::shared();
    xcb_connection_t* c = x11->connection();
    X11Reply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, x11->root()), nullptr));
    return pointer ? QPoint(pointer->root_x, pointer->root_y) : QPoint(-1, -1);
}

// Puts the pointer at `pixel` of the server by an absolute XTEST motion, whatever Qt's scale.
inline void putPointerAt(QPoint pixel)
{
    xdotool({"mousemove", QString::number(pixel.x()), QString::number(pixel.y())});
    ASSERT_TRUE(QTest::qWaitFor([&] { return serverPointer() == pixel; }, patienceMs)) << "pointer not moved";
}

// xdotool's arguments for moving the pointer from `from` to `to`, in device pixels.
inline QStringList relativeMove(QPoint from, QPoint to)
{
    return {
        "mousemove_relative", "--", QString::number(to.x() - from.x()), QString::number(to.y() - from.y())};
}

// Moves the pointer to `global` (Qt's global coordinates) by a relative move: a program's warp of the
// pointer is no move of the mouse, and the server reports no raw motion for it.
inline void moveTo(QPoint global)
{
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QPoint from = QCursor::pos() * ratio;
    const QPoint to = global * ratio;
    if (from == to)
        return;
    xdotool(relativeMove(from, to));
    // The server takes the move in after the request, in its own time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() * ratio == to; }, patienceMs))
        << "pointer not moved";
}

// Puts the pointer at `global` at once, as a program, a remote desktop or a tablet does: an absolute
// XTEST motion, which is no move of the mouse, and for which the server reports no raw motion.
inline void warpTo(QPoint global)
{
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QPoint to = global * ratio;
    if (QCursor::pos() * ratio == to)
        return;
    xdotool({"mousemove", QString::number(to.x()), QString::number(to.y())});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() * ratio == to; }, 5000)) << "pointer not moved";
}

// Puts the pointer at `global` at once and clicks there in one go: the server has taken the click
// before this program has handled any event.
inline void warpAndClickAt(QPoint global)
{
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QPoint to = global * ratio;
    xdotool({"mousemove", QString::number(to.x()), QString::number(to.y()), "click", "1"});
}

inline void pressButton(bool down)
{
    xdotool({down ? "mousedown" : "mouseup", "1"});
}

inline void clickAt(QPoint global)
{
    moveTo(global);
    xdotool({"click", "1"});
}

inline void rightClickAt(QPoint global)
{
    moveTo(global);
    xdotool({"click", "3"});
}

// Moves the pointer to `global` and clicks there in one go: the server has taken the click before this
// program has handled any event, so that what it shows is still there, as it was before the move.
inline void moveAndClickAt(QPoint global)
{
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    xdotool(relativeMove(QCursor::pos() * ratio, global * ratio) + QStringList {"click", "1"});
}

} // namespace pelvane::testing
