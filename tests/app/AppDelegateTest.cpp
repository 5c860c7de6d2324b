/*
 * Launches the application's delegate over doubles and checks what it builds, in which order, and
 * how it answers later changes. The recording doubles write short entries into one shared journal,
 * which a test empties with takeJournal() and compares as a single line. A test stores a layout if
 * it needs one, launches, makes a change and then lets it take effect: processEvents() runs what
 * waits for the next turn of the event loop, scheduler.advance() what waits for time to pass.
 * Looking before the right one of the two has run finds nothing.
 */
#include "app/AppDelegate.h"

#include "app/AboutWindow.h"
#include "app/FocusFilterBridge.h"
#include "app/HotKeys.h"
#include "app/SettingsWindow.h"
#include "app/StatusItem.h"
#include "app/WelcomeWindow.h"
#include "core/RawNames.h"
#include "core/stocks/Stocks.h"
#include "core/weather/WeatherLocation.h"
#include "dock/MenuInspection.h"
#include "dock/bar/DockMenu.h"
#include "dock/systemdock/NativeDockController.h"
#include "dock/window/DockPanel.h"
#include "model/DockModelFixture.h"
#include "support/FakeAppBadges.h"
#include "support/FakeCloseKeys.h"
#include "support/FakeCurrentDesktop.h"
#include "support/FakeEdgeTrigger.h"
#include "support/FakeMouseMonitor.h"
#include "support/FakeNumberHotKeys.h"
#include "support/FakePanelWindowSystem.h"
#include "support/FakePointer.h"
#include "support/FakeScreens.h"
#include "support/FakeSettingsServices.h"
#include "support/FakeTrash.h"
#include "support/FakeUserDefaults.h"
#include "support/FakeWindowFrames.h"
#include "support/FakeWindowList.h"
#include "support/GermanCatalogue.h"
#include "support/GermanMarkingTranslator.h"
#include "support/RecordingSoundPlayer.h"
#include "support/ScopedLocale.h"
#include "support/SizedBar.h"
#include "support/Snapshot.h"
#include "support/UnmarkedTexts.h"
#include "widgets/popout/WidgetPopoutController.h"
#include "widgets/time/AlarmClock.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTabBar>
#include <QTranslator>

using namespace pelvane;
using namespace pelvane::testing;
using namespace std::chrono_literals;

namespace {

// What the launch and the loops did to the services around the model, in order.
using Journal = QStringList;

// Notes its calls in place of the real guard's work. Scheduled passes are counted apart from the
// journal, because the tests use their number to tell how often the Dock was laid out.
class RecordingGuard final : public WindowGuard {
public:
    RecordingGuard(DockModel& model, Placement placement, Services services, Journal& journal)
        : WindowGuard(model, std::move(placement), services)
        , m_journal(journal)
    { }
    void start() override { m_journal << QStringLiteral("windowGuard.start"); }
    void scheduleFixAll() override { ++scheduledFixes; }
    void fixAllWindows() override { m_journal << QStringLiteral("windowGuard.fixAll"); }

    int scheduledFixes = 0;

private:
    Journal& m_journal;
};

// Whether a preview is open is whatever the test says, with no window behind it.
class RecordingPreviews final : public WindowPreviewController {
public:
    using WindowPreviewController::WindowPreviewController;
    bool isPanelVisible() const override { return panelVisible; }
    bool panelVisible = false;
};

// close() only counts and leaves panelVisible as it is, so a test that wants the popout gone has
// to clear the flag itself.
class RecordingPopouts final : public WidgetPopoutController {
public:
    using WidgetPopoutController::WidgetPopoutController;
    bool isPanelVisible() const override { return panelVisible; }
    void close() override { ++closes; }
    bool panelVisible = false;
    int closes = 0;
};

// show() hands over to onShow, which must be set before a launch: calling an empty std::function
// throws. Tests that want the real window call WelcomeWindow::show() by its qualified name.
class RecordingWelcome final : public WelcomeWindow {
public:
    using WelcomeWindow::WelcomeWindow;
    std::function<void()> onShow;
    void show() override { onShow(); }
};

// install() is only noted, while setTitle() is noted and passed on to the base class.
class RecordingStatusItem final : public StatusItem {
public:
    explicit RecordingStatusItem(Journal& journal)
        : m_journal(journal)
    { }
    void install() override { m_journal << QStringLiteral("statusItem.install"); }
    void setTitle(const QString& title) override
    {
        m_journal << QStringLiteral("statusItem.title=") + title;
        StatusItem::setTitle(title);
    }

private:
    Journal& m_journal;
};

// Keeps the launch away from the desktop's own dock. restore() runs a replaceable function, so
// that a test can look at the state of things at the very moment of the call.
class RecordingNativeDock final : public NativeDockController {
public:
    explicit RecordingNativeDock(Journal& journal)
        : m_journal(journal)
    { }
    void apply(DockMode mode) override
    {
        m_journal << QStringLiteral("nativeDock.apply(%1)").arg(rawName(mode));
    }
    void restore() override { onRestore(); }
    std::function<void()> onRestore;

private:
    Journal& m_journal;
};

// Notes how many keys were asked for and registers none. A press is played by calling the handler
// the delegate left in onPress().
class RecordingHotKeys final : public HotKeys {
public:
    RecordingHotKeys(Journal& journal, NumberHotKeys& keys)
        : HotKeys(keys)
        , m_journal(journal)
    { }
    void registerKeys(qsizetype count) override
    {
        m_journal << QStringLiteral("hotKeys.register(%1)").arg(count);
    }

private:
    Journal& m_journal;
};

// Sets an environment variable (or removes it, with none) for the life of the object.
class ScopedVariable {
public:
    // The former value is read in the initialisers, before the body overwrites it. Unset and empty
    // are kept apart, since the delegate itself tells them apart.
    ScopedVariable(const char* name, std::optional<QByteArray> value)
        : m_name(name)
        , m_former(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        set(value);
    }
    ~ScopedVariable() { set(m_former); }

private:
    void set(const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }
    // Only the pointer is kept, so the name must outlive the object, as a literal does.
    const char* m_name;
    std::optional<QByteArray> m_former;
};

// The journal in one line, for readable failures.
QString line(const QStringList& entries)
{
    return entries.join(QStringLiteral(" | "));
}

// The loops run independently of each other: their order among themselves is of no concern.
QString sortedLine(QStringList entries)
{
    entries.sort();
    return line(entries);
}

// One call is enough for work that was queued for the next turn, which is where the delegate's
// loops answer a layout change.
void processEvents()
{
    QCoreApplication::processEvents();
}

} // namespace

