// The global number keys on a real X server with a window manager (run through scripts/with-x11): the
// presses come from the server's test extension, as a keyboard would make them.

#include "app/HotKeys.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11NumberHotKeys.h"
#include "platform/linux/X11Reply.h"
#include "support/CapturingLog.h"
#include "support/Patience.h"
#include "x11/UserInput.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

constexpr int timeoutMs = patienceMs;
constexpr xcb_keycode_t keyTwo = 11;

// Another program that holds Control-Alt-2 while it lives.
class OtherHolder {
public:
    OtherHolder()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        m_root = X11Connection::shared()->root();
        const auto cookie = xcb_grab_key_checked(m_connection, true, m_root,
            XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1, keyTwo, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        X11Reply<xcb_generic_error_t> error(xcb_request_check(m_connection, cookie));
        m_held = !error;
    }
    // Lets go and waits until the server has done so, which a disconnection alone does not wait for.
    ~OtherHolder()
    {
        xcb_ungrab_key(m_connection, keyTwo, m_root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1);
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        xcb_disconnect(m_connection);
    }
    bool held() const { return m_held; }

    // Whether it could take key 2 with these modifiers as well; lets go of it again.
    bool canTake(uint16_t modifiers)
    {
        const auto cookie = xcb_grab_key_checked(
            m_connection, true, m_root, modifiers, keyTwo, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        X11Reply<xcb_generic_error_t> error(xcb_request_check(m_connection, cookie));
        xcb_ungrab_key(m_connection, keyTwo, m_root, modifiers);
        return !error;
    }

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    bool m_held = false;
};

class HotKeysOnX11 : public ::testing::Test {
protected:
    CapturingLog log;
    X11NumberHotKeys keys;
    HotKeys hotKeys {keys};
    QList<int> pressed;

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        hotKeys.setOnPress([this](int number) { pressed << number; });
    }

    // Types the keys, then Control-Alt-`marker` (held), and gives the numbers reported up to the
    // marker's: the server delivers in order, so nothing of the keys comes after it.
    QList<int> reportedFor(const QString& typed, int marker)
    {
        pressed.clear();
        xdotool({QStringLiteral("key"), typed, QStringLiteral("ctrl+alt+%1").arg(marker)});
        EXPECT_TRUE(QTest::qWaitFor([&] { return pressed.contains(marker); }, timeoutMs))
            << "marker not seen";
        QList<int> before = pressed;
        before.removeAll(marker);
        return before;
    }
};

} // namespace

TEST_F(HotKeysOnX11, APressReportsItsNumberWhateverTheLocks)
{
    hotKeys.registerKeys(3);
    for (const QString& lock : {QString(), QStringLiteral("Num_Lock"), QStringLiteral("Caps_Lock")}) {
        SCOPED_TRACE(lock.toStdString());
        if (!lock.isEmpty())
            xdotool({QStringLiteral("key"), lock});
        EXPECT_EQ(reportedFor(QStringLiteral("ctrl+alt+2"), 1), QList<int>({2}));
        if (!lock.isEmpty())
            xdotool({QStringLiteral("key"), lock});
    }
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(HotKeysOnX11, KeysAboveTheCountAreLetGo)
{
    hotKeys.registerKeys(3);
    hotKeys.registerKeys(1);
    EXPECT_TRUE(reportedFor(QStringLiteral("ctrl+alt+2"), 1).isEmpty());
}

TEST_F(HotKeysOnX11, AKeyAnotherProgramHoldsIsLeftToItAndLoggedOnce)
{
    {
        OtherHolder other;
        ASSERT_TRUE(other.held());
        hotKeys.registerKeys(3);
        hotKeys.registerKeys(3);
        EXPECT_EQ(log.lines(),
            QStringList {QStringLiteral("pelvane: could not take control-alt-2: another program holds it")});
        EXPECT_TRUE(reportedFor(QStringLiteral("ctrl+alt+2"), 3).isEmpty());
        // Not even with Caps Lock on, which the other program did not take: all of the key or none.
        EXPECT_TRUE(other.canTake(XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_LOCK));
    }
    // The other program has gone: the next registration takes the key.
    hotKeys.registerKeys(3);
    EXPECT_EQ(reportedFor(QStringLiteral("ctrl+alt+2"), 1), QList<int>({2}));
    EXPECT_EQ(log.lines().size(), 1);
}
