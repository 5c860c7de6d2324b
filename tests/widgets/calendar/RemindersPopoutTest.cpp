/*
 * Drives a reminders popout through a fake event store, a clock the tests set and real clicks and
 * key presses. Ticking a row off goes through the service, which keeps the reminder as a lingering
 * row and offers it in the undo bar until the linger ends; adding one goes from the text field to
 * the store and back as an answer. Many checks depend on when they run: directly after a change
 * they see motion under way, and after settles() or finishMotion() they see where it ended. The
 * popout must be visible for anything to move, so tests of motion go through showPopout() first.
 */
#include "widgets/calendar/RemindersPopout.h"

#include "support/Patience.h"
#include "support/RunningAnimations.h"
#include "support/ScopedLocale.h"
#include "support/ScopedTimeZone.h"
#include "widgets/calendar/ReminderCheckButton.h"
#include "widgets/calendar/ReminderPopoutRow.h"
#include "widgets/calendar/ReminderRow.h"
#include "widgets/calendar/RemindersFixture.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/PaintedLayer.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SymbolTransition.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/popout/PopoutHeader.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

class RemindersPopoutTest : public RemindersFixture {
protected:
    // Loads the reminders side as a tile would, then makes the popout shown.
    std::unique_ptr<RemindersPopout> showPopout()
    {
        // Comes before the popout is built, because the popout does not connect the service by
        // itself while there is no access.
        service.activate(EntityType::reminder);
        auto popout = std::make_unique<RemindersPopout>(context());
        popout->show();
        // An EXPECT, since gtest's ASSERT macros only work in functions that return void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(popout.get()));
        return popout;
    }

    static QString subtitle(const RemindersPopout& popout)
    {
        return popout.header()->subtitleLabel()->text();
    }

    // Waits until nothing under the popout moves any more, and lays out where the motion ended.
    static bool settles(RemindersPopout& popout)
    {
        // Rows move by rowMotion(), which is asked separately from the running animations, so both
        // have to be at rest. When patienceMs runs out the result is false, and callers assert on
        // it.
        const bool still = QTest::qWaitFor(
            [&] { return runningAnimations(popout) == 0 && !popout.rowMotion().isAnimating(); }, patienceMs);
        // Layout requests may still be queued when the motion stops. Delivering them now means
        // that geometry read right after this call is final.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return still;
    }

    static double opacity(const QWidget& view) { return PaintedLayer::opacity(view); }

    static void type(RemindersPopout& popout, const QString& text)
    {
        // Replaces whatever the field held, so text left by a refused add does not mix with the
        // new text. Only the Return is a real key press.
        popout.addField()->setText(text);
        QTest::keyClick(popout.addField(), Qt::Key_Return);
    }
};

TEST_F(RemindersPopoutTest, TheLastOpenReminderTickedOffLingersWithTheUndoBarThenAllIsDone)
{
    events.openReminders = {reminder(1)};
    makeItem();
    const auto popout = showPopout();
    EXPECT_EQ(subtitle(*popout), QStringLiteral("1 open"));
    EXPECT_EQ(popout->header()->titleLabel()->text(), QStringLiteral("Reminders"));
    EXPECT_FALSE(popout->undoBar()->isVisible());
    ASSERT_EQ(popout->rows().size(), 1);

    // The count drops to 0 at once, but the ticked row stays in rows(), struck through, and "all
    // done" is held back as long as it lingers.
    clickOn(*popout->rows().first()->checkButton());
    EXPECT_EQ(subtitle(*popout), QStringLiteral("0 open"));
    ASSERT_EQ(popout->rows().size(), 1);
    EXPECT_TRUE(popout->rows().first()->isDone());
    EXPECT_TRUE(popout->rows().first()->titleLabel()->font().strikeOut());
    EXPECT_FALSE(popout->allDone()->isVisible());
    EXPECT_TRUE(popout->undoBar()->isVisible());
    EXPECT_EQ(popout->undoText()->text(), QStringLiteral("Completed “Task 1”"));
    EXPECT_LT(popout->undoBar()->y(), popout->addField()->mapTo(popout.get(), QPoint()).y() + 40)
        << "below the field";

    // Ending the linger only starts the row and the bar on their way out; finishMotion() takes
    // them to the end, so the checks below need no waiting.
    endLinger(reminder(1).id);
    popout->finishMotion();
    EXPECT_TRUE(popout->rows().isEmpty());
    EXPECT_TRUE(popout->allDone()->isVisible());
    EXPECT_FALSE(popout->undoBar()->isVisible());
    EXPECT_EQ(subtitle(*popout), QStringLiteral("0 open"));
}