// A delegate launched over a layout file in a temporary folder, with every service around it
// recorded and the screen, the pointer and time played by doubles.
class AppDelegateTest : public DockModelTest {
protected:
    // Ahead of the doubles that hold a reference to it, so it is made before them and destroyed
    // after them. The same goes for the rest: a double that is handed others stands below them.
    Journal journal;
    FakeScreens screens;
    FakePointer pointer;
    FakeWindowList windowList;
    FakeWindowFrames windowFrames;
    FakeMouseMonitor mouse;
    FakeEdgeTrigger edgeTrigger {pointer};
    FakePanelWindowSystem panelSystem;
    FakeUserDefaults defaults;
    FakeTrash trash;
    FakeAppBadges badges;
    FocusFilterBridge focusFilter {defaults};
    FakeCloseKeys closeKeys;
    FakeCurrentDesktop desktop;
    RecordingPopouts popouts {{screens, mouse, panelSystem, closeKeys, desktop}};
    RecordingSoundPlayer sounds;
    AlarmClock alarms {clock, scheduler, sounds};
    RecordingStatusItem statusItem {journal};
    RecordingNativeDock nativeDock {journal};
    FakeNumberHotKeys numberKeys;
    FakeSettingsServices settingsFakes {dialogs, foreground};
    RecordingWelcome welcome {
        {foreground, defaults, settingsFakes.loginItem, windowFrames, settingsFakes.windowCapture}};
    RecordingHotKeys hotKeys {journal, numberKeys};
    // Both are set by the makers in parts() and owned by the delegate: null before a launch, and
    // not to be touched after delegate.reset().
    RecordingGuard* guard = nullptr;
    RecordingPreviews* previews = nullptr;
    // Below the services it refers to, so that it is destroyed while they still exist.
    std::unique_ptr<AppDelegate> delegate;
    // Removed for every test, so that a variable set where the tests are run cannot keep the
    // welcome window away.
    ScopedVariable noLayoutVariable {AppDelegate::layoutVariable, std::nullopt};

    AppDelegateTest()
    {
        screens.setScreens({{1, QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 875)}});
        welcome.onShow = [this] { journal << QStringLiteral("welcome.show"); };
        nativeDock.onRestore = [this] { journal << QStringLiteral("nativeDock.restore"); };
    }
    // The active window belongs to the whole application and would otherwise carry over into the
    // next test.
    ~AppDelegateTest() override { QApplication::setActiveWindow(nullptr); }

    QString legacyPath() const { return dir.filePath(QStringLiteral("Ostrel/layout.json")); }

    // The services go in as they are, but the three makers run only when the delegate calls them
    // during the launch. Their journal entries therefore mark the moment of making, not that of
    // this call.
    AppDelegate::Parts parts()
    {
        return AppDelegate::Parts {
            .model = {store(), scheduler, clock, systemDock, dialogs, foreground, fileManagerURL, nullptr},
            .legacyStore = LayoutStore(QUrl::fromLocalFile(legacyPath())),
            .defaults = defaults,
            .trash = trash,
            .badges = badges,
            .makeDockWindow =
                [this](DockModel& model) {
                    journal << QStringLiteral("dockWindow");
                    return std::make_unique<DockWindowController>(
                        DockWindowController::Services {model, screens, pointer, windowList, mouse,
                            edgeTrigger, panelSystem, scheduler, clock, 1000},
                        new SizedBar);
                },
            .makeWindowGuard =
                [this](DockModel& model, WindowGuard::Placement placement) {
                    journal << QStringLiteral("windowGuard");
                    auto made = std::make_unique<RecordingGuard>(model, std::move(placement),
                        WindowGuard::Services {workspace, windowFrames, pointer, scheduler, defaults},
                        journal);
                    // Taken before the return, which hands the ownership to the delegate.
                    guard = made.get();
                    return made;
                },
            .makeWindowPreviews =
                [this](DockModel& model, WindowPreviewController::Anchor anchor) {
                    journal << QStringLiteral("windowPreviews");
                    auto made = std::make_unique<RecordingPreviews>(model, std::move(anchor));
                    previews = made.get();
                    return made;
                },
            .makeFolderStacks = {},
            .focusFilter = focusFilter,
            .welcome = welcome,
            .popouts = popouts,
            .alarms = alarms,
            .statusItem = statusItem,
            .nativeDock = nativeDock,
            .hotKeys = hotKeys,
            .settings = settingsFakes.services(),
        };
    }

    void launch()
    {
        // The delegate is stored before its launch begins, so that callbacks run by the launch,
        // such as welcome.onShow, can already reach it through this member.
        delegate = std::make_unique<AppDelegate>(parts());
        delegate->applicationDidFinishLaunching();
    }

    // Launches over a stored layout with these settings and profiles.
    void launchWith(DockSettings settings, QStringList profileNames = {QStringLiteral("Default")})
    {
        QList<DockProfile> profiles;
        for (const QString& name : profileNames)
            profiles << DockProfile {QUuid::createUuid(), name, {}, std::nullopt};
        // The file has to be there before the launch reads it. No active profile is named, which
        // makes the first one active.
        writeLayout(DockLayout(settings, profiles, std::nullopt));
        launch();
    }

    // Valid only after a launch, as the delegate has no model before. A test that expects none
    // asks the delegate directly.
    DockModel& model() { return *delegate->model(); }
    DockWindowController& dockWindow() { return *delegate->dockWindow(); }

    // Stands for any change of the layout: it goes through editLayout(), as the others do.
    void renameActiveProfile(const QString& name)
    {
        model().editLayout([&](DockLayout& layout) { layout.rename(layout.activeProfileID(), name); });
    }

    // Leaves the journal empty, so each call returns only what has happened since the last.
    QStringList takeJournal() { return std::exchange(journal, {}); }

    // Launches, then finds no text of the windows and menus that the installed translator left
    // unmarked.
    void expectEveryTextMarked();
};

