/*
 * Tests the focus timer's popout, customize page, menu and dock tile against one item in a dock
 * model. The views and the tests reach the same timer through the item's id, so a click in one
 * view shows in the others and in the stored settings, and a test can also drive the timer
 * directly. Time moves when a test advances the scheduler. Lengths and session counts equal to
 * their defaults are expected to vanish from the settings, so several tests check that a key is
 * absent.
 */
#include "widgets/time/FocusTimerCustomize.h"
#include "widgets/time/FocusTimerMenu.h"
#include "widgets/time/FocusTimerPopout.h"
#include "widgets/time/FocusTimerWidget.h"

#include "model/DockModelFixture.h"
#include "support/Snapshot.h"
#include "widgets/kit/CustomizePicker.h"
#include "widgets/kit/CustomizeToggle.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/GlyphRing.h"
#include "widgets/kit/MeterBar.h"
#include "widgets/kit/PopoutPushButton.h"
#include "widgets/kit/PopoutSegments.h"
#include "widgets/kit/PopoutStepper.h"
#include "widgets/kit/PopoutSwitch.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/WindowConcealment.h"
#include "widgets/time/FocusTimer.h"

#include <QMenu>
#include <QTest>

using namespace pelvane;
using namespace pelvane::testing;
using namespace std::chrono_literals;

namespace {

// Which focus-length segment is selected; none when none is.
std::optional<qsizetype> selectedSegment(const PopoutSegmentsBase& segments)
{
    // Returns the first selected segment's index, counted from zero in display order.
    const auto all = segments.segments();
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i]->isSelected())
            return i;
    }
    return std::nullopt;
}