TEST_F(RemindersPopoutTest, TheUndoBarUndoesTheLatestTickOffOfAnyList)
{
    // Home has two reminders and Work has one. The item shows Home only, so the one from Work
    // never has a row here.
    events.openReminders = reminders(2) + reminders(1, work);
    makeItem({{"list", "home"}});
    const auto popout = showPopout();
    EXPECT_EQ(popout->rows().size(), 2);
    // Ticked off in another item's popout.
    service.complete(reminder(1, work));
    ASSERT_TRUE(settles(*popout));
    EXPECT_TRUE(popout->undoBar()->isVisible());
    EXPECT_EQ(popout->undoText()->text(), QStringLiteral("Completed “Task 1”"));
    // Both lists have a "Task 1", so the bar's text alone does not tell which was completed. The
    // count staying at 2 shows that it was not the one from Home.
    EXPECT_EQ(subtitle(*popout), QStringLiteral("2 open"));
    clickOn(*popout->undoButton());
    EXPECT_TRUE(service.completed().isEmpty());
    // The undo has already reached the service; this only lands the bar, which would otherwise
    // still be visible while it leaves.
    popout->finishMotion();
    EXPECT_FALSE(popout->undoBar()->isVisible());
}

TEST_F(RemindersPopoutTest, RowsAndTheUndoBarMoveWhileTheyChangeAndRestAfterwards)
{
    events.openReminders = reminders(2);
    makeItem();
    const auto popout = showPopout();
    ASSERT_TRUE(settles(*popout));
    ASSERT_EQ(popout->rows().size(), 2);
    EXPECT_EQ(runningAnimations(*popout), 0) << "nothing runs at rest";

    // A new reminder fades in below the others, and the area grows to hold it.
    events.openReminders = reminders(3);
    service.reload(EntityType::reminder);
    // Waits just for the row to exist, not for its motion, so that the next checks catch it part
    // of the way through its fade.
    ASSERT_TRUE(QTest::qWaitFor([&] { return popout->rows().size() == 3; }, patienceMs));
    ReminderPopoutRow* added = popout->rows().last();
    EXPECT_TRUE(popout->rowMotion().isAnimating());
    EXPECT_LT(opacity(*added), 1.0) << "it sets out faded";
    ASSERT_TRUE(settles(*popout));
    EXPECT_EQ(opacity(*added), 1.0);
    EXPECT_GE(popout->scrollArea()->height(), added->geometry().bottom()) << "every row in sight";

    // Ticking one off swaps its circle for the check and brings the undo bar up from below.
    ReminderCheckButton* check = popout->rows().first()->checkButton();
    clickOn(*check);
    EXPECT_EQ(check->transition().symbol(), QStringLiteral("checkmark.circle.fill"));
    EXPECT_TRUE(check->transition().isRunning());
    EXPECT_TRUE(popout->undoMotion().isAnimating());
    EXPECT_TRUE(popout->undoBar()->isVisible());
    EXPECT_LT(opacity(*popout->undoBar()), 1.0);
    // Taken right after the click, while the bar is still rising. y grows downwards, so a start
    // below the resting place is a larger number than the y read after settling.
    const int risingFrom = popout->undoBar()->y();
    ASSERT_TRUE(settles(*popout));
    EXPECT_FALSE(check->transition().isRunning());
    EXPECT_EQ(popout->undoMotion().value(), 1.0);
    EXPECT_EQ(opacity(*popout->undoBar()), 1.0);
    EXPECT_GT(risingFrom, popout->undoBar()->y()) << "it came up from below its place";
    // A bar reaching past its parent's rectangle would be clipped, so its whole geometry has to
    // lie inside.
    EXPECT_TRUE(popout->undoBar()->parentWidget()->rect().contains(popout->undoBar()->geometry()))
        << "in place, uncut";

    // The linger over, the row fades out and the bar goes down the way it came.
    QPointer<QWidget> leaving = popout->rows().first();
    endLinger(reminder(1).id);
    // rows() drops the row at once, from 3 to 2, while rowMotion() keeps the widget among those
    // leaving until it has faded. Code that walks rows() therefore misses a row on its way out.
    EXPECT_EQ(popout->rows().size(), 2);
    EXPECT_TRUE(popout->rowMotion().leaving().contains(leaving.data()));
    EXPECT_TRUE(popout->undoMotion().isAnimating());
    EXPECT_TRUE(popout->undoBar()->isVisible()) << "still on its way out";
    EXPECT_EQ(popout->undoText()->text(), QStringLiteral("Completed “Task 1”")) << "it keeps its words";
    ASSERT_TRUE(settles(*popout));
    // The QPointer turns null when the widget is destroyed, so this shows that the row was deleted
    // and not merely hidden.
    EXPECT_TRUE(leaving.isNull()) << "a row that has faded out is gone";
    EXPECT_FALSE(popout->undoBar()->isVisible());
    EXPECT_EQ(popout->rows().first()->geometry().top(), 0) << "the rest moved up";
}

