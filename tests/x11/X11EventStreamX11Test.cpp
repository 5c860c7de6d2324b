// A watcher's own connection to a real X server (run through scripts/with-x11): what the server sent
// reaches the handler however it was read off the socket.

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11EventStream.h"
#include "platform/linux/X11Reply.h"
#include "support/Patience.h"

#include <QGuiApplication>
#include <QList>
#include <QTest>
#include <gtest/gtest.h>

#include <utility>

using namespace pelvane;

namespace {

// Returns once the server has taken in everything sent so far on `c`.
void sync(xcb_connection_t* c)
{
    X11Reply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

} // namespace

// Another client changes a watched window's property while the watcher waits for a reply of its own on
// the connection: the wait reads the news in, and the socket tells of nothing more. The news is delivered
// all the same, in the order it came, with the batch's end after it; and so is news read in while the
// batch's end waited for a reply.
TEST(X11EventStreamOnX11, DeliversWhatAWaitForAReplyReadIn)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    X11EventStream stream;
    ASSERT_TRUE(stream.isOpen());
    xcb_connection_t* c = stream.connection();
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, stream.root(), 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    // Known to the server before another client writes on it.
    sync(c);

    xcb_connection_t* other = X11Connection::shared()->connection();
    const auto write = [&](xcb_atom_t property) {
        const char value[] = "x";
        xcb_change_property(other, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_STRING, 8, 1, value);
        // Done once the other client has the server's word: the news to the watcher went out before.
        sync(other);
    };
    QList<QString> heard;
    bool waitAtBatchEnd = false;
    stream.start(
        [&](const xcb_generic_event_t& event) {
            if ((event.response_type & 0x7f) == XCB_PROPERTY_NOTIFY)
                heard << QString::number(reinterpret_cast<const xcb_property_notify_event_t&>(event).atom);
        },
        [&] {
            heard << QStringLiteral("end");
            if (std::exchange(waitAtBatchEnd, false)) {
                write(XCB_ATOM_WM_ICON_NAME);
                sync(c);
            }
        });

    write(XCB_ATOM_WM_NAME);
    write(XCB_ATOM_WM_CLASS);
    sync(c);
    const QList<QString> both {
        QString::number(XCB_ATOM_WM_NAME), QString::number(XCB_ATOM_WM_CLASS), QStringLiteral("end")};
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard == both; }, patienceMs)) << heard.join(' ').toStdString();

    heard.clear();
    waitAtBatchEnd = true;
    write(XCB_ATOM_WM_NAME);
    const QList<QString> twoBatches {QString::number(XCB_ATOM_WM_NAME), QStringLiteral("end"),
        QString::number(XCB_ATOM_WM_ICON_NAME), QStringLiteral("end")};
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard == twoBatches; }, patienceMs))
        << heard.join(' ').toStdString();

    xcb_destroy_window(c, window);
    xcb_flush(c);
}