TEST_F(AppDelegateTest, LaunchBuildsTheServicesInTheirOrder)
{
    // Set before the launch, so that a full trash in the model can only come from a poll.
    trash.full = true;
    // What the later steps find already done when they run.
    welcome.onShow = [this] {
        journal << QStringLiteral("welcome.show");
        // These expectations run in the middle of the launch, at the moment the welcome window
        // would appear. After the launch they could no longer tell which step came first.
        EXPECT_TRUE(delegate->dockWindow()->panel().isVisible()) << "the Dock is in front first";
        EXPECT_TRUE(delegate->model()->isTrashFull()) << "the system monitor has polled first";
    };

    launch();

    // The title is empty because the setting that shows the profile's name is off by default, and
    // one key is registered for the one profile of a first layout.
    EXPECT_EQ(line(journal),
        "dockWindow | welcome.show | windowGuard | windowGuard.start | windowPreviews | statusItem.install"
        " | statusItem.title= | nativeDock.apply(alongside) | hotKeys.register(1)");
    EXPECT_TRUE(fileWritten()) << "a first layout is written at once";
    EXPECT_EQ(focusFilter.model(), delegate->model());
    EXPECT_EQ(welcome.model(), delegate->model());
    EXPECT_EQ(dockWindow().panel().level(), DockPanel::Level::dock);
    EXPECT_TRUE(model().onOpenSettings());
    EXPECT_TRUE(model().onOpenGallery());
    EXPECT_EQ(delegate->windowGuard(), guard);
    EXPECT_EQ(delegate->windowPreviews(), previews);
}

TEST_F(AppDelegateTest, DesktopWidgetGetsTheDesktopLevel)
{
    DockSettings settings;
    settings.isDesktopWidget = true;
    launchWith(settings);
    EXPECT_EQ(dockWindow().panel().level(), DockPanel::Level::desktopWidget);
}

TEST_F(AppDelegateTest, LegacyLayoutIsAdoptedWhenThereIsNone)
{
    DockSettings settings;
    DockLayout legacy(settings,
        {DockProfile {QUuid::createUuid(), QStringLiteral("Ostrel Dock"), {}, std::nullopt}}, std::nullopt);
    // Stored under the earlier path alone, so the launch finds no layout at the present one.
    ASSERT_TRUE(LayoutStore(QUrl::fromLocalFile(legacyPath())).save(legacy));

    launch();

    // Asked of the model and of the file, since adopting means both to use the layout and to save
    // it.
    EXPECT_EQ(model().layout().activeProfile().name, QStringLiteral("Ostrel Dock"));
    EXPECT_EQ(storedLayout().activeProfile().name, QStringLiteral("Ostrel Dock"));
    EXPECT_TRUE(QFileInfo::exists(legacyPath())) << "the earlier file stays where it was";
}

TEST_F(AppDelegateTest, FailedAdoptionIsLoggedAndLaunchGoesOn)
{
    DockLayout legacy;
    ASSERT_TRUE(LayoutStore(QUrl::fromLocalFile(legacyPath())).save(legacy));
    // A file where the layout's folder belongs: the folder cannot be made.
    writeBytes(dir.filePath(QStringLiteral("pelvane")), "not a folder");

    launch();

    // An assertion that stops the test, as constFirst() must not be called on an empty list.
    ASSERT_FALSE(log.lines().isEmpty());
    EXPECT_TRUE(log.lines().constFirst().startsWith(
        QStringLiteral("pelvane: could not take over the Ostrel layout: ")))
        << log.lines().constFirst().toStdString();
    EXPECT_NE(delegate->model(), nullptr);
    // Registering the keys is the last entry a launch makes, so finding it shows that no step
    // before it gave up.
    EXPECT_TRUE(journal.contains(QStringLiteral("hotKeys.register(1)"))) << "the launch ran to its end";
}