TEST_F(RemindersPopoutTest, OutOfSightEveryChangeLandsAtOnce)
{
    events.openReminders = reminders(2);
    makeItem();
    // Activated by hand, as the first popout is never shown and showPopout() is not used for it.
    service.activate(EntityType::reminder);

    // Never shown.
    {
        RemindersPopout popout(context());
        service.complete(reminder(1));
        EXPECT_EQ(runningAnimations(popout), 0);
        // The motion's value is 1 with the bar fully up and 0 with it gone. With nobody to see it,
        // it takes the end value without passing through those between.
        EXPECT_EQ(popout.undoMotion().value(), 1.0);
        EXPECT_FALSE(popout.rows().first()->checkButton()->transition().isRunning());
        endLinger(reminder(1).id);
        EXPECT_EQ(runningAnimations(popout), 0);
        EXPECT_TRUE(popout.rowMotion().leaving().isEmpty());
        EXPECT_EQ(popout.undoMotion().value(), 0.0);
    }

    // Hidden while things move.
    events.openReminders = reminders(2);
    // The first part used up a reminder, so the store is filled again and read anew to start from
    // two rows.
    service.reload(EntityType::reminder);
    const auto popout = showPopout();
    ASSERT_TRUE(settles(*popout));
    ASSERT_EQ(popout->rows().size(), 2);
    clickOn(*popout->rows().first()->checkButton());
    // These two have to hold before the hide, or the checks after it would pass without a motion
    // to land.
    ASSERT_TRUE(popout->undoMotion().isAnimating());
    ASSERT_GT(runningAnimations(*popout), 0);
    popout->hide();
    EXPECT_EQ(runningAnimations(*popout), 0) << "hiding lands every motion";
    EXPECT_EQ(popout->undoMotion().value(), 1.0);
    EXPECT_EQ(opacity(*popout->undoBar()), 1.0);
}

