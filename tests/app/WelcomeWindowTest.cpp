/*
 * Drives the welcome window through its public controls, with fakes in place of the user defaults,
 * the login item and the window frames. The tests follow it from showing through clicks and keys
 * to closing, and check what each step leaves behind: the "seen" mark, the foreground depth, the
 * login calls and the state of the permission row. A model has to be set before the window can be
 * shown, and the same window then serves later showings. State set on a fake therefore carries
 * over within a test unless the test resets it.
 */
#include "app/WelcomeWindow.h"

#include "app/AppDelegate.h"
#include "app/GeneralSettings.h"
#include "app/SettingsPage.h"
#include "app/SettingsTabFixture.h"
#include "app/welcome/PermissionRow.h"
#include "app/welcome/WelcomeView.h"
#include "support/FakeUserDefaults.h"
#include "widgets/kit/SpringValue.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

// The base fixture supplies the foreground, fakes, scheduler and dialogs. Members are destroyed in
// reverse order, so the window goes before the defaults and the model it was given; keep it
// declared last.
class WelcomeWindowTest : public SettingsTabTest {
protected:
    FakeUserDefaults defaults;
    std::unique_ptr<DockModel> model = modelWith({});
    WelcomeWindow welcome {{foreground, defaults, fakes.loginItem, fakes.windowFrames, fakes.windowCapture}};

    // Dereferences without a check, so call it only after a model was set and the window shown.
    WelcomeView& view() { return *welcome.view(); }
    bool shown() const { return welcome.window() && welcome.window()->isVisible(); }
    // An empty result means that the key was not written, which differs from a stored false.
    std::optional<QVariant> seen() const { return defaults.value(AppDelegate::hasSeenWelcomeKey); }
};

// One run through the window's life: each step acts, then the window, the defaults and the foreground
// count are as the step says. The window is made once and kept with its state.
TEST_F(WelcomeWindowTest, ShowingCountsEachVisiblePeriodOnceAndKeepsTheWindow)
{
    QWidget* first = nullptr;
    const struct {
        const char* step;
        std::function<void()> act;
        // Whether the window exists after the step, even if hidden: closing it keeps this true.
        bool window;
        bool visible;
        bool marksSeen; // writes "hasSeenWelcome" = true
        // Expected foreground depth after the step. It follows visible periods, not calls: showing
        // twice in a row still gives 1, and closing an already closed window leaves 0.
        qint64 depth;
    } steps[] = {
        {"show without a model", [&] { welcome.show(); }, false, false, false, 0},
        {"first show",
            [&] {
                welcome.setModel(model.get());
                welcome.show();
            },
            true, true, true, 1},
        {"show while visible", [&] { welcome.show(); }, true, true, true, 1},
        {"close button", [&] { welcome.window()->close(); }, true, false, false, 0},
        {"close again", [&] { welcome.window()->close(); }, true, false, false, 0},
        {"show after closing", [&] { welcome.show(); }, true, true, true, 1},
        {"Get Started", [&] { view().getStartedButton()->click(); }, true, false, false, 0},
        {"show, then hidden by code",
            [&] {
                welcome.show();
                welcome.window()->hide();
            },
            true, false, true, 0},
        {"show twice",
            [&] {
                welcome.show();
                welcome.show();
            },
            true, true, true, 1},
        {"Return", [&] { QTest::keyClick(welcome.view(), Qt::Key_Return); }, true, false, false, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        // Emptying the store first makes the check below tell what this step alone wrote. The
        // "close button" step expects no mark although the showing before it wrote one.
        defaults.values.clear();
        // Each step starts from the state the one before it left, so the rows can't be reordered
        // or run alone.
        s.act();
        // Stops the whole run on a mismatch, because later steps call through the window pointer.
        ASSERT_EQ(welcome.window() != nullptr, s.window);
        EXPECT_EQ(shown(), s.visible);
        EXPECT_EQ(seen(), s.marksSeen ? std::optional<QVariant>(true) : std::nullopt);
        EXPECT_EQ(foreground.depth(), s.depth);
        if (s.window) {
            // Remembers the first window that appears; every later step must report the same
            // pointer.
            if (!first)
                first = welcome.window();
            EXPECT_EQ(welcome.window(), first) << "never built again";
        }
    }
}

TEST_F(WelcomeWindowTest, WindowIsTitled500WideFixedAndKeepsItsStateBetweenShowings)
{
    welcome.setModel(model.get());
    welcome.show();
    QWidget* window = welcome.window();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Welcome to pelvane"));
    EXPECT_EQ(window->width(), WelcomeView::viewWidth);
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "not resizable";
    EXPECT_GE(window->height(), view().sizeHint().height());
    EXPECT_TRUE(view().getStartedButton()->isDefault());
    // The height a wrapped label needs depends on its width, so a fixed window could cut off its
    // text. Hidden labels are passed over because their size doesn't matter to the user.
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->isVisibleTo(window) && label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                << "cut: " << label->text().toStdString();
        }
    }

    // The switch is turned on once, then the window is closed and shown again. The single
    // "register" in the list proves that the second showing kept the state without registering
    // again.
    view().loginSwitch()->click();
    ASSERT_TRUE(view().opensAtLogin());
    window->close();
    welcome.show();
    EXPECT_TRUE(view().opensAtLogin());
    EXPECT_EQ(fakes.loginItem.calls, QStringList {QStringLiteral("register")})
        << "a new showing asks nothing";
}