TEST_F(AppDelegateTest, WelcomeShowsOnlyWithoutTheVariableAndBeforeItWasSeen)
{
    // Every pairing of the variable (unset, empty, a path) with the seen flag (absent, false,
    // true). Only the unset variable lets the window through, and then only while the flag is not
    // true; an empty variable counts as present.
    const struct {
        std::optional<QByteArray> variable;
        std::optional<QVariant> hasSeenWelcome;
        bool shown;
    } cases[] = {
        {std::nullopt, std::nullopt, true},
        {std::nullopt, false, true},
        {std::nullopt, true, false},
        {QByteArray(""), std::nullopt, false},
        {QByteArray(""), false, false},
        {QByteArray(""), true, false},
        {QByteArray("/tmp/layout.json"), std::nullopt, false},
        {QByteArray("/tmp/layout.json"), false, false},
        {QByteArray("/tmp/layout.json"), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
            << "variable " << (c.variable ? c.variable->constData() : "(unset)") << ", seen "
            << (c.hasSeenWelcome ? c.hasSeenWelcome->toString().toStdString() : "(absent)"));
        // Lasts for one row: at its end the variable is unset again, as the fixture left it.
        ScopedVariable variable(AppDelegate::layoutVariable, c.variable);
        // Both the values and the record of reads are cleared, or an earlier row would answer for
        // this one.
        defaults.values.clear();
        defaults.reads.clear();
        if (c.hasSeenWelcome)
            defaults.values.insert(AppDelegate::hasSeenWelcomeKey, *c.hasSeenWelcome);
        journal.clear();

        launch();

        EXPECT_EQ(journal.contains(QStringLiteral("welcome.show")), c.shown);
        EXPECT_EQ(defaults.reads.contains(AppDelegate::hasSeenWelcomeKey), !c.variable)
            << "with the variable present the defaults are not read";
        // Ends this launch while its variable is still in place, and before the next row makes
        // another delegate.
        delegate.reset();
    }
}

TEST_F(AppDelegateTest, LinksAreFollowedInOrderOnceTheLaunchIsDone)
{
    QList<DockProfile> profiles;
    for (const char* name : {"Home", "Work", "Play"})
        profiles << DockProfile {QUuid::createUuid(), QString::fromUtf8(name), {}, std::nullopt};
    writeLayout(DockLayout(DockSettings(), profiles, std::nullopt));
    delegate = std::make_unique<AppDelegate>(parts());
    const auto active = [this] { return model().layout().activeProfile().name; };

    // Given before the launch, these must wait for it. "work" finds the second Dock despite its
    // small letter, the option is passed over, and "next" leads on to the third, Play.
    delegate->openURLs({"pelvane://profile/work", "--verbose", "pelvane://next"});
    delegate->applicationDidFinishLaunching();
    EXPECT_EQ(active(), "Play");

    // Each row goes on from the Dock the one before it left. From Play "next" wraps round to Home;
    // two steps back from Home pass Play and end at Work. Numbers count from 1. The last row holds
    // a number too high, wrong capitals and a missing name, none of which may move it away from
    // Home.
    const struct {
        QStringList urls;
        const char* active;
    } steps[] = {
        {{"pelvane://next"}, "Home"},
        {{"pelvane://previous", "pelvane://previous"}, "Work"},
        {{"pelvane://profile/3", "pelvane://profile/1"}, "Home"},
        {{"pelvane://profile/9", "PELVANE://next", "pelvane://Next", "pelvane://profile"}, "Home"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.urls.join(' ').toStdString());
        delegate->openURLs(step.urls);
        EXPECT_EQ(active(), step.active);
    }
}

TEST_F(AppDelegateTest, ClosuresHandedOutFollowTheDockWindowAndAnswerNothingOnceItIsGone)
{
    launch();
    // Without a bar both sides below would be empty and equal, and the comparison would show
    // nothing.
    ASSERT_TRUE(dockWindow().visibleBar());
    // The first pair of brackets fetches the closure, the second asks it.
    EXPECT_EQ(popouts.visibleBar()(), dockWindow().visibleBar());
    EXPECT_EQ(guard->placement()(), dockWindow().windowPlacement());
    EXPECT_EQ(previews->anchor()(), dockWindow().previewAnchor());

    // Copied out first: the popouts and the hot keys outlive the delegate and may still call what
    // it gave them. The guard and the previews go with it, so they cannot be asked afterwards.
    const auto visibleBar = popouts.visibleBar();
    const auto onPress = hotKeys.onPress();
    delegate.reset();
    EXPECT_EQ(visibleBar(), std::nullopt);
    onPress(1); // nothing to switch, and no crash
}