TEST_F(RemindersPopoutTest, TenRowsOrMoreScrollInAFixedHeight)
{
    // 9 and 10 lie on either side of the limit: nine rows still set the height themselves, ten are
    // the first to scroll. 30 shows that the height does not grow any further.
    const struct {
        int count;
        bool scrolls;
    } cases[] = {{9, false}, {10, true}, {30, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        events.openReminders = reminders(c.count);
        makeItem();
        // The service stays active from one pass to the next, so the new count has to be read in
        // before the next popout is built.
        service.reload(EntityType::reminder);
        const auto popout = showPopout();
        EXPECT_EQ(popout->rows().size(), c.count) << "every reminder has its row";
        EXPECT_EQ(popout->scrolls(), c.scrolls);
        EXPECT_EQ(popout->scrollArea()->verticalScrollBar()->isVisible(), c.scrolls);
        if (c.scrolls)
            EXPECT_EQ(popout->scrollArea()->height(), RemindersPopout::scrollHeight);
        else
            EXPECT_GE(popout->scrollArea()->height(), popout->rows().last()->geometry().bottom())
                << "every row in sight";
    }
}

// What Return in the add field leads to, with the store's answer.
TEST_F(RemindersPopoutTest, ReturnInTheAddField)
{
    // "adds" counts the saves that reach the store. An empty text sends nothing and clears the
    // mark; spaces send nothing but keep the text and set the mark; a refused add does reach the
    // store, then keeps the text and sets the mark.
    const struct {
        const char* name;
        const char* text;
        bool refused;
        bool markedBefore;
        qsizetype adds;
        const char* fieldAfter;
        bool marked;
    } cases[] = {
        {"empty", "", false, false, 0, "", false},
        {"empty clears a mark", "", false, true, 0, "", false},
        {"spaces only", "   ", false, false, 0, "   ", true},
        {"saved", "Milk", false, true, 1, "", false},
        {"refused", "Milk", true, false, 1, "Milk", true},
    };
    events.openReminders = reminders(1);
    makeItem();
    // A screen reader reads the field by what it asks for; Qt takes no name from a placeholder.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(showPopout()->addField())->text(QAccessible::Name),
        QStringLiteral("Add a reminder"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A popout of its own for each case, so a mark or a text from the case before cannot leak
        // in.
        const auto popout = showPopout();
        events.saves.clear();
        // The mark is brought about the way a user would meet it, by an add that the store
        // refuses. That attempt is a save too, so the list of saves is cleared again before the
        // real one is counted.
        if (c.markedBefore) {
            events.saveError = Error {QStringLiteral("no")};
            type(*popout, QStringLiteral("x"));
            ASSERT_TRUE(popout->didFail());
            events.saves.clear();
        }
        // Set on every pass, as the error would otherwise stay in the fake store and refuse the
        // next case too.
        events.saveError = c.refused ? std::optional(Error {QStringLiteral("refused")}) : std::nullopt;
        type(*popout, QString::fromLatin1(c.text));
        ASSERT_EQ(events.saves.size(), c.adds);
        // Without an add there is no first save to look at.
        if (c.adds) {
            // The title is sent trimmed, while the field itself keeps its spaces when nothing was
            // sent.
            EXPECT_EQ(events.saves.first().title, QString::fromLatin1(c.text).trimmed());
            EXPECT_EQ(events.saves.first().listID, std::nullopt) << "all lists: the default list takes it";
        }
        EXPECT_EQ(popout->addField()->text(), QString::fromLatin1(c.fieldAfter));
        EXPECT_EQ(popout->didFail(), c.marked);
        // Typing never clears the mark.
        popout->addField()->setText(QStringLiteral("more"));
        EXPECT_EQ(popout->didFail(), c.marked);
    }
}

TEST_F(RemindersPopoutTest, AnAddGoesToTheChosenListOrToTheDefaultOne)
{
    events.openReminders = reminders(1);
    // Only an id that names an existing list is sent. "gone" is not passed on to the store but
    // treated like no choice, so the add is not lost with the list.
    const struct {
        const char* list;
        std::optional<QString> sent;
    } cases[] = {{"work", QStringLiteral("work")}, {"gone", std::nullopt}, {nullptr, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list ? c.list : "none");
        makeItem(c.list ? QMap<QString, QString> {{"list", c.list}} : QMap<QString, QString> {});
        const auto popout = showPopout();
        events.saves.clear();
        type(*popout, QStringLiteral("Milk"));
        ASSERT_EQ(events.saves.size(), 1);
        EXPECT_EQ(events.saves.first().listID, c.sent);
    }
}

// The store answers later: a second Return meanwhile adds nothing, text typed meanwhile stays, and
// an answer that comes after the popout has gone is dropped.
TEST_F(RemindersPopoutTest, AnAddUnderWayTakesNoSecondReturnAndKeepsWhatWasTypedSince)
{
    events.openReminders = reminders(1);
    // Saves now stay pending until answerSave(), which opens a gap between the Return and its
    // answer.
    events.holdsSaves = true;
    makeItem();
    auto popout = showPopout();
    type(*popout, QStringLiteral("Milk"));
    // The field still holds "Milk" at this point, so without the guard this Return would send the
    // same reminder twice.
    QTest::keyClick(popout->addField(), Qt::Key_Return);
    EXPECT_EQ(events.saves.size(), 1) << "one add";
    EXPECT_TRUE(popout->isAdding());
    // A saved add empties the field, as the "saved" case above shows. Text that has changed since
    // the Return must survive that, since it was never sent.
    popout->addField()->setText(QStringLiteral("Eggs"));
    events.answerSave();
    EXPECT_FALSE(popout->isAdding());
    EXPECT_EQ(popout->addField()->text(), QStringLiteral("Eggs"));
    EXPECT_FALSE(popout->didFail());

    // The first answer has ended the add, so Return works again and sends what was typed in
    // between.
    QTest::keyClick(popout->addField(), Qt::Key_Return);
    EXPECT_EQ(events.saves.size(), 2);
    EXPECT_EQ(events.saves.last().title, QStringLiteral("Eggs"));
    // The save for "Eggs" is still pending when the popout is destroyed. Its answer, an error that
    // would set the mark, must not reach into the deleted popout.
    popout.reset();
    events.answerSave(Error {QStringLiteral("late")});
    EXPECT_EQ(events.pendingSaves(), 0);
}

TEST_F(RemindersPopoutTest, ADueDateIsRedWhileOverdueAndOpen)
{
    // The due text is written in the locale's format and the local time zone, so both are fixed
    // for the whole test; otherwise "Dec 12, 3:30 PM" would depend on the machine.
    const ScopedLocale english("en_US");
    const ScopedTimeZone zone("Europe/Berlin");
    clock.setNow(QDateTime(QDate(2026, 12, 12), QTime(16, 30), QTimeZone("Europe/Berlin")));
    ReminderItem overdue = reminder(1);
    // An hour before 16:30 is 15:30, shown as "3:30 PM". The second reminder is due at 17:30, and
    // the third has no due date.
    overdue.dueDate = clock.now().addSecs(-3600);
    ReminderItem later = reminder(2);
    later.dueDate = clock.now().addSecs(3600);
    events.openReminders = {overdue, later, reminder(3)};
    makeItem();
    const auto popout = showPopout();
    ASSERT_EQ(popout->rows().size(), 3);
    const ReminderPopoutRow* first = popout->rows()[0];
    EXPECT_EQ(first->dueLabel()->text(), QStringLiteral("Dec 12, 3:30 PM"));
    EXPECT_TRUE(first->isOverdue());
    EXPECT_EQ(first->dueColor(), SystemColors::red());
    EXPECT_FALSE(popout->rows()[1]->isOverdue());
    EXPECT_EQ(popout->rows()[1]->dueColor(), SystemColors::secondaryLabel());
    EXPECT_TRUE(popout->rows()[1]->dueLabel()->isVisible());
    EXPECT_FALSE(popout->rows()[2]->dueLabel()->isVisible()) << "one line without a due date";

    // Overdue is decided at each drawing.
    clock.advance(2h);
    service.reload(EntityType::reminder);
    EXPECT_TRUE(popout->rows()[1]->isOverdue());
    // The due time is still in the past, but completing it takes the red away while its row
    // lingers in place.
    service.complete(overdue);
    EXPECT_FALSE(popout->rows()[0]->isOverdue()) << "ticked, it is grey";
    EXPECT_EQ(popout->rows()[0]->dueColor(), SystemColors::secondaryLabel());
}

// Without access the popout does not activate the service. While the store is still being reached
// it shows the header and the footer alone; without the calendar service it says what is missing
// and that the reminders come by themselves, with no button beside "Open Reminders".
TEST_F(RemindersPopoutTest, WithoutAccessOnlyTheHeaderTheFooterAndWhatIsMissingShow)
{
    events.openReminders = reminders(2);
    makeItem();
    // The undecided state comes first because the service has not been activated yet; the second
    // pass then makes the store fail.
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "no calendar service" : "still being reached");
        if (missing) {
            events.connects = false;
            events.setState(EventStore::State::failed);
            ASSERT_EQ(service.reminderAccess(), EventStoreAccess::denied);
        }
        // Both the number of connects and the spy are set up before the popout exists, so whatever
        // it asks for when built or shown is counted.
        const int connects = events.connectRequests;
        QSignalSpy loads(&service, &EventStoreService::remindersChanged);
        // Not showPopout(), which would activate the service and so hide the very thing tested
        // here.
        auto popout = std::make_unique<RemindersPopout>(context());
        popout->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popout.get()));
        EXPECT_EQ(events.connectRequests, connects) << "the popout does not activate without access";
        EXPECT_EQ(loads.size(), 0);
        EXPECT_EQ(popout->accessText()->isVisible(), missing);
        // The text is there in both passes; only its visibility tells whether something is
        // missing.
        EXPECT_EQ(popout->accessText()->text(),
            "Calendars and reminders are read from the desktop’s calendar service (Evolution Data Server), "
            "which is not running or not installed. They appear here by themselves once it runs.");
        EXPECT_FALSE(popout->addField()->isVisible());
        EXPECT_FALSE(popout->undoBar()->isVisible());
        EXPECT_TRUE(popout->rows().isEmpty());
        EXPECT_FALSE(popout->header()->subtitleLabel()->isVisible()) << "no count where nothing was read";
        QStringList buttons;
        // findChildren also returns hidden buttons, such as those of parts that are not on show,
        // so only visible ones are gathered.
        for (const QAbstractButton* button : popout->findChildren<QAbstractButton*>()) {
            if (button->isVisible())
                buttons << button->text();
        }
        EXPECT_EQ(buttons, QStringList {"Open Reminders"});
        EXPECT_TRUE(workspace.openedURLs.isEmpty());
        events.setState(EventStore::State::notConnected);
    }
}