// Finds an entry by its displayed text, or returns nullptr when no entry has it.
QAction* action(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

// A focus-timer item in a model on the manual clock, with its views made from its live context.
class FocusTimerViewsTest : public DockModelTest {
protected:
    std::unique_ptr<DockModel> model;
    DockItem item;

    // Keeps the clock off the second boundary, so a tick aligned to the wall clock would come at a
    // different moment from one counted from the timer's start.
    FocusTimerViewsTest() { clock.setNow(clock.now().addMSecs(300)); } // not on a whole second

    // Can be called again within a test; the old model is then replaced, so views built on it
    // should be gone by that point.
    void makeItem(QMap<QString, QString> settings = {})
    {
        item = widgetItem(WidgetKind::focusTimer, std::move(settings));
        model = makeModel({item});
    }
    WidgetContext context() const { return WidgetContext::make(*model->layout().findItem(item.id), *model); }
    // The timer is shared per item, so starting or pausing it here is seen by every view built
    // from context().
    std::shared_ptr<FocusTimer> timer() const { return FocusTimer::of(*model, item.id); }
    QMap<QString, QString> settings() const { return model->layout().findItem(item.id)->settings; }

    // Runs whole phases of one minute each.
    void runPhases(int count)
    {
        // Counts phases correctly when each one that is run lasts a minute, so callers first set
        // the lengths they will pass through to 1. The last phase reached is left waiting, not
        // started.
        for (int i = 0; i < count; ++i) {
            timer()->start();
            scheduler.advance(1min);
        }
    }
};

TEST_F(FocusTimerViewsTest, ThePopoutShowsThePhaseAndDrivesTheTimer)
{
    makeItem();
    FocusTimerPopout popout(context());
    EXPECT_EQ(popout.readout()->text(), QStringLiteral("25:00"));
    EXPECT_EQ(popout.statusLabel()->text(), QStringLiteral("Focus · Session 1 of 4"));
    // The bar fills with the time that has passed, so a fresh phase stands at 0.
    EXPECT_EQ(popout.bar()->fraction(), 0);
    EXPECT_EQ(popout.startButton()->text(), QStringLiteral("Start"));
    EXPECT_EQ(popout.resetButton()->text(), QStringLiteral("Reset"));
    EXPECT_EQ(selectedSegment(*popout.focusLengths()), 1); // 25 of 15, 25, 45, 60

    // The 45-minute segment on an untouched phase shows at once and is stored.
    popout.focusLengths()->segments()[2]->click();
    EXPECT_EQ(settings().value(PomodoroConfig::focusKey), QStringLiteral("45"));
    EXPECT_EQ(popout.readout()->text(), QStringLiteral("45:00"));
    EXPECT_EQ(selectedSegment(*popout.focusLengths()), 2);

    popout.resize(popout.sizeHint());
    popout.show();
    popout.startButton()->click();
    EXPECT_TRUE(timer()->isRunning());
    EXPECT_EQ(popout.startButton()->text(), QStringLiteral("Pause"));
    scheduler.advance(1s);
    EXPECT_EQ(popout.readout()->text(), QStringLiteral("44:59"));
    // One second out of 2700.
    EXPECT_NEAR(popout.bar()->fraction(), 1.0 / (45 * 60), 1e-9);
    scheduler.advance(9min - 1s);
    EXPECT_EQ(popout.readout()->text(), QStringLiteral("36:00"));
    // Jumps the bar's animation to its end, so the snapshot does not depend on how far it had
    // moved.
    popout.bar()->motion().finish();
    saveSnapshot(renderWidget(popout, QColor(236, 236, 240)));

    popout.startButton()->click();
    EXPECT_FALSE(timer()->isRunning());
    EXPECT_EQ(popout.startButton()->text(), QStringLiteral("Start"));
    popout.resetButton()->click();
    // The refill uses the stored 45 minutes, not the default 25.
    EXPECT_EQ(popout.readout()->text(), QStringLiteral("45:00"));
    EXPECT_EQ(popout.bar()->fraction(), 0);
}

TEST_F(FocusTimerViewsTest, ABreakTintsTheBarGreenAndNamesItself)
{
    makeItem({{PomodoroConfig::focusKey, "1"}});
    FocusTimerPopout popout(context());
    // Runs out the one-minute focus, which leaves the default short break waiting.
    runPhases(1);
    EXPECT_EQ(popout.statusLabel()->text(), QStringLiteral("Short Break · Session 1 of 4"));
    EXPECT_EQ(popout.bar()->tint(), FocusTimerWidget::tint(PomodoroPhase::shortBreak));
    // Without this the check above would also pass if both phases shared one tint.
    EXPECT_NE(popout.bar()->tint(), FocusTimerWidget::tint(PomodoroPhase::focus));
}

TEST_F(FocusTimerViewsTest, LoweringTheSessionsBelowTheCurrentOneShowsTheNewCountForBoth)
{
    makeItem({{PomodoroConfig::focusKey, "1"}, {PomodoroConfig::shortBreakKey, "1"},
        {PomodoroConfig::sessionsKey, "5"}});
    FocusTimerPopout popout(context());
    FocusTimerCustomize page(context());
    // Six phases are three pairs of focus and break, which leaves the focus of session 4 waiting.
    runPhases(6);
    ASSERT_EQ(popout.statusLabel()->text(), QStringLiteral("Focus · Session 4 of 5"));

    // Going from 5 to 4 still has room for session 4. The second click, to 3, pulls the current
    // session down as well.
    page.sessions()->minusButton()->click();
    page.sessions()->minusButton()->click();
    EXPECT_EQ(page.sessions()->valueText(), QStringLiteral("3"));
    EXPECT_EQ(settings().value(PomodoroConfig::sessionsKey), QStringLiteral("3"));
    EXPECT_EQ(popout.statusLabel()->text(), QStringLiteral("Focus · Session 3 of 3"));
}

TEST_F(FocusTimerViewsTest, TheSessionsStepperStaysInItsRangeAndStoresOnlyAChange)
{
    const struct {
        const char* stored;
        bool minus;
        bool plus;
    } cases[] = {{"1", false, true}, {"4", true, true}, {"8", true, false}, {"12", true, false}};
    // The range is 1 to 8, and a button is disabled at its own end. A stored 12 behaves like 8, so
    // it can be lowered but not raised.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        makeItem({{PomodoroConfig::sessionsKey, c.stored}});
        // Lives for one round, so it is destroyed before the next makeItem replaces the model.
        FocusTimerCustomize page(context());
        EXPECT_EQ(page.sessions()->minusButton()->isEnabled(), c.minus);
        EXPECT_EQ(page.sessions()->plusButton()->isEnabled(), c.plus);
    }

    makeItem();
    FocusTimerCustomize page(context());
    EXPECT_EQ(page.sessions()->valueText(), QStringLiteral("4"));
    page.sessions()->plusButton()->click();
    EXPECT_EQ(settings().value(PomodoroConfig::sessionsKey), QStringLiteral("5"));
    EXPECT_EQ(timer()->config().sessions, 5);
    page.sessions()->minusButton()->click();
    // Back at the default of 4, the key is removed, not written as "4".
    EXPECT_FALSE(settings().contains(PomodoroConfig::sessionsKey));
    EXPECT_EQ(page.sessions()->valueText(), QStringLiteral("4"));
}