TEST_F(AppDelegateTest, DockStaysWhilePreviewsPopoutsOrAlarmsKeepItBusy)
{
    DockSettings settings;
    settings.autoHide = true;
    launchWith(settings);
    // The test platform activates every window it shows; a window manager never gives the Dock the
    // keyboard by itself.
    processEvents();
    // With a window active, the bar could stay for a reason other than the three under test.
    QApplication::setActiveWindow(nullptr);
    // The pointer is far from the bar; each look at it asks whether the bar may hide.
    int moves = 0;
    // Moves the pointer to a new spot each time, (701, 600), then (702, 600), has the Dock follow
    // it, and lets the poll interval and the hide delay pass together. True means the bar has
    // gone.
    const auto runUntilHidden = [&] {
        pointer.moveTo(QPointF(700 + ++moves, 600));
        mouse.move();
        dockWindow().followPointer();
        scheduler.advance(DockWindowController::pollInterval + DockWindowController::hideDelay);
        return !dockWindow().isRevealed();
    };

    // One reason at a time, with the former one withdrawn first, so that each is shown to hold the
    // bar alone.
    previews->panelVisible = true;
    EXPECT_FALSE(runUntilHidden()) << "a preview keeps the bar";
    previews->panelVisible = false;
    popouts.panelVisible = true;
    EXPECT_FALSE(runUntilHidden()) << "a popout keeps the bar";
    popouts.panelVisible = false;
    alarms.setRinging({{QUuid::createUuid(), clock.now()}});
    EXPECT_FALSE(runUntilHidden()) << "a ringing alarm keeps the bar";
    alarms.setRinging({});
    processEvents();

    // The end of the ringing is such a look by itself.
    EXPECT_EQ(popouts.closes, 0);
    scheduler.advance(DockWindowController::hideDelay);
    // Only the hide delay has passed here, with no move of the pointer, so the end of the ringing
    // must have started it.
    EXPECT_FALSE(dockWindow().isRevealed());
    EXPECT_TRUE(runUntilHidden());
    // Still one after the further look above, which found the bar already hidden.
    EXPECT_EQ(popouts.closes, 1) << "hiding the bar closes the popout";
}

TEST_F(AppDelegateTest, ABurstOfLayoutChangesRunsEachLoopOnce)
{
    launch();
    // Drops the entries of the launch, which are the same as those the loops write.
    takeJournal();

    // All five edits fall into one turn of the event loop, and so the loops have a single run to
    // make for them.
    for (int i = 0; i < 5; ++i)
        renameActiveProfile(QStringLiteral("Dock %1").arg(i));
    processEvents();

    EXPECT_EQ(
        sortedLine(takeJournal()), "hotKeys.register(1) | nativeDock.apply(alongside) | statusItem.title=");

    // Armed again: the next change runs them again, with the state of the moment.
    model().editLayout([](DockLayout& layout) {
        // One edit with something for each loop: the mode for the system dock, the setting for the
        // title, and a second profile for the keys. The new profile becomes the active one, hence
        // the title "Work".
        layout.settings.mode = DockMode::replace;
        layout.settings.showsProfileNameInMenuBar = true;
        layout.addEmpty(QStringLiteral("Work"));
    });
    processEvents();
    EXPECT_EQ(
        sortedLine(takeJournal()), "hotKeys.register(2) | nativeDock.apply(replace) | statusItem.title=Work");

    // The runs above changed nothing themselves, so they must not have set off another round.
    processEvents();
    EXPECT_TRUE(takeJournal().isEmpty()) << "nothing without a change";
}

TEST_F(AppDelegateTest, WindowClearancePassesAfterArmingAndTwiceAfterEachChange)
{
    launch();
    takeJournal();
    const QString pass = QStringLiteral("windowGuard.fixAll");

    // The clock stops one millisecond short and then takes the last step, which pins the moment
    // from both sides.
    scheduler.advance(999ms);
    EXPECT_TRUE(takeJournal().isEmpty());
    scheduler.advance(1ms);
    EXPECT_EQ(line(takeJournal()), pass) << "1.0 s after arming";

    renameActiveProfile(QStringLiteral("Renamed"));
    // The change is noticed in this turn, from which the delays count. No scheduler time passes
    // here.
    processEvents();
    takeJournal(); // the other loops
    scheduler.advance(599ms);
    EXPECT_TRUE(takeJournal().isEmpty());
    scheduler.advance(1ms);
    EXPECT_EQ(line(takeJournal()), pass) << "0.6 s after the change";
    // The second pass is timed from the first: 0.6 s and another 1.0 s make the 1.6 s.
    scheduler.advance(999ms);
    EXPECT_TRUE(takeJournal().isEmpty());
    scheduler.advance(1ms);
    EXPECT_EQ(line(takeJournal()), pass) << "1.6 s after the change";
    // Long enough for any further pass to show, were there one.
    scheduler.advance(10s);
    EXPECT_TRUE(takeJournal().isEmpty());
}

TEST_F(AppDelegateTest, ChangesWhileAPassWaitsAreNotCountedAgain)
{
    launch();
    // Uses up the pass that follows the launch, which would otherwise be counted below.
    scheduler.advance(1s);
    takeJournal();

    renameActiveProfile(QStringLiteral("One"));
    processEvents();
    scheduler.advance(300ms);
    renameActiveProfile(QStringLiteral("Two")); // before the loop is armed again
    processEvents();
    takeJournal();

    // The clock reaches 600 ms after the first change, and the second pass is due at 1600 ms. Had
    // the change at 300 ms been counted by itself, there would be two more, at 900 and 1900 ms.
    scheduler.advance(300ms);
    EXPECT_EQ(takeJournal().count(QStringLiteral("windowGuard.fixAll")), 1);
    scheduler.advance(1s);
    EXPECT_EQ(takeJournal().count(QStringLiteral("windowGuard.fixAll")), 1);
    scheduler.advance(10s);
    EXPECT_TRUE(takeJournal().isEmpty());
}

