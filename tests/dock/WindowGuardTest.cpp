/*
 * Runs the window guard over a fake window system, pointer and workspace, with a scheduler moved
 * on by hand. News of a window starts a delay, after which the guard pulls windows reaching under
 * the bar up to a limit just above it; a full pass looks at all windows at once. The limits it
 * used are stored, so that a window resting on an old one can follow the bar later. Tests change
 * the fakes, advance the time and then read the recorded moves, the stored limits and the work
 * still pending.
 */
#include "dock/guard/WindowGuard.h"

#include "model/DockModelFixture.h"
#include "platform/linux/QSettingsUserDefaults.h"
#include "support/CapturedMessages.h"
#include "support/FakePointer.h"
#include "support/FakeUserDefaults.h"
#include "support/FakeWindowFrames.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

using namespace pelvane;
using namespace pelvane::testing;
using namespace std::chrono_literals;

namespace {

RunningApplication application(
    qint32 pid, RunningApplication::ActivationPolicy policy = RunningApplication::ActivationPolicy::regular)
{
    RunningApplication app;
    app.pid = pid;
    app.name = QStringLiteral("App %1").arg(pid);
    app.activationPolicy = policy;
    return app;
}

// Reads the stored value as plain numbers, so that a test can compare it whichever types the
// elements have.
QList<qreal> limits(const QVariant& stored)
{
    QList<qreal> result;
    for (const QVariant& element : stored.toList())
        result << element.toDouble();
    return result;
}

} // namespace

// A bottom bar (320, 4, 800, 64) on a screen whose visible frame is (0, 4, 1440, 871): windows are
// pulled up to 74. One regular application runs, with no windows yet.
class WindowGuardTest : public DockModelTest {
protected:
    static constexpr qint32 appPid = 500;
    static constexpr quint32 windowID = 7;
    // Frames count y upward from the bottom of the screen. The bar ends at 4 + 64 = 68 and the
    // limit is 6 above it, 74. A pulled window keeps its top edge at 804, so its height shrinks
    // from 800 to 804 - 74 = 730.
    static inline const QRectF underBar {100, 4, 1200, 800};
    static inline const QRectF clear {100, 74, 1200, 730};

    FakeWindowFrames frames;
    FakePointer pointer;
    FakeUserDefaults defaults;
    CapturedMessages messages {"brackwen.pelvane.windows"};
    std::unique_ptr<DockModel> model = makeModel({});
    std::optional<WindowPlacement> placement
        = WindowPlacement {QRectF(320, 4, 800, 64), QRectF(0, 4, 1440, 871), DockEdge::bottom};
    // Declared last and so destroyed first, while the fakes it works with still exist.
    std::unique_ptr<WindowGuard> guard;

    WindowGuardTest() { workspace.applications = {application(appPid)}; }

    // Without a store the guard uses the defaults in memory. Called again, it builds the new guard
    // before the old one goes. The placement is asked for through a function, so a test can move
    // the bar under a running guard, which hears nothing of it until the next news or full pass.
    void startGuard(UserDefaults* store = nullptr)
    {
        guard = std::make_unique<WindowGuard>(
            *model, [this] { return placement; },
            WindowGuard::Services {workspace, frames, pointer, scheduler, store ? *store : defaults});
        guard->start();
    }

    void setKeepsWindowsClear(bool on)
    {
        DockLayout layout = model->layout();
        layout.settings.keepsWindowsClear = on;
        model->setLayout(layout);
    }

    // Moves the bar to end at `top`: the limit becomes top + 6.
    void setBarTop(qreal top) { placement->bar = QRectF(320, 4, 800, top - 4); }

    // An unknown id gives an empty rectangle, which matches no expected frame.
    QRectF frameOf(quint32 id) const { return frames.entries.value(id).window.frame; }
};