// Return presses "Get Started" wherever the keyboard is in the window.
TEST_F(WelcomeWindowTest, ReturnClosesTheWindowFromAnyControl)
{
    welcome.setModel(model.get());
    // The table is built before the first showing, so each target is a function that is called
    // only once the view is there.
    const struct {
        const char* where;
        std::function<QWidget*()> target;
        // Qt::Key_Return is the main key and Qt::Key_Enter the one on the keypad; both have to
        // work.
        Qt::Key key;
    } cases[] = {
        {"the button", [&] { return static_cast<QWidget*>(view().getStartedButton()); }, Qt::Key_Return},
        {"the login switch", [&] { return static_cast<QWidget*>(view().loginSwitch()); }, Qt::Key_Enter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // The row before ended with the window closed, so this showing begins a new period and the
        // depth must return to 0 again.
        welcome.show();
        ASSERT_TRUE(shown());
        QTest::keyClick(c.target(), c.key);
        EXPECT_FALSE(shown());
        EXPECT_EQ(foreground.depth(), 0);
    }
    EXPECT_EQ(model->layout().settings.mode, DockMode::alongside) << "Return chose no mode";
}

TEST_F(WelcomeWindowTest, WindowManagerRowFollowsTheTrustWithoutAnyTimer)
{
    // Assigning the field changes the trust without telling anyone, whereas setTrusted also lets a
    // visible window follow. The test uses both to tell a notified update from a fresh look.
    fakes.windowFrames.trusted = false;
    welcome.setModel(model.get());
    welcome.show();
    PermissionRow* row = view().accessibilityRow();
    // The button and the granted state exclude each other: a granted row hides the button and
    // shows the checkmark.
    const auto rowShows = [&](bool granted) {
        EXPECT_EQ(row->isGranted(), granted);
        EXPECT_EQ(row->allowButton()->isVisibleTo(welcome.window()), !granted);
        if (granted) {
            EXPECT_TRUE(row->checkmark()->isVisibleTo(welcome.window()));
        }
    };
    rowShows(false);
    EXPECT_EQ(row->allowButton()->text(), QStringLiteral("Check Again"));
    EXPECT_EQ(view().findChildren<PermissionRow*>().size(), 1) << "nothing else is asked on Linux";

    // Covers both directions, and a second grant after the trust was withdrawn.
    const bool trust[] = {true, false, true};
    for (const bool trusted : trust) {
        SCOPED_TRACE(trusted);
        fakes.windowFrames.setTrusted(trusted);
        rowShows(trusted);
        EXPECT_TRUE(view().hasAccessibility() == trusted);
    }
    // The row followed three changes with nothing waiting in the scheduler, so the updates came
    // from the notice and not from a repeated look.
    EXPECT_EQ(scheduler.pendingCount(), 0) << "nothing polls";

    // "Check Again" asks nothing of anyone: it looks again, and only that.
    fakes.windowFrames.setTrusted(false);
    // The row still shows the old state after this silent change, so the click below is what makes
    // it read the trust again.
    fakes.windowFrames.trusted = true;
    rowShows(false);
    row->allowButton()->click();
    rowShows(true);
    EXPECT_TRUE(fakes.loginItem.calls.isEmpty());
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    EXPECT_EQ(scheduler.pendingCount(), 0);

    // A change while the window was closed shows at the next showing.
    welcome.window()->close();
    // Changed silently while closed, so only the next showing can pick it up: show has to read the
    // trust anew although the window is reused.
    fakes.windowFrames.trusted = false;
    welcome.show();
    rowShows(false);
}

// On Linux there is no system Dock: no mode cards, one sentence why, and the stored mode untouched.
TEST_F(WelcomeWindowTest, NoModeChoiceAndTheDocksMenuIsNamedBeforeGetStarted)
{
    welcome.setModel(model.get());
    welcome.show();
    QStringList texts;
    // Only labels the user would see are collected, so a text that exists but is hidden doesn't
    // satisfy the checks below.
    for (const QLabel* label : welcome.window()->findChildren<QLabel*>()) {
        if (label->isVisibleTo(welcome.window()))
            texts << label->text();
    }
    const QString all = texts.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("Linux has no system Dock to replace"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Right-click the Dock"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("tray item"))) << all.toStdString();
    // This search counts hidden buttons too, so even a mode card that was built but not shown
    // would break the count.
    EXPECT_EQ(welcome.window()->findChildren<QAbstractButton*>().size(), 3)
        << "Check Again, the login switch and Get Started";
    view().getStartedButton()->click();
    EXPECT_EQ(model->layout().settings.mode, DockMode::alongside);
}

TEST_F(WelcomeWindowTest, LoginSwitchShowsTheRealStateAndSaysNothingOnFailure)
{
    const struct {
        const char* name;
        bool enabled;
        bool fails;
        // The one call the click must make. It is recorded even when it fails.
        const char* call;
        // The state after the click: the opposite of enabled on success, unchanged on failure.
        // "unregister fails" starts on and stays on.
        bool after;
    } cases[] = {
        {"register", false, false, "register", true},
        {"unregister", true, false, "unregister", false},
        {"register fails", false, true, "register", false},
        {"unregister fails", true, true, "unregister", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.loginItem.enabled = c.enabled;
        fakes.loginItem.failure
            = c.fails ? std::optional<Error>(Error {QStringLiteral("needs approval")}) : std::nullopt;
        fakes.loginItem.calls.clear();
        // A new window per row reads the login state that was just set on the fake, so no row
        // inherits the switch position of another.
        WelcomeWindow window {
            {foreground, defaults, fakes.loginItem, fakes.windowFrames, fakes.windowCapture}};
        window.setModel(model.get());
        window.show();
        // This local hides the fixture's shown() for the rest of the loop body.
        WelcomeView& shown = *window.view();
        EXPECT_EQ(shown.opensAtLogin(), c.enabled);

        shown.loginSwitch()->click();
        EXPECT_EQ(fakes.loginItem.calls, QStringList {QString::fromLatin1(c.call)});
        EXPECT_EQ(shown.opensAtLogin(), c.after);
        // Compares where the switch's motion is heading, so the check needn't wait for it to
        // arrive. After a failed "register" the target must be 0 again.
        EXPECT_EQ(shown.loginSwitch()->motion().target(), c.after ? 1 : 0) << "the switch shows it";
        EXPECT_TRUE(dialogs.alerts.isEmpty());
        for (const QLabel* label : window.window()->findChildren<QLabel*>())
            EXPECT_FALSE(label->text().contains(QStringLiteral("needs approval")));
    }
}

} // namespace