TEST_F(AppDelegateTest, RingingAlarmRevealsAHiddenBarOnce)
{
    launch();
    // Puts the bar away by hand. The count is cleared only afterwards, as this relayout would add
    // to it.
    dockWindow().setRevealed(false);
    dockWindow().relayout(false);
    guard->scheduledFixes = 0;

    alarms.setRinging({{QUuid::createUuid(), clock.now()}});
    processEvents();

    EXPECT_TRUE(dockWindow().isRevealed());
    EXPECT_TRUE(dockWindow().panel().isAnimating()) << "revealed with animation";
    EXPECT_EQ(guard->scheduledFixes, 1) << "one relayout";

    // Another alarm while the bar is out changes nothing.
    alarms.setRinging({{QUuid::createUuid(), clock.now()}, {QUuid::createUuid(), clock.now()}});
    processEvents();
    // The count shows that the second alarm, which comes while the bar is already revealed, causes
    // no further relayout.
    EXPECT_EQ(guard->scheduledFixes, 1);
}

TEST_F(AppDelegateTest, TheLaunchStartsTheAlarmClockOnTheModel)
{
    // The setting holds local wall-clock time without seconds, so they are cut off. From 10:00:30
    // the due time 10:01:30 becomes "10:01", still ahead of now and within the 60 s that pass
    // below.
    const QDateTime due = clock.now().addSecs(60);
    const DockItem alarm = widgetItem(WidgetKind::alarm,
        {{AlarmSchedule::timeKey,
             due.toTimeZone(QTimeZone::systemTimeZone()).toString(QStringLiteral("HH:mm"))},
            {AlarmSchedule::enabledKey, QStringLiteral("1")}});
    // Stored in the file and not set on the clock, so it can ring only if the launch gave the
    // clock the model.
    writeLayout(DockLayout(DockSettings(), {alarm}));
    launch();
    // Hidden first, so that finding the bar revealed at the end is the alarm's doing.
    dockWindow().setRevealed(false);
    dockWindow().relayout(false);

    scheduler.advance(60s);
    processEvents();
    EXPECT_TRUE(alarms.isRinging(alarm.id));
    EXPECT_TRUE(dockWindow().isRevealed());
    EXPECT_EQ(sounds.plays(QStringLiteral("Sosumi")), 1);
}

TEST_F(AppDelegateTest, RingingAlarmLeavesAShownBarAlone)
{
    launch();
    // Cleared after the launch, so that only what the alarm sets off is counted.
    guard->scheduledFixes = 0;

    alarms.setRinging({{QUuid::createUuid(), clock.now()}});
    processEvents();

    EXPECT_TRUE(dockWindow().isRevealed());
    EXPECT_FALSE(dockWindow().panel().isAnimating());
    EXPECT_EQ(guard->scheduledFixes, 0);
}

TEST_F(AppDelegateTest, HotKeySwitchesToTheDockOfItsNumber)
{
    launchWith(DockSettings(), {QStringLiteral("Home"), QStringLiteral("Work")});
    const auto onPress = hotKeys.onPress();
    ASSERT_TRUE(onPress);

    onPress(2);
    EXPECT_EQ(model().layout().activeProfile().name, QStringLiteral("Work"));
    // A number beyond the last Dock changes nothing: the second stays active, with no wrapping
    // round to the first.
    onPress(3); // no third Dock
    EXPECT_EQ(model().layout().activeProfile().name, QStringLiteral("Work"));
    onPress(1);
    EXPECT_EQ(model().layout().activeProfile().name, QStringLiteral("Home"));
}

TEST_F(AppDelegateTest, TerminationWritesTheLayoutBeforeRestoringTheSystemDock)
{
    launch();
    // Neither the event loop nor the scheduler runs between this change and the termination, so
    // the termination itself has to write it.
    renameActiveProfile(QStringLiteral("Unsaved"));
    // Reads the file at the moment of restoring. The new name in the entry proves that the layout
    // was already written by then.
    nativeDock.onRestore = [this] {
        journal << QStringLiteral("nativeDock.restore with ") + storedLayout().activeProfile().name;
    };
    takeJournal();

    delegate->applicationWillTerminate();

    EXPECT_EQ(line(takeJournal()), "nativeDock.restore with Unsaved");
    // The hook is still in place, so a second restore would leave an entry.
    delegate->applicationWillTerminate();
    EXPECT_TRUE(takeJournal().isEmpty()) << "once only";
}

TEST_F(AppDelegateTest, TerminationBeforeLaunchOnlyRestoresTheSystemDock)
{
    delegate = std::make_unique<AppDelegate>(parts());
    // Without a launch there is no layout to save, yet the system dock is given back all the same.
    delegate->applicationWillTerminate();
    EXPECT_EQ(line(takeJournal()), "nativeDock.restore");
    EXPECT_FALSE(fileWritten());
}