TEST_F(FocusTimerViewsTest, ThePageShowsTheSettingsAndWritesTheSoundAsOffOrNothing)
{
    makeItem({{PomodoroConfig::focusKey, "30"}, {PomodoroConfig::longBreakKey, "20"}});
    FocusTimerCustomize page(context());
    FocusTimerPopout popout(context());
    // 30 is not offered: nothing is selected, and the timer still runs 30 minutes.
    EXPECT_EQ(page.focusPicker()->shownTitle(), QString());
    EXPECT_EQ(selectedSegment(*popout.focusLengths()), std::nullopt);
    EXPECT_EQ(popout.readout()->text(), QStringLiteral("30:00"));
    // No short break is stored, so this is the default.
    EXPECT_EQ(page.shortBreakPicker()->shownTitle(), QStringLiteral("5 min"));
    EXPECT_EQ(page.longBreakPicker()->shownTitle(), QStringLiteral("20 min"));
    EXPECT_EQ(page.longBreakPicker()->titles(),
        (QStringList {QStringLiteral("10 min"), QStringLiteral("15 min"), QStringLiteral("20 min"),
            QStringLiteral("30 min")}));

    // The sound is on by default, so the first click stores "off" and the second removes the key
    // again.
    page.soundToggle()->toggle()->click();
    EXPECT_EQ(settings().value(PomodoroConfig::soundKey), QStringLiteral("off"));
    EXPECT_FALSE(timer()->config().playsSound);
    page.soundToggle()->toggle()->click();
    EXPECT_FALSE(settings().contains(PomodoroConfig::soundKey));
    EXPECT_TRUE(timer()->config().playsSound);
}

TEST_F(FocusTimerViewsTest, TheMenuOffersLengthsABreakOutsideBreaksAndReset)
{
    makeItem({{PomodoroConfig::focusKey, "1"}});
    // Builds a new menu on each call, so its checks and enabled states match the settings and the
    // timer at that moment. The caller owns it.
    const auto entries = [&] {
        auto menu = std::make_unique<QMenu>();
        FocusTimerMenu {context()}.addTo(*menu);
        return menu;
    };
    auto menu = entries();
    QStringList texts;
    for (QAction* entry : menu->actions())
        texts << entry->text();
    EXPECT_EQ(texts, (QStringList {"Focus Length", "Take a Break", "Reset", ""}));
    QMenu* lengths = menu->actions().first()->menu();
    ASSERT_NE(lengths, nullptr);
    QStringList lengthTexts;
    for (QAction* entry : lengths->actions()) {
        lengthTexts << entry->text();
        EXPECT_FALSE(entry->isChecked()) << "1 minute is not offered";
    }
    EXPECT_EQ(lengthTexts, (QStringList {"15 min", "25 min", "45 min", "60 min"}));

    action(*lengths, "45 min")->trigger();
    EXPECT_EQ(settings().value(PomodoroConfig::focusKey), QStringLiteral("45"));
    // The menu returned by entries() is a temporary that lives until the end of the full
    // statement, long enough for the action to be found and used.
    EXPECT_TRUE(action(*entries()->actions().first()->menu(), "45 min")->isChecked());
    action(*entries()->actions().first()->menu(), "25 min")->trigger();
    // 25 minutes is the default length, so choosing it clears the key.
    EXPECT_FALSE(settings().contains(PomodoroConfig::focusKey));

    action(*entries(), "Take a Break")->trigger();
    // Selecting the break moves the cycle without starting the timer, and the session number stays
    // at 1.
    EXPECT_EQ(timer()->cycle(), (PomodoroCycle {PomodoroPhase::shortBreak, 1}));
    EXPECT_FALSE(action(*entries(), "Take a Break")->isEnabled());

    timer()->start();
    scheduler.advance(10s);
    action(*entries(), "Reset")->trigger();
    // Reset on a running phase stops it and refills it. The cycle stays in the break, hence five
    // minutes instead of a full focus.
    EXPECT_FALSE(timer()->isRunning());
    EXPECT_EQ(timer()->remaining(clock.now()), 5 * 60);
}

