/*
 * Shows reminders tiles in their list, next and count styles and checks what they display, what a
 * click does and how rows move. The tiles read from one shared service over a fake store, so
 * completing a reminder in one place changes every tile. Showing a tile activates the service,
 * which is why the store is filled and the item made before showTile(). Clicks on a row's buttons
 * act on the reminder, while clicks elsewhere go on to the controller that opens and closes the
 * popout.
 */
#include "widgets/calendar/RemindersWidget.h"

#include "support/Patience.h"
#include "support/RoundedCutHost.h"
#include "support/RunningAnimations.h"
#include "widgets/calendar/EventStoreAccessPrompt.h"
#include "widgets/calendar/FittedLines.h"
#include "widgets/calendar/ReminderCheckButton.h"
#include "widgets/calendar/ReminderHeader.h"
#include "widgets/calendar/ReminderRow.h"
#include "widgets/calendar/RemindersFixture.h"
#include "widgets/calendar/RemindersPopout.h"
#include "widgets/kit/Accessibility.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/PaintedLayer.h"
#include "widgets/kit/SymbolTransition.h"
#include "widgets/kit/SystemColors.h"

#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

class RemindersWidgetTest : public RemindersFixture {
protected:
    // A shown tile (which activates the service) in a style on an edge, with its rows in place.
    std::unique_ptr<RemindersWidget> showTile(const char* style = "list", DockEdge edge = DockEdge::bottom)
    {
        auto tile = std::make_unique<RemindersWidget>(context(style, edge));
        // The size comes from the context for this style and edge, and it must be set before
        // showing, as the rows are laid out within it.
        tile->resize(tile->context().size.toSize());
        tile->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(tile.get()));
        // Lands the rows' entry, so a test starts with them in place and sees only the motion that
        // it causes itself.
        tile->motion().finish();
        return tile;
    }

    static QStringList titles(const RemindersWidget& tile)
    {
        QStringList result;
        for (const ReminderRow* row : tile.rows())
            result << row->title()->text();
        return result;
    }
};