TEST_F(RemindersPopoutTest, OpenRemindersOpensTheTasksApplication)
{
    // Stored under the reminder type, and the workspace has to receive exactly this path.
    events.applications.insert(EntityType::reminder, QStringLiteral("/usr/share/applications/tasks.desktop"));
    makeItem();
    const auto popout = showPopout();
    popout->openButton()->click();
    EXPECT_EQ(workspace.openedApplications, QStringList({"/usr/share/applications/tasks.desktop"}));
}

// What is missing then is an application that shows tasks (the calendar application would do too).
TEST_F(RemindersPopoutTest, WithoutATasksApplicationTheFooterSaysSo)
{
    events.applications.clear();
    makeItem();
    const auto popout = showPopout();
    // Without an application the button is not merely disabled, it does not exist, so callers have
    // to expect null.
    EXPECT_EQ(popout->openButton(), nullptr);
    bool said = false;
    // The message is found by its text among all labels, and only one that would be seen with the
    // popout counts.
    for (const QLabel* label : popout->findChildren<QLabel*>())
        said = said
            || (label->isVisibleTo(popout.get()) && label->text() == "No tasks application is installed");
    EXPECT_TRUE(said);
    EXPECT_TRUE(workspace.openedApplications.isEmpty());
}

TEST_F(RemindersPopoutTest, ATitleThatLooksLikeMarkupIsShownAsItIs)
{
    ReminderItem odd = reminder(1);
    // A label that detects rich text by itself would swallow the tags and show the rest in bold.
    odd.title = QStringLiteral("<b>%@</b>");
    events.openReminders = {odd};
    makeItem();
    const auto popout = showPopout();
    ASSERT_EQ(popout->rows().size(), 1);
    EXPECT_EQ(popout->rows().first()->titleLabel()->shownText(), QStringLiteral("<b>%@</b>"));
    // The title is now placed inside a longer sentence, and it must come through unchanged there
    // too.
    service.complete(odd);
    EXPECT_EQ(popout->undoText()->text(), QStringLiteral("Completed “<b>%@</b>”"));
}

} // namespace
