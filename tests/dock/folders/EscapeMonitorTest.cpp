/*
 * Checks that EscapeMonitor runs its action both for Escape presses reported globally and for
 * those sent to a widget of this application, which it keeps from the widget. The tests cover
 * repeated starts, stopping, missing global reports and an action that destroys the monitor.
 */
#include "dock/folders/EscapeMonitor.h"
#include "support/FakeEscapeKeyMonitor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

// Lists the keys that really arrive, so a swallowed key shows up as a missing entry.
class KeyCounter final : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

void press(QWidget& widget, int key)
{
    // Sending is synchronous and passes the application's event filters first, so the outcome can
    // be checked right after the call.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

TEST(EscapeMonitor, StartingTwiceLeavesOneSetAndStopRemovesIt)
{
    FakeEscapeKeyMonitor global;
    EscapeMonitor monitor(&global);
    int runs = 0;
    monitor.start([&] { ++runs; });
    monitor.start([&] { ++runs; });
    // One is the global watch and the other listens within the application; the second start
    // replaced the first pair.
    EXPECT_EQ(monitor.monitors(), 2);
    EXPECT_TRUE(global.isWatching());

    KeyCounter widget;
    global.press();
    press(widget, Qt::Key_Escape);
    EXPECT_EQ(runs, 2); // once per press, not once per start
    EXPECT_TRUE(widget.keys.isEmpty());

    monitor.stop();
    EXPECT_EQ(monitor.monitors(), 0);
    EXPECT_FALSE(global.isWatching());
    global.press();
    press(widget, Qt::Key_Escape);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(widget.keys, QList<int> {Qt::Key_Escape});
}

TEST(EscapeMonitor, OurEscapeIsSwallowedOtherKeysPassWithOrWithoutGlobalReports)
{
    FakeEscapeKeyMonitor unavailable;
    unavailable.available = false;
    const struct {
        const char* name;
        EscapeKeyMonitor* global;
        int monitors;
    } cases[] = {{"no global reports", nullptr, 1}, {"refused", &unavailable, 1}};
    // With a null monitor or one that refuses, only the listener within the application is left,
    // hence a count of 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EscapeMonitor monitor(c.global);
        int runs = 0;
        monitor.start([&] { ++runs; });
        EXPECT_EQ(monitor.monitors(), c.monitors);
        KeyCounter widget;
        press(widget, Qt::Key_A);
        press(widget, Qt::Key_Escape);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(widget.keys, QList<int> {Qt::Key_A});
    }
}

TEST(EscapeMonitor, AnActionThatStopsTheMonitorIsSafe)
{
    FakeEscapeKeyMonitor global;
    auto monitor = std::make_unique<EscapeMonitor>(&global);
    // The monitor is destroyed from within its own callback, and its end must also stop the global
    // watch.
    monitor->start([&] { monitor.reset(); });
    global.press();
    EXPECT_EQ(monitor, nullptr);
    EXPECT_FALSE(global.isWatching());
}

} // namespace
} // namespace pelvane