// ---- The status menu and the settings window ----------------------------------------------------

TEST_F(AppDelegateTest, TheTooltipFollowsTheActiveDocksNameWhileTheSettingAsksForIt)
{
    DockSettings settings;
    settings.showsProfileNameInMenuBar = true;
    launchWith(settings, {QStringLiteral("Home"), QStringLiteral("Work")});
    EXPECT_EQ(statusItem.toolTip(), QStringLiteral("Home"));

    // Qt's menus take an ampersand for a shortcut mark; the tooltip has to show it as typed.
    renameActiveProfile(QStringLiteral("Home & Garden"));
    processEvents();
    EXPECT_EQ(statusItem.toolTip(), QStringLiteral("Home & Garden"));

    model().switchProfile(model().layout().profiles().at(1).id);
    processEvents();
    EXPECT_EQ(statusItem.toolTip(), QStringLiteral("Work"));

    model().editLayout([](DockLayout& layout) { layout.settings.showsProfileNameInMenuBar = false; });
    processEvents();
    // With the setting off the tooltip falls back to the program's name and does not keep the last
    // Dock's.
    EXPECT_EQ(statusItem.toolTip(), QStringLiteral("pelvane"));
}

TEST_F(AppDelegateTest, SettingsOpenOnceInTheForegroundAndLeaveItOnClosing)
{
    launch();
    delegate->openSettings(std::nullopt);
    // The second call changes the tab of the open window. The depth of 1 below shows that it does
    // not enter the foreground again, for one closing could not undo two entries.
    delegate->openSettings(QStringLiteral("Widgets"));
    SettingsWindow* window = delegate->settingsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->currentTab(), QStringLiteral("Widgets"));
    EXPECT_EQ(foreground.depth(), 1);

    window->close();
    EXPECT_EQ(foreground.depth(), 0);
    EXPECT_EQ(policy.policy, ActivationPolicy::Policy::accessory);

    delegate->openSettings(std::nullopt);
    // Closing hides the window without destroying it, so the same pointer is shown again and is
    // counted anew.
    EXPECT_EQ(delegate->settingsWindow(), window) << "the window is kept for the run";
    EXPECT_EQ(foreground.depth(), 1);
    window->close();
}

TEST_F(AppDelegateTest, TabsAreFoundByTheirEnglishNamesInAnyLanguage)
{
    // In place before the launch, so the windows take their texts through it. It puts each in
    // brackets.
    MarkingTranslator translated;
    launch();
    delegate->openSettings(std::nullopt);
    SettingsWindow* window = delegate->settingsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->tabBar()->tabText(3), QStringLiteral("[Widgets]"));

    // The rows build on each other, as a name that is not found leaves the tab of the row before.
    // "[Docks]", the translated name, stays on Help and does not open Docks; the empty name stays
    // on General.
    const struct {
        const char* requested;
        const char* shown;
    } cases[] = {{"Widgets", "Widgets"}, {"Help", "Help"}, {"[Docks]", "Help"}, {"help", "Help"},
        {"General", "General"}, {"", "General"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        delegate->openSettings(QString::fromUtf8(c.requested));
        EXPECT_EQ(window->currentTab(), QString::fromUtf8(c.shown));
    }
    window->close();
}

// What the program shows in its own windows and menus is translatable, and has its German: every tab
// of the settings, the About window, the welcome window, the status menu and the Dock's menu. Names
// stay as they are.
TEST_F(AppDelegateTest, EveryTextOfTheWindowsAndMenusIsTranslatedIntoGerman)
{
    // Each marking gets a launch of its own, with its translator kept alive for the whole pass.
    for (const Marking marking : markings) {
        SCOPED_TRACE(markingName(marking));
        const auto translator = markingTranslator(marking);
        expectEveryTextMarked();
    }
}

// Walks one window or menu after another and gathers what it finds, so that the single expectation
// at the end can name every unmarked text at once.
void AppDelegateTest::expectEveryTextMarked()
{
    launch();
    // The first Dock's name is fixed, the credits name the build's hosts, the gallery's stocks card
    // watches the default symbols and its weather card shows the default place.
    UnmarkedTexts texts(
        QStringList {QStringLiteral("Default"), QStringLiteral("example.org"), QStringLiteral("example.net"),
            QStringLiteral("pelvane://profile/"), QStringLiteral("xdg-open")}
        + Stocks::defaultSymbols() + QStringList {WeatherLocation::kassel().place});
    delegate->openSettings(std::nullopt);
    SettingsWindow* window = delegate->settingsWindow();
    ASSERT_NE(window, nullptr);
    for (int tab = 0; tab < window->tabBar()->count(); ++tab) {
        // Each tab is brought to the front before the walk, so every page has had its turn.
        window->tabBar()->setCurrentIndex(tab);
        texts.walk(*window);
    }
    window->close();
    delegate->openAbout();
    ASSERT_NE(delegate->aboutWindow(), nullptr);
    texts.walk(*delegate->aboutWindow());
    delegate->aboutWindow()->close();
    // The qualified call goes past the recording override, which would show no window.
    welcome.WelcomeWindow::show();
    ASSERT_NE(welcome.window(), nullptr);
    texts.walk(*welcome.window());
    welcome.window()->close();
    // Sent by hand, as Qt does before a menu pops up, so the status item can bring its entries up
    // to date without the menu being shown.
    Q_EMIT statusItem.menu().aboutToShow();
    texts.walk(statusItem.menu());
    // The menu is a temporary that lives until the end of this statement, long enough for the
    // walk.
    texts.walk(*DockMenu {model()}.make());
    EXPECT_TRUE(texts.found().isEmpty()) << texts.found().join(u'\n').toStdString();
    // Ends the launch while its translator still exists, leaving the next marking to start afresh.
    delegate.reset();
}