TEST_F(RemindersWidgetTest, ListCountsEveryOpenReminderAndShowsThreeRowsAtTheBottomTwoAtTheSide)
{
    // Five is more than either edge can show, so the count of 5 and the shorter rows prove that
    // the two are worked out apart.
    events.openReminders = reminders(5);
    makeItem();
    const struct {
        DockEdge edge;
        QStringList rows;
    } cases[] = {
        {DockEdge::bottom, {"Task 1", "Task 2", "Task 3"}},
        {DockEdge::left, {"Task 1", "Task 2"}},
        {DockEdge::right, {"Task 1", "Task 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.edge));
        const auto tile = showTile("list", c.edge);
        EXPECT_FALSE(tile->showsPrompt());
        EXPECT_EQ(tile->header()->countLabel()->text(), QStringLiteral("5"));
        EXPECT_EQ(titles(*tile), c.rows);
        EXPECT_FALSE(tile->allDone()->isVisible());
        for (const ReminderRow* row : tile->rows())
            EXPECT_TRUE(tile->rect().contains(row->geometry()));
    }
}

// In the bar the tile lies inside the widget's rounded cut. Its rows fade in as three tasks arrive,
// out when the data server goes away and in again when it comes back; every frame of those fades,
// drawn part by part and whole, draws with no painter refused and no other Qt message.
TEST_F(RemindersWidgetTest, RowsFadeInsideTheRoundedCutWithNoQtMessage)
{
    makeItem();
    RemindersWidget tile(context());
    tile.resize(tile.context().size.toSize());
    // The host takes the tile in and does the drawing, so that each frame passes through the
    // rounded cut.
    RoundedCutHost host(tile);
    ASSERT_TRUE(host.isExposed());
    QCoreApplication::processEvents();
    // Counts over all steps; each step compares it with the value at its own start.
    int fadingFrames = 0;
    // Draws every frame of the rows' motion until it rests.
    const auto drawMotion = [&] {
        // 200 frames with 16 ms between them put a bound of a little over three seconds on the
        // wait. A motion that never ends fails the check after the loop instead of hanging the
        // test.
        for (int frame = 0; frame < 200 && tile.motion().isAnimating(); ++frame) {
            // Searches the widget tree rather than rows(), so a row widget is counted whether or
            // not rows() still lists it.
            for (const QWidget* row : tile.findChildren<ReminderRow*>()) {
                const qreal opacity = PaintedLayer::opacity(*row);
                // Only values strictly between 0 and 1 count, since a row at either end would not
                // prove a fade.
                fadingFrames += opacity > 0 && opacity < 1 ? 1 : 0;
            }
            host.repaintAll();
            QTest::qWait(16);
        }
        EXPECT_FALSE(tile.motion().isAnimating());
        // One more drawing after the last frame, so the state at rest is painted too.
        host.repaintAll();
    };
    // The second step pairs an empty store with a failed state and still expects 3 rows: the
    // failure must not be taken for an empty list. In the last step the rows go from 3 to 2.
    const struct {
        const char* what;
        QList<ReminderItem> open;
        FakeEventStore::State state;
        int rows;
        bool fades;
    } steps[] = {
        {"three tasks arrive", reminders(3), FakeEventStore::State::connected, 3, true},
        // A data server away keeps what was shown; back, one task was done elsewhere meanwhile.
        {"the data server goes away", {}, FakeEventStore::State::failed, 3, false},
        {"it comes back", reminders(2), FakeEventStore::State::connected, 2, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const int before = fadingFrames;
        // What the store holds and its state are both set before the reload, so the service reads
        // them together.
        events.openReminders = step.open;
        events.setState(step.state);
        service.reload(EntityType::reminder);
        QCoreApplication::processEvents();
        drawMotion();
        if (step.fades) {
            EXPECT_GT(fadingFrames, before) << "the rows faded on the way";
        }
        EXPECT_EQ(tile.rows().size(), step.rows);
        // A layer is needed only during a fade; one left behind would keep the row drawing through
        // it.
        for (const ReminderRow* row : tile.rows())
            EXPECT_EQ(PaintedLayer::of(*row), nullptr) << "drawn straight at rest";
    }
}

TEST_F(RemindersWidgetTest, ARowTickedOffStaysDoneWithItsUndoUntilTheLingerEnds)
{
    events.openReminders = reminders(5);
    makeItem();
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
        SCOPED_TRACE(int(edge));
        const auto tile = showTile("list", edge);
        ReminderRow* first = tile->rows().first();
        clickOn(*first->checkButton());
        EXPECT_EQ(tile->header()->countLabel()->text(), QStringLiteral("4")) << "drops at once";
        // Compares pointers: the same widget is changed in place, not replaced, and the rest of
        // the pass relies on this pointer staying valid.
        ASSERT_EQ(tile->rows().first(), first) << "the row keeps its view";
        EXPECT_TRUE(first->isDone());
        EXPECT_EQ(first->checkButton()->symbol(), QStringLiteral("checkmark.circle.fill"));
        EXPECT_EQ(first->checkButton()->toolTip(), QStringLiteral("Undo"));
        EXPECT_TRUE(first->title()->isStruckThrough());
        EXPECT_EQ(first->undoButton()->isVisible(), edge == DockEdge::bottom) << "bottom Dock only";
        // The click has to stop at the button. If it went on to the tile, it would open the
        // popout.
        EXPECT_FALSE(controller.isShowing(item.id)) << "the button does not toggle the popout";

        // The way back: "Undo" at the bottom, the check on a side.
        if (edge == DockEdge::bottom)
            clickOn(*first->undoButton());
        else
            clickOn(*first->checkButton());
        EXPECT_EQ(tile->header()->countLabel()->text(), QStringLiteral("5"));
        EXPECT_FALSE(first->isDone());
        EXPECT_FALSE(first->undoButton()->isVisible());
        EXPECT_FALSE(first->title()->isStruckThrough());
        // One save for the tick-off and one for taking it back.
        EXPECT_EQ(events.saves.size(), 2);

        // Ticked off again, this time without an undo, so that the linger can run out.
        clickOn(*first->checkButton());
        endLinger(reminder(1).id);
        tile->motion().finish();
        // Task 4 moves up at the bottom, where three rows fit; on a side only the first two of
        // these titles are expected.
        EXPECT_EQ(titles(*tile),
            QStringList({"Task 2", "Task 3", "Task 4"}).first(edge == DockEdge::bottom ? 3 : 2));
        EXPECT_EQ(tile->header()->countLabel()->text(), QStringLiteral("4"));
        // Puts all five back and forgets the saves, so the second edge starts from the same state
        // as the first.
        events.openReminders = reminders(5);
        service.reload(EntityType::reminder);
        events.saves.clear();
    }
}

// Ticked-off reminders still lingering are rows, but not open: the list shows them and no "All
// done", the next-reminder text and the count say there is nothing left.
TEST_F(RemindersWidgetTest, TheCircleTurnsIntoTheCheckAndBackOnlyInSight)
{
    events.openReminders = reminders(2);
    makeItem();
    const auto tile = showTile();
    ASSERT_EQ(tile->rows().size(), 2);
    // The count rolls in as the reminders load; then all is still.
    ASSERT_TRUE(QTest::qWaitFor([&] { return runningAnimations(*tile) == 0; }, patienceMs));

    ReminderCheckButton* check = tile->rows().first()->checkButton();
    clickOn(*check);
    EXPECT_EQ(check->transition().symbol(), QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(check->transition().leaving(), QStringLiteral("circle"));
    // Exactly one, asked of the button alone, so the count in the header, which may be rolling at
    // the same time, does not matter.
    EXPECT_EQ(runningAnimations(*check), 1) << "the swap runs";
    ASSERT_TRUE(QTest::qWaitFor([&] { return runningAnimations(*tile) == 0; }, patienceMs));
    EXPECT_FALSE(check->transition().isRunning());

    clickOn(*check);
    EXPECT_TRUE(check->transition().isRunning()) << "undone, the check turns back";
    EXPECT_EQ(check->transition().symbol(), QStringLiteral("circle"));
    // Hidden while the swap is still running, which must end on the new symbol and not stop
    // halfway.
    tile->hide();
    EXPECT_FALSE(check->transition().isRunning()) << "hidden, it lands";
    EXPECT_EQ(runningAnimations(*check), 0);

    // The tile is still hidden here. The first reminder was undone, so the second is still at
    // index 1.
    service.complete(reminder(2));
    const ReminderCheckButton* hidden = tile->rows()[1]->checkButton();
    EXPECT_EQ(hidden->transition().symbol(), QStringLiteral("checkmark.circle.fill"));
    EXPECT_FALSE(hidden->transition().isRunning()) << "a change out of sight lands at once";
    EXPECT_EQ(runningAnimations(*hidden), 0);
}

TEST_F(RemindersWidgetTest, OnlyLingeringRemindersLeft)
{
    events.openReminders = {reminder(1)};
    makeItem();
    // Both tiles stay shown on the same service, so the single complete() below has to reach each
    // of them.
    const auto list = showTile("list");
    const auto next = showTile("next");
    EXPECT_EQ(next->nextText()->text(), QStringLiteral("Task 1"));
    EXPECT_EQ(next->nextText()->color(), SystemColors::label());
    service.complete(reminder(1));

    // The two styles differ here: the list still has its lingering row and no "All done", while
    // the next style already says so.
    EXPECT_EQ(titles(*list), QStringList({"Task 1"}));
    EXPECT_FALSE(list->allDone()->isVisible());
    EXPECT_TRUE(next->nextText()->isVisible());
    EXPECT_EQ(next->nextText()->text(), QStringLiteral("All done"));
    EXPECT_EQ(next->nextText()->color(), SystemColors::secondaryLabel());
    for (const RemindersWidget* tile : {list.get(), next.get()})
        EXPECT_EQ(tile->header()->countLabel()->text(), QStringLiteral("0"));

    // Only now does the list become empty, and finish() removes the fading row so that "All done"
    // can be seen at once.
    endLinger(reminder(1).id);
    list->motion().finish();
    EXPECT_TRUE(list->rows().isEmpty());
    EXPECT_TRUE(list->allDone()->isVisible());
    EXPECT_EQ(list->allDone()->text(), QStringLiteral("All done"));
}

// A screen reader hears what the tile shows: the count, the list, then the next reminder or "All done",
// or the titles of the rows.
TEST_F(RemindersWidgetTest, AScreenReaderHearsTheNextReminderOrAllDoneAndTheRows)
{
    events.openReminders = reminders(3);
    makeItem();
    const auto list = showTile("list");
    const auto next = showTile("next");
    // The order matters, as it is the order in which the texts are read out.
    EXPECT_EQ(Accessibility::shownTexts(list.get()),
        (QStringList {"3", "Reminders", "Task 1", "Task 2", "Task 3"}));
    EXPECT_EQ(Accessibility::shownTexts(next.get()), (QStringList {"3", "Reminders", "Task 1"}));
    // All three still linger, yet the next style counts them as done and reads "All done" instead
    // of a title.
    for (int i = 1; i <= 3; ++i)
        service.complete(reminder(i));
    EXPECT_EQ(Accessibility::shownTexts(next.get()), (QStringList {"0", "Reminders", "All done"}));
}

TEST_F(RemindersWidgetTest, AClickBesideTheButtonsTogglesThePopout)
{
    events.openReminders = reminders(2);
    makeItem();
    // Each pass opens the popout and closes it again, so the next style starts with it closed.
    for (const char* style : {"list", "next", "count"}) {
        SCOPED_TRACE(style);
        const auto tile = showTile(style);
        clickOn(*tile->header());
        EXPECT_TRUE(controller.isShowing(item.id));
        // Two pixels in from the top right corner, away from the header's middle, to show that the
        // tile's edge reacts as well.
        QTest::mouseClick(tile.get(), Qt::LeftButton, {}, QPoint(tile->width() - 2, 2));
        EXPECT_FALSE(controller.isShowing(item.id)) << "closes when open";
        // Neither click may have ticked a reminder off on the way.
        EXPECT_TRUE(service.completed().isEmpty());
    }
}

// Without the calendar service the prompt stands in and says so; a click opens the popout, which
// says the rest, and asks for nothing. The service coming fills the tile by itself.
TEST_F(RemindersWidgetTest, WithoutTheServiceThePromptStandsInAndAClickOpensThePopout)
{
    // Has to be set before the tile is shown, because showing it is what makes the service
    // connect.
    events.connects = false;
    events.openReminders = reminders(2);
    makeItem();
    const auto tile = showTile("list");
    EXPECT_EQ(events.connectRequests, 1) << "shown, the tile asks at once";
    ASSERT_EQ(service.reminderAccess(), EventStoreAccess::denied);
    EXPECT_TRUE(tile->showsPrompt());
    EXPECT_TRUE(tile->prompt()->isVisible());
    EXPECT_EQ(tile->prompt()->type(), EntityType::reminder);
    // The prompt takes the whole tile, and the header and the rows are gone meanwhile.
    EXPECT_EQ(tile->prompt()->geometry(), tile->rect());
    // The text may be broken into several lines to fit; joining them keeps the check free of where
    // it breaks.
    EXPECT_EQ(tile->prompt()->textLines().join(u' '), "No calendar service");
    EXPECT_FALSE(tile->header()->isVisible());
    EXPECT_TRUE(tile->rows().isEmpty());

    clickOn(*tile);
    // Still the one request from showing the tile: the click did not ask for another.
    EXPECT_EQ(events.connectRequests, 1);
    EXPECT_TRUE(workspace.openedURLs.isEmpty());
    EXPECT_TRUE(controller.isShowing(item.id));
    controller.close();

    events.connects = true;
    events.setState(EventStore::State::connected);
    // No reload is called here. The service gathers store changes for this long before it loads,
    // so the clock has to be moved past that before the rows can arrive.
    scheduler.advance(EventStoreService::changeCoalescing);
    tile->motion().finish();
    EXPECT_FALSE(tile->showsPrompt());
    EXPECT_FALSE(tile->prompt()->isVisible());
    EXPECT_EQ(tile->rows().size(), 2);
}

TEST_F(RemindersWidgetTest, TheHeaderNamesTheChosenListInItsColourAndAStaleOneMeansAllLists)
{
    // Two reminders in Home and one in Work, which gives 1 for "work" and 3 for all lists.
    events.openReminders = reminders(2) + reminders(1, work);
    const struct {
        const char* list;
        const char* title;
        QColor glyph;
        const char* count;
    } cases[] = {
        {"work", "Work", QColor(0xff0000), "1"},
        {"gone", "Reminders", SystemColors::blue(), "3"},
        {nullptr, "Reminders", SystemColors::blue(), "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        makeItem(c.list ? QMap<QString, QString> {{"list", c.list}} : QMap<QString, QString> {});
        const auto tile = showTile("count", DockEdge::left);
        EXPECT_EQ(tile->header()->titleLabel()->text(), QString::fromLatin1(c.title));
        EXPECT_EQ(tile->header()->glyphColor(), c.glyph);
        EXPECT_EQ(tile->header()->countLabel()->text(), QString::fromLatin1(c.count));
        // This style shows the header alone, although there are open reminders.
        EXPECT_TRUE(tile->rows().isEmpty());
    }
}

TEST_F(RemindersWidgetTest, ATitleThatLooksLikeMarkupIsDrawnAsItIs)
{
    ReminderItem odd = reminder(1);
    odd.title = QStringLiteral("<b>%@</b>");
    events.openReminders = {odd};
    makeItem();
    const auto list = showTile("list");
    ASSERT_EQ(list->rows().size(), 1);
    // One unbroken line with its tags intact; both styles that draw titles are checked, as each
    // has its own text widget.
    EXPECT_EQ(list->rows().first()->title()->shownLines(), QStringList({"<b>%@</b>"}));
    const auto next = showTile("next");
    EXPECT_EQ(next->nextText()->shownLines(), QStringList({"<b>%@</b>"}));
}

} // namespace

TEST_F(RemindersWidgetTest, TheMinuteReloadRunsOnlyWhileATileOrThePopoutIsShown)
{
    events.openReminders = reminders(2);
    makeItem();
    auto tile = showTile();
    EXPECT_EQ(service.viewers(), 1);
    EXPECT_TRUE(service.isTicking());

    // Shown beside the tile, so each of them counts as a viewer of its own and the number goes to
    // 2.
    auto popout = std::make_unique<RemindersPopout>(context());
    popout->show();
    EXPECT_EQ(service.viewers(), 2);

    // The two leave in different ways, one hidden and one destroyed while shown. Each must give up
    // its place as a viewer, or the count would stay above 0 and the ticking would go on with
    // nothing on show.
    tile->hide();
    popout.reset();
    EXPECT_EQ(service.viewers(), 0);
    EXPECT_FALSE(service.isTicking());
}