TEST_F(WindowGuardTest, PullsAWindowUnderTheBarClearWithOneLogLine)
{
    startGuard();
    frames.add(windowID, appPid, underBar);
    scheduler.advance(WindowGuard::fixDelay);

    EXPECT_EQ(frameOf(windowID), clear);
    // Logged as X counts: y downward from the primary screen's top, where both frames keep their top
    // edge, 804 points above the screen's bottom.
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    const int top = primary.y() + primary.height() - 804;
    EXPECT_EQ(messages.lines(),
        QStringList {
            QStringLiteral("pulling window (100.0, %1.0, 1200.0, 800.0) to (100.0, %1.0, 1200.0, 730.0)")
                .arg(top)});
    EXPECT_EQ(limits(defaults.values.value(WindowGuard::limitsKey)), QList<qreal> {74});
    // The news of its own move finds the window at the limit: nothing more moves, and nothing waits.
    scheduler.advance(1s);
    // The scheduler must end up empty as well: a guard that kept answering its own move would
    // always have work waiting.
    EXPECT_EQ(frames.moves.size(), 1);
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

// Under a tiling window manager (i3) a tiled window stays where it is, and its news comes back after
// each request: it is asked once, not again and again, until the bar moves.
TEST_F(WindowGuardTest, AWindowTheWindowManagerHoldsIsAskedOnceUntilTheBarMoves)
{
    frames.holdsWindows = true;
    startGuard();
    frames.add(windowID, appPid, underBar);
    scheduler.advance(1s);
    EXPECT_EQ(frames.moves.size(), 1);
    EXPECT_EQ(messages.lines().size(), 1);
    EXPECT_EQ(scheduler.pendingCount(), 0);

    // The limit becomes 80 + 6 = 86, which makes the earlier refusal out of date. The news that
    // follows is what makes the guard look again, and it asks for a height of 804 - 86 = 718.
    setBarTop(80);
    frames.move(windowID, underBar);
    scheduler.advance(1s);
    ASSERT_EQ(frames.moves.size(), 2);
    EXPECT_EQ(frames.moves.last().second, QRectF(100, 86, 1200, 718));
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(WindowGuardTest, ABurstDuringADragGivesOneFixAtTheFirstRecheckAfterTheRelease)
{
    startGuard();
    frames.add(windowID, appPid, QRectF(100, 300, 1200, 400));
    pointer.setPressedButtons(Qt::LeftButton);
    // The window sinks from 300 in steps of 74, through 226, 152 and 78, and reaches 4 under the
    // bar. Each step is fresh news that comes before the delay has run out.
    for (int i = 0; i < 5; ++i) {
        frames.move(windowID, QRectF(100, 300 - 74 * i, 1200, 400));
        scheduler.advance(100ms);
    }
    frames.move(windowID, QRectF(100, 4, 1200, 400));
    scheduler.advance(WindowGuard::fixDelay); // due, but the button is still held
    scheduler.advance(WindowGuard::pressedRecheck);
    EXPECT_TRUE(frames.moves.isEmpty());

    pointer.setPressedButtons(Qt::NoButton);
    // The release itself starts nothing; the guard notices it only at its next regular look at the
    // buttons, checked here to the millisecond.
    scheduler.advance(WindowGuard::pressedRecheck - 1ms);
    EXPECT_TRUE(frames.moves.isEmpty());
    scheduler.advance(1ms);
    ASSERT_EQ(frames.moves.size(), 1);
    // The top edge is at 4 + 400 = 404, so the height left above the limit is 404 - 74 = 330.
    EXPECT_EQ(frames.moves.constFirst().second, QRectF(100, 74, 1200, 330));
    scheduler.advance(1s);
    EXPECT_EQ(frames.moves.size(), 1);
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

// All windows share one delay, and any news starts it again. The second window is announced only
// at 0 ms, yet at 400 ms it still waits, because the first one moved at 200 ms. Both are fixed by
// 450 ms, in the order they were first announced.
TEST_F(WindowGuardTest, AWindowNotifiedTwiceIsFixedOnceAfterTheLastNews)
{
    startGuard();
    frames.add(windowID, appPid, underBar);
    frames.add(windowID + 1, appPid, QRectF(10, 4, 400, 300));
    scheduler.advance(200ms);
    frames.move(windowID, underBar);
    scheduler.advance(200ms);
    EXPECT_TRUE(frames.moves.isEmpty());
    scheduler.advance(50ms);

    ASSERT_EQ(frames.moves.size(), 2);
    EXPECT_EQ(frames.moves.at(0).first, windowID);
    EXPECT_EQ(frames.moves.at(1).first, windowID + 1);
}

TEST_F(WindowGuardTest, LeavesWindowsAloneWhenItMayNotActOrTheyAreNotItsToMove)
{
    const struct {
        const char* name;
        std::function<void()> setUp;
    } cases[] = {
        {"keeping windows clear is off", [this] { setKeepsWindowsClear(false); }},
        {"no window manager to trust", [this] { frames.trusted = false; }},
        {"no placement (the bar hides or is a desktop widget)", [this] { placement.reset(); }},
        {"an accessory application",
            [this] {
                workspace.applications
                    = {application(appPid, RunningApplication::ActivationPolicy::accessory)};
            }},
        {"the program's own process",
            [this] {
                workspace.applications = {application(qint32(QCoreApplication::applicationPid()))};
                frames.entries.insert(
                    windowID, {qint32(QCoreApplication::applicationPid()), {underBar, true, false}});
            }},
        {"a dialog", [this] { frames.entries[windowID].window.isStandard = false; }},
        {"a full-screen window", [this] { frames.entries[windowID].window.isFullScreen = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so everything an earlier case changed is put back before
        // the next one makes its own change.
        frames.entries.clear();
        frames.entries.insert(windowID, {appPid, {underBar, true, false}});
        frames.moves.clear();
        frames.trusted = true;
        workspace.applications = {application(appPid)};
        placement = WindowPlacement {QRectF(320, 4, 800, 64), QRectF(0, 4, 1440, 871), DockEdge::bottom};
        setKeepsWindowsClear(true);
        // Has to come before the start, so that the guard never sees the permitted state and has
        // no chance to act on it.
        c.setUp();
        startGuard();

        const quint32 id = frames.entries.constBegin().key();
        // Moving the window to where it already is produces news without changing anything. With
        // the two calls below, every way into the guard is tried: news, an immediate pass and a
        // scheduled one.
        frames.move(id, frames.entries.value(id).window.frame);
        scheduler.advance(1s);
        guard->fixAllWindows();
        guard->scheduleFixAll();
        scheduler.advance(1s);

        EXPECT_TRUE(frames.moves.isEmpty());
        EXPECT_TRUE(messages.lines().isEmpty());
        // No limit may be recorded either, since the list holds only limits that windows were
        // really placed at.
        EXPECT_FALSE(defaults.values.contains(WindowGuard::limitsKey));
        EXPECT_EQ(scheduler.pendingCount(), 0);
    }
}

TEST_F(WindowGuardTest, FollowsLaunchesAndQuitsOfApplications)
{
    startGuard();
    workspace.launch(application(600));
    frames.add(windowID, 600, underBar);
    scheduler.advance(1s);
    EXPECT_EQ(frames.moves.size(), 1);

    workspace.quitApplication(600);
    // The fake still has the window and reports it under the bar, so only the guard's having
    // dropped the application keeps it in place, both for news and for a full pass.
    frames.move(windowID, underBar);
    scheduler.advance(1s);
    guard->fixAllWindows();
    EXPECT_EQ(frames.moves.size(), 1);
}

// A new application's first window is announced before the application is: it appears already
// reaching under the bar and is pulled clear all the same, whether the application is told of as
// launched or as one that has just become regular.
TEST_F(WindowGuardTest, PullsTheFirstWindowOfAnApplicationThatAppearsUnderTheBar)
{
    for (bool launched : {true, false}) {
        SCOPED_TRACE(launched ? "launched" : "became regular");
        frames.entries.clear();
        frames.moves.clear();
        startGuard();
        // The window comes before its application on purpose: when this news arrives, process 600
        // is still unknown to the guard.
        frames.add(windowID, 600, underBar);
        if (launched) {
            workspace.launch(application(600));
        } else {
            // As an accessory the application is not the guard's concern; the change to regular
            // that follows is what must bring its window in.
            workspace.launch(application(600, RunningApplication::ActivationPolicy::accessory));
            emit workspace.didChangeActivationPolicy(application(600));
        }
        scheduler.advance(WindowGuard::fixDelay);
        EXPECT_EQ(frameOf(windowID), clear);
        // Told of again, it is not looked at again.
        emit workspace.didChangeActivationPolicy(application(600));
        scheduler.advance(1s);
        EXPECT_EQ(frames.moves.size(), 1);
        // Process 600 has to be gone again, or the second round would not begin with an unknown
        // application.
        workspace.quitApplication(600);
    }
}

TEST_F(WindowGuardTest, AFullPassWaitsAndReplacesOneAlreadyWaiting)
{
    // Put in directly, without news, so that only a full pass can find the window.
    frames.entries.insert(windowID, {appPid, {underBar, true, false}});
    startGuard();
    guard->scheduleFixAll();
    scheduler.advance(500ms);
    guard->scheduleFixAll();
    // The first pass would have been due 500 ms earlier. Nothing has moved and one task is
    // pending, so the second request replaced the first and did not join it.
    scheduler.advance(WindowGuard::fixAllDelay - 1ms);
    EXPECT_TRUE(frames.moves.isEmpty());
    EXPECT_EQ(scheduler.pendingCount(), 1);
    scheduler.advance(1ms);
    EXPECT_EQ(frames.moves.size(), 1);
    EXPECT_EQ(frameOf(windowID), clear);
}

TEST_F(WindowGuardTest, TrustGrantedLaterWatchesAfreshAndMakesOnePass)
{
    frames.trusted = false;
    frames.entries.insert(windowID, {appPid, {underBar, true, false}});
    startGuard();
    // Launched while untrusted: watched all the same once trust comes.
    workspace.launch(application(600));
    frames.entries.insert(windowID + 1, {600, {underBar, true, false}});
    guard->fixAllWindows();
    EXPECT_TRUE(frames.moves.isEmpty());

    frames.setTrusted(true);
    // No time has been advanced: the pass runs as soon as trust is given, and it includes the
    // application launched in the meantime.
    ASSERT_EQ(frames.moves.size(), 2);
    EXPECT_EQ(frameOf(windowID), clear);
    EXPECT_EQ(frameOf(windowID + 1), clear);

    // Still trusted: no second pass.
    frames.entries[windowID].window.frame = underBar;
    frames.setTrusted(true);
    EXPECT_EQ(frames.moves.size(), 2);
}

TEST_F(WindowGuardTest, RecordsTheLastFourLimitsWindowsWerePlacedAt)
{
    startGuard();
    frames.add(windowID, appPid, underBar);
    scheduler.advance(1s);
    EXPECT_EQ(limits(defaults.values.value(WindowGuard::limitsKey)), QList<qreal>({74}));

    // The bar grows: the window follows from the old limit to the new one, and back.
    setBarTop(84);
    // The limit is now 84 + 6 = 90, and the window's height becomes 804 - 90 = 714.
    guard->fixAllWindows();
    EXPECT_EQ(frameOf(windowID), QRectF(100, 90, 1200, 714));
    EXPECT_EQ(limits(defaults.values.value(WindowGuard::limitsKey)), QList<qreal>({74, 90}));
    setBarTop(68);
    // A window clear of the bar is normally left where it is. This one rests exactly on the
    // recorded limit 90, so it is taken as placed by the guard and comes down to 74. Used again,
    // 74 moves to the end of the list and is not entered twice.
    guard->fixAllWindows();
    EXPECT_EQ(frameOf(windowID), clear);
    EXPECT_EQ(limits(defaults.values.value(WindowGuard::limitsKey)), QList<qreal>({90, 74}));

    // These add 106, 126 and 146 to 90 and 74. That makes five, so the oldest, 90, drops out.
    for (qreal top : {100, 120, 140})
        setBarTop(top), guard->fixAllWindows();
    EXPECT_EQ(limits(defaults.values.value(WindowGuard::limitsKey)), QList<qreal>({74, 106, 126, 146}));
    EXPECT_EQ(guard->formerLimits(), QList<qreal>({74, 106, 126, 146}));
}

TEST_F(WindowGuardTest, ReadsStoredLimitsLeniently)
{
    // A text counts only if the whole of it is a number: " 80" and "80pt" are passed over. Numbers
    // in a list are taken as they are, but true is not read as 1, and a nested list is not opened.
    const struct {
        const char* name;
        QVariant stored;
        QList<qreal> expected;
    } cases[] = {
        {"numbers and whole-number texts", QVariantList {" 80", "80pt", "80", 96}, {80, 96}},
        {"more than four, kept until the list changes", QVariantList {1, 2, 3, 4, 5.5}, {1, 2, 3, 4, 5.5}},
        {"texts only", QStringList {"74", "x", "90"}, {74, 90}},
        {"a lone text, as the INI file gives back a list of one", QString("74"), {74}},
        {"a lone number is no list", 74, {}},
        {"other elements", QVariantList {true, QVariantList {1}, QVariant()}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored before the start, because the guard takes up its former limits then.
        defaults.values.insert(WindowGuard::limitsKey, c.stored);
        startGuard();
        EXPECT_EQ(guard->formerLimits(), c.expected);
    }
}

TEST_F(WindowGuardTest, ALimitSurvivesARoundTripThroughTheDefaultsFile)
{
    const QString path = dir.filePath(QStringLiteral("pelvane.conf"));
    {
        QSettingsUserDefaults stored(path);
        startGuard(&stored);
        frames.add(windowID, appPid, underBar);
        scheduler.advance(1s);
        // The guard goes before the store it writes to, and the end of the block then closes the
        // store before the file is opened again.
        guard.reset();
    }
    QSettingsUserDefaults again(path);
    startGuard(&again);
    // A list of one is the hard case for the file, since it comes back as a lone text.
    EXPECT_EQ(guard->formerLimits(), QList<qreal> {74});
    // A window left at the old limit follows a thinner bar down.
    setBarTop(40);
    // The bar now ends at 40, so the limit is 46 and the height 804 - 46 = 758. This guard never
    // placed the window itself; only the 74 read from the file lets it recognize the window and
    // bring it down.
    guard->fixAllWindows();
    EXPECT_EQ(frameOf(windowID), QRectF(100, 46, 1200, 758));
}