// A German run shows the settings, the About window and the menus in German, read from the catalogue
// built beside the program (pictures of them with PELVANE_SNAPSHOT_DIR).
TEST_F(AppDelegateTest, AGermanRunShowsTheWindowsAndMenusInGerman)
{
    QTranslator german;
    ASSERT_TRUE(loadGermanCatalogue(german));
    // Before the launch, so that texts fetched while the windows and menus are made are already
    // German.
    QCoreApplication::installTranslator(&german);
    const ScopedLocale locale("de_DE");
    launch();
    delegate->openSettings(std::nullopt);
    SettingsWindow* window = delegate->settingsWindow();
    ASSERT_NE(window, nullptr);
    QStringList tabs;
    for (int tab = 0; tab < window->tabBar()->count(); ++tab) {
        // Gathered in order and compared as one list below, which checks the names, their order
        // and their number together.
        tabs << window->tabBar()->tabText(tab);
        window->tabBar()->setCurrentIndex(tab);
        saveSnapshot(renderWidget(*window, Qt::white), QStringLiteral("tab-%1").arg(tab));
    }
    EXPECT_EQ(
        tabs, (QStringList {"Allgemein", "Erscheinungsbild", "Docks", "Widgets", "Sicherung", "Hilfe"}));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("pelvane-Einstellungen"));
    window->close();
    delegate->openAbout();
    ASSERT_NE(delegate->aboutWindow(), nullptr);
    saveSnapshot(renderWidget(*delegate->aboutWindow(), Qt::white), QStringLiteral("about"));
    delegate->aboutWindow()->close();
    Q_EMIT statusItem.menu().aboutToShow();
    EXPECT_TRUE(menuEntries(statusItem.menu()).contains(QStringLiteral("pelvane beenden")));
    saveSnapshot(renderWidget(statusItem.menu(), Qt::white), QStringLiteral("status-menu"));
    // Kept in a variable because both the check and the picture need the same menu.
    const auto dockMenu = DockMenu {model()}.make();
    EXPECT_TRUE(menuEntries(*dockMenu).contains(QStringLiteral("Widget-Galerie …")));
    saveSnapshot(renderWidget(*dockMenu, Qt::white), QStringLiteral("dock-menu"));
    welcome.WelcomeWindow::show();
    ASSERT_NE(welcome.window(), nullptr);
    EXPECT_EQ(welcome.window()->windowTitle(), QStringLiteral("Willkommen bei pelvane"));
    saveSnapshot(renderWidget(*welcome.window(), Qt::white), QStringLiteral("welcome"));
    welcome.window()->close();
    QCoreApplication::removeTranslator(&german);
}

TEST_F(AppDelegateTest, WithoutAModelNoSettingsWindowOpens)
{
    // Made but not launched, so there is no model for the window to work on. The request names a
    // real tab, and the foreground must stay untouched as well.
    delegate = std::make_unique<AppDelegate>(parts());
    delegate->openSettings(QStringLiteral("General"));
    EXPECT_EQ(delegate->settingsWindow(), nullptr);
    EXPECT_EQ(foreground.depth(), 0);
}

TEST_F(AppDelegateTest, TheDockMenuAndTheStatusMenuOpenTheirWindows)
{
    launch();
    // Triggers the entry with exactly this text, as a click would. A missing one is recorded as a
    // failure without stopping the test.
    const auto choose = [](QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions()) {
            if (action->text() == text) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no entry " << text.toStdString();
    };
    const auto dockMenu = DockMenu {model()}.make();
    Q_EMIT statusItem.menu().aboutToShow();

    // The order of the rows matters, as they share one window: "Settings…" expects Widgets only
    // because the gallery's entry was chosen just before it.
    const struct {
        QMenu* menu;
        const char* entry;
        const char* tab;
    } cases[] = {
        // The first opening shows the first tab; without a tab a later one keeps the tab shown.
        {dockMenu.get(), "Dock Settings…", "General"},
        {dockMenu.get(), "Widget Gallery…", "Widgets"},
        {&statusItem.menu(), "Settings…", "Widgets"},
        {&statusItem.menu(), "pelvane Help", "Help"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        choose(*c.menu, QString::fromUtf8(c.entry));
        ASSERT_NE(delegate->settingsWindow(), nullptr);
        EXPECT_EQ(delegate->settingsWindow()->currentTab(), QString::fromUtf8(c.tab));
    }
    // Four openings of the one window count once.
    EXPECT_EQ(foreground.depth(), 1);
    delegate->settingsWindow()->close();

    choose(statusItem.menu(), QStringLiteral("About pelvane"));
    ASSERT_NE(delegate->aboutWindow(), nullptr);
    EXPECT_TRUE(delegate->aboutWindow()->isVisible());
    EXPECT_EQ(foreground.depth(), 0) << "the About window does not count";
    delegate->aboutWindow()->close();
}