TEST_F(FocusTimerViewsTest, TheTileShowsThePhaseAndAClickStartsAndPauses)
{
    makeItem();
    FocusTimerWidget tile(context());
    // Asks the tile again on each use, so every check sees its current state.
    const auto face = [&] { return tile.face(); };
    EXPECT_EQ(face().title, QStringLiteral("25:00"));
    EXPECT_EQ(face().caption, QStringLiteral("Focus"));
    EXPECT_EQ(face().symbol, QStringLiteral("play.fill"));
    // The tile shows the share of time left, so it starts at 1 and falls, opposite to the popout's
    // bar. After 5 of 25 minutes it is 20 / 25 = 0.8.
    EXPECT_EQ(face().progress, 1);

    tile.resize(tile.context().size.toSize());
    tile.show();
    QTest::mouseClick(&tile, Qt::LeftButton);
    EXPECT_TRUE(timer()->isRunning());
    EXPECT_EQ(face().symbol, QStringLiteral("pause.fill"));
    scheduler.advance(5min);
    EXPECT_EQ(face().title, QStringLiteral("20:00"));
    EXPECT_DOUBLE_EQ(face().progress, 0.8);
    // Settles the ring's animation so that the snapshot shows its final position.
    for (GlyphRing* ring : tile.findChildren<GlyphRing*>())
        ring->motion().finish();
    saveSnapshot(renderWidget(tile, QColor(236, 236, 240)));

    QTest::mouseClick(&tile, Qt::LeftButton);
    EXPECT_FALSE(timer()->isRunning());
    EXPECT_EQ(face().symbol, QStringLiteral("play.fill"));
    EXPECT_EQ(face().title, QStringLiteral("20:00"));
}

// The one-second timeline runs only while the timer runs and the tile can be seen, and it ticks on
// the timer's own seconds, not the wall clock's.
TEST_F(FocusTimerViewsTest, TheTileTicksOnlyWhileRunningAndShownOnTheTimersSeconds)
{
    makeItem();
    // Concealment is set on a window, so the tile gets a parent window that the test can conceal.
    // The parent also owns the tile and deletes it.
    QWidget window;
    auto* tile = new FocusTimerWidget(context(), &window);
    tile->resize(tile->context().size.toSize());
    window.show();
    EXPECT_FALSE(tile->isTicking());
    EXPECT_EQ(scheduler.pendingCount(), 0);

    timer()->start();
    EXPECT_TRUE(tile->isTicking());
    // 24 minutes and 59.001 seconds are left here. The title rounds up to whole seconds, so it
    // still reads 25:00 until the next millisecond.
    scheduler.advance(999ms);
    EXPECT_EQ(tile->face().title, QStringLiteral("25:00"));
    scheduler.advance(1ms);
    EXPECT_EQ(tile->face().title, QStringLiteral("24:59"));

    WindowConcealment::of(window).setConcealed(true);
    EXPECT_FALSE(tile->isTicking());
    EXPECT_EQ(scheduler.pendingCount(), 1) << "only the phase's end";
    scheduler.advance(10s);
    WindowConcealment::of(window).setConcealed(false);
    // The phase has run for 1 + 10 seconds, and the tile catches up as soon as it is revealed,
    // without waiting for a tick.
    EXPECT_EQ(tile->face().title, QStringLiteral("24:49"));
    scheduler.advance(1s);
    EXPECT_EQ(tile->face().title, QStringLiteral("24:48"));

    tile->hide();
    EXPECT_FALSE(tile->isTicking());
    tile->show();
    // The tile is shown again first, so it is the pause and not the hiding that has to stop the
    // ticks.
    timer()->pause();
    EXPECT_FALSE(tile->isTicking());
    EXPECT_EQ(scheduler.pendingCount(), 0);
    EXPECT_EQ(tile->face().title, QStringLiteral("24:48"));

    // A phase that ends while shown leaves the next one full and still.
    timer()->start();
    // 24:48 was left, so this runs 12 seconds past the end. The break still shows all of its 5:00
    // because it has not been started.
    scheduler.advance(25min);
    EXPECT_FALSE(tile->isTicking());
    EXPECT_EQ(tile->face().title, QStringLiteral("5:00"));
    EXPECT_EQ(tile->face().caption, QStringLiteral("Short Break"));
    EXPECT_EQ(scheduler.pendingCount(), 0);
}
