/*
 * Tests the popout in layers: the scrubber's gesture from bare pointer reports, the scrubber
 * widget from real events, and the whole popout on a service with fake players. In the popout
 * tests the fixture shares its service first; play() then puts a spotify player up and answers the
 * queries, and poll() does the same for the next round. Clicks and keys travel from the popout
 * through the service and come out as lines in players.log. Polls and the track's position follow
 * a clock moved by hand, whereas animations run in real time and are waited for.
 */
#include "widgets/media/NowPlayingPopout.h"
#include "widgets/media/NowPlayingService.h"
#include "widgets/popout/PopoutScrubber.h"
#include "widgets/popout/TransportButton.h"

#include "model/DockModelFixture.h"
#include "support/FakeMediaPlayers.h"
#include "support/Patience.h"
#include "support/QtPrinters.h"
#include "support/RunningAnimations.h"
#include "support/Snapshot.h"
#include "support/WidgetContexts.h"
#include "widgets/kit/FocusRing.h"
#include "widgets/kit/KeyedCrossFade.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SymbolTransition.h"
#include "widgets/media/NowPlayingWidget.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cmath>

namespace pelvane {

namespace {

using namespace std::chrono_literals;
using State = PointerTracking::State;

// The pointer at x with no button down. The height of 7 is the same in all reports; only x matters
// here.
State hover(double x)
{
    return {QPointF(x, 7), std::nullopt};
}
// The pointer is at x, the button went down at `at`; the two differ once a drag has moved.
State press(double x, double at)
{
    return {QPointF(x, 7), QPointF(at, 7)};
}
// Without a press this looks just like hovering; what makes it a release is the pressed report
// before it. No x means that the pointer has left the bar.
State released(std::optional<double> x)
{
    return {x ? std::optional(QPointF(*x, 7)) : std::nullopt, std::nullopt};
}

} // namespace

TEST(ScrubberGesture, PointerSequencesCommit)
{
    struct Case {
        const char* name;
        bool whileDragging;
        double width; // measured; 0 before any measurement
        QList<State> reports;
        QList<double> commits;
    };
    // A commit is x divided by the width, held between 0 and 1: 50 of 200 gives 0.25, and -5 of
    // 100 gives 0. A release commits the last pressed point, so releasing at 150 after a press at
    // 50 still gives 0.25, not 0.75. While dragging, each pressed report commits and the release
    // repeats the last value, hence the second 0 at the end. With width 0, x counts as if the bar
    // were 1 wide, so 3 is held to 1.
    const Case cases[] = {
        {"click commits once on release", false, 200, {hover(50), press(50, 50), released(50)}, {0.25}},
        {"press and release at one point, committing while dragging", true, 200,
            {press(50, 50), released(50)}, {0.25, 0.25}},
        {"drag out to the right and release", false, 200,
            {press(50, 50), press(120, 50), press(200, 50), released(std::nullopt)}, {1}},
        {"the release's own point is not used", false, 200, {press(50, 50), released(150)}, {0.25}},
        {"hovering never commits", true, 200, {hover(10), hover(100), released(std::nullopt)}, {}},
        {"before measuring, x 0.5 is 0.5", false, 0, {press(0.5, 0.5), released(0.5)}, {0.5}},
        {"before measuring, x 3 is 1", false, 0, {press(3, 3), released(3)}, {1}},
        {"every step while dragging", true, 100, {press(10, 10), press(20, 10), press(-5, 10), released(0)},
            {0.1, 0.2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh gesture for each case, as it remembers the press between reports.
        ScrubberGesture gesture;
        gesture.setWidth(c.width);
        QList<double> commits;
        for (const State& report : c.reports)
            commits << gesture.report(report, c.whileDragging);
        EXPECT_EQ(commits, c.commits);
    }
}

TEST(ScrubberGesture, DrawnValueAndLabelFollowADrag)
{
    ScrubberGesture gesture;
    gesture.setWidth(200);
    // Values outside the range are held to its ends. NaN compares false with both ends and would
    // slip through a plain clamp, so it is checked on its own.
    EXPECT_EQ(gesture.drawn(1.3), 1);
    EXPECT_EQ(gesture.drawn(-0.2), 0);
    EXPECT_EQ(gesture.drawn(std::nan("")), 0);
    gesture.report(hover(100), false);
    EXPECT_EQ(gesture.drawn(0.1), 0.1) << "hovering shows the value";
    EXPECT_EQ(gesture.labelValue(), std::nullopt);
    // 100 of 200 is 0.5. From here the pointer wins over the 0.1 passed in, and the label has a
    // value to show.
    gesture.report(press(100, 100), false);
    EXPECT_EQ(gesture.drawn(0.1), 0.5) << "dragging shows the pointer";
    EXPECT_EQ(gesture.labelValue(), 0.5);
}

TEST(PopoutScrubberWidget, RealPointerEventsCommitAndADisabledBarNever)
{
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        QList<double> commits;
        // With false the bar commits on release only; the single value expected below depends on
        // it.
        PopoutScrubber bar(false, [&](double value) { commits << value; });
        bar.resize(200, PopoutScrubber::stripHeight);
        bar.setScrubEnabled(enabled);
        bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
        // The pointer is tracked by a child of the bar, so events go to that child. A disabled bar
        // has none at this point.
        QWidget* target = bar.childAt(100, 7);
        if (!enabled) {
            EXPECT_EQ(target, nullptr) << "nothing tracks the pointer";
            EXPECT_FALSE(bar.isHovered());
            continue;
        }
        ASSERT_NE(target, nullptr);
        // Press at 150 (0.75), drag to 100 (0.5), release: only the place where the drag ended is
        // committed.
        QTest::mousePress(target, Qt::LeftButton, {}, QPoint(150, 7));
        QTest::mouseMove(target, QPoint(100, 7));
        QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(100, 7));
        EXPECT_EQ(commits, QList<double> {0.5});
    }
}

TEST(PopoutScrubberWidget, HoverThickensTheBarAlongASpringOnlyWhileEnabled)
{
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        // No callback is needed, since nothing is pressed.
        PopoutScrubber bar(true, {});
        bar.resize(200, PopoutScrubber::stripHeight);
        bar.setScrubEnabled(enabled);
        bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
        QWidget* target = bar.childAt(100, 7);
        if (!enabled) {
            EXPECT_EQ(target, nullptr);
            EXPECT_EQ(bar.shownBarHeight(), PopoutScrubber::barHeight);
            EXPECT_EQ(runningAnimations(bar), 0);
            continue;
        }
        ASSERT_NE(target, nullptr);
        // Sent directly, so the event has been handled when sendEvent returns and the first moment
        // of the animation can be checked.
        QMouseEvent move(QEvent::MouseMove, QPointF(50, 7), target->mapToGlobal(QPointF(50, 7)), Qt::NoButton,
            Qt::NoButton, {});
        QApplication::sendEvent(target, &move);
        EXPECT_TRUE(bar.isHovered());
        EXPECT_TRUE(bar.hoverMotion().isAnimating()) << "the look moves, it does not jump";
        // The spring has only just started, so the height is still that of rest.
        EXPECT_EQ(bar.shownBarHeight(), PopoutScrubber::barHeight);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !bar.hoverMotion().isAnimating(); }, patienceMs));
        // Compared exactly: the spring has to end on the target itself, not merely near it.
        EXPECT_EQ(bar.shownBarHeight(), PopoutScrubber::hoveredBarHeight);

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(target, &leave);
        EXPECT_FALSE(bar.isHovered());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !bar.hoverMotion().isAnimating(); }, patienceMs));
        EXPECT_EQ(bar.shownBarHeight(), PopoutScrubber::barHeight);
        EXPECT_EQ(runningAnimations(bar), 0) << "nothing runs at rest";
    }
}

namespace {

// The popout's service on fake players, with the clock, scheduler and workspace of the base
// fixture.
class NowPlayingPopoutTest : public testing::DockModelTest {
protected:
    FakeMediaPlayers players;
    // Declared after the players it is built on, so it is destroyed before them.
    NowPlayingService service {{players, clock, scheduler, nullptr, &workspace}};
    DockItem item = testing::widgetItem(WidgetKind::nowPlaying);
    std::unique_ptr<DockModel> model = makeModel({item});

    // Popouts and tiles find the service through this pointer, so it is set before a test's body
    // builds one, and cleared while the service still exists.
    NowPlayingPopoutTest() { NowPlayingService::setShared(&service); }
    ~NowPlayingPopoutTest() override { NowPlayingService::setShared(nullptr); }
    // Made anew at each call from the item in the model's layout. The item has to be there, as the
    // result of findItem is dereferenced.
    WidgetContext context() const { return WidgetContext::make(*model->layout().findItem(item.id), *model); }
    // Puts spotify on the list of running players and gives every query the same answer. The loop
    // looks at the queue again after each answer, so queries that an answer brings about are
    // served too.
    void play(const QVariantMap& spotify)
    {
        players.running[MusicPlayer::spotify] = true;
        emit players.playersChanged();
        while (!players.pendingQueries.empty())
            players.answer(spotify);
    }
    // The next poll, answered with `spotify`.
    void poll(const QVariantMap& spotify)
    {
        // Moves time by exactly one interval, which brings the next poll due.
        scheduler.advance(NowPlayingService::pollInterval);
        while (!players.pendingQueries.empty())
            players.answer(spotify);
    }
};

} // namespace

TEST_F(NowPlayingPopoutTest, TimesOfTheShownTrack)
{
    struct Case {
        const char* name;
        QVariantMap properties;
        std::chrono::milliseconds later;
        QString left, right;
        bool ticking;
    };
    // Both times drop the fraction: 10 + 4.5 s is 14.5, shown as 0:14, and the 185.5 s left are
    // shown as −3:05. Hours appear from 3600 s on. Past the end, 199 + 5 is held to the length of
    // 200, so 3:20 and −0:00. Without a length the position still runs, 3 + 2 = 5, but there is no
    // time left to show. A paused track stays at 10. The minus is the typographic sign, not a
    // hyphen.
    const Case cases[] = {
        {"10 s and 4.5 s of 200", FakeMediaPlayers::properties("Playing", "A", 200, 10), 4500ms, "0:14",
            "−3:05", true},
        {"an hour", FakeMediaPlayers::properties("Playing", "A", 3600, 0), 0ms, "0:00", "−1:00:00", true},
        {"just under", FakeMediaPlayers::properties("Playing", "A", 3599, 0), 0ms, "0:00", "−59:59", true},
        {"past the end", FakeMediaPlayers::properties("Playing", "A", 200, 199), 5000ms, "3:20", "−0:00",
            true},
        {"no length", FakeMediaPlayers::properties("Playing", "A", 0, 3), 2000ms, "0:05", "--:--", true},
        {"paused", FakeMediaPlayers::properties("Paused", "A", 200, 10), 5000ms, "0:10", "−3:10", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NowPlayingPopout popout(context());
        popout.show();
        play(c.properties);
        // Polls that come due here stay unanswered, so the time shown is worked out from the last
        // answer and the clock.
        scheduler.advance(c.later);
        EXPECT_EQ(popout.leftTime(), c.left);
        EXPECT_EQ(popout.rightTime(), c.right);
        EXPECT_EQ(popout.isTicking(), c.ticking);
        // std::string makes this compare the text rather than two pointers. Without a length there
        // is no place to seek to.
        EXPECT_EQ(popout.positionBar()->isScrubEnabled(), c.name != std::string("no length"));
        // The service lives on into the next case. Failing what is still asked clears the track,
        // so that the next popout does not begin with the old one.
        popout.hide();
        while (!players.pendingQueries.empty())
            players.answer(std::unexpected(MediaPlayers::Failure::failed));
        // Lets work that is still scheduled come due now, and fails the queries it brings.
        scheduler.advance(10s);
        while (!players.pendingQueries.empty())
            players.answer(std::unexpected(MediaPlayers::Failure::failed));
    }
}

TEST_F(NowPlayingPopoutTest, SeekAndVolumeCommitThroughTheService)
{
    NowPlayingPopout popout(context());
    popout.show();
    play(FakeMediaPlayers::properties("Paused", "A", 240, 10, 0.3));
    ASSERT_TRUE(popout.volumeBar()->isVisible());
    EXPECT_EQ(popout.playPauseButton()->symbol(), "play.fill");

    // Presses and releases at one point, given as a fraction of the bar's width and rounded to a
    // whole pixel.
    const auto drag = [](PopoutScrubber* bar, double fraction) {
        QWidget* target = bar->childAt(1, 7);
        ASSERT_NE(target, nullptr);
        const QPoint at(int(std::round(fraction * bar->width())), 7);
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    };
    // At 240 pixels for 240 s, one pixel is one second. The middle is 120 s, and the log shows it
    // in microseconds, followed by the distance from the old position: 120 - 10 = 110 s.
    popout.positionBar()->setFixedWidth(240);
    drag(popout.positionBar(), 0.5);
    EXPECT_EQ(players.log.filter("seek"), QStringList {"seek spotify /t/1 120000000 110000000"}) << "once";

    // At 1000 pixels a tenth of a percent can be hit. Volume is rounded to whole percents: 12.5
    // becomes 13, sent as 0.13, and 12.4 becomes 12.
    popout.volumeBar()->setFixedWidth(1000);
    drag(popout.volumeBar(), 0.125);
    EXPECT_EQ(players.log.filter("volume"), QStringList {"volume spotify 0.13"})
        << "the release repeats nothing";
    drag(popout.volumeBar(), 0.124);
    EXPECT_EQ(players.log.filter("volume").last(), "volume spotify 0.12");

    // The symbol changes with the click, before the player has answered anything.
    QTest::mouseClick(popout.playPauseButton(), Qt::LeftButton);
    EXPECT_EQ(players.log.last(), "send spotify playPause");
    EXPECT_EQ(popout.playPauseButton()->symbol(), "pause.fill");
}

// Worked by keyboard and screen reader: previous, play/pause and next are named buttons, the position
// and the volume sliders with their values (seconds, percent); Tab reaches them in reading order,
// each ringed; Space and Return press a button, so does the reader's "Press"; the arrow keys move a
// slider a step (5 s, 5 %) and commit it, and so does the reader setting its value.
TEST_F(NowPlayingPopoutTest, WorkedByKeyboardAndScreenReader)
{
    NowPlayingPopout popout(context());
    popout.show();
    // Keyboard focus exists only in the active window, so the focus checks below need this and the
    // wait after it.
    QApplication::setActiveWindow(&popout);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&popout));
    play(FakeMediaPlayers::properties("Paused", "A", 240, 10, 0.3));
    ASSERT_TRUE(popout.volumeBar()->isVisible());

    // The order of the rows is the Tab order that the loop checks. The volume of 0.3 is read out
    // as 30 percent.
    const struct {
        QWidget* control;
        QAccessible::Role role;
        const char* name;
        std::optional<double> value, maximum;
    } controls[] = {
        {popout.positionBar(), QAccessible::Slider, "Playback Position", 10, 240},
        {popout.previousButton(), QAccessible::Button, "Previous Track", {}, {}},
        {popout.playPauseButton(), QAccessible::Button, "Play", {}, {}},
        {popout.nextButton(), QAccessible::Button, "Next Track", {}, {}},
        {popout.volumeBar(), QAccessible::Slider, "Volume", 30, 100},
    };
    // The reason matters: focus is given as if by Tab, so the first control has its ring like
    // those reached by the key.
    popout.positionBar()->setFocus(Qt::TabFocusReason);
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(c.control);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), c.role);
        EXPECT_EQ(face->text(QAccessible::Name), c.name);
        EXPECT_TRUE(face->state().focusable);
        if (c.value) {
            QAccessibleValueInterface* value = face->valueInterface();
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->currentValue().toDouble(), *c.value);
            EXPECT_EQ(value->maximumValue().toDouble(), *c.maximum);
        }
        EXPECT_EQ(QApplication::focusWidget(), c.control) << "Tab comes here next";
        const FocusRing* ring = FocusRing::of(c.control);
        EXPECT_TRUE(ring && ring->isVisible());
        // Pressed after the checks, so each round begins with the focus where the row expects it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    QTest::keyClick(popout.playPauseButton(), Qt::Key_Space);
    EXPECT_EQ(players.log.last(), "send spotify playPause");
    // The name follows the state: "Play" before the key, "Pause" after it.
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(popout.playPauseButton())->text(QAccessible::Name), "Pause");
    QTest::keyClick(popout.nextButton(), Qt::Key_Return);
    EXPECT_EQ(players.log.last(), "send spotify next");
    QAccessibleInterface* previous = QAccessible::queryAccessibleInterface(popout.previousButton());
    previous->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return players.log.last() == "send spotify previous"; }, patienceMs))
        << "a pressed button clicks a moment later";

    // From 10 s one step leads to 15 s, a distance of 5 s. The track plays since the Space key,
    // but the clock has not been moved, so it still stands at 10 s.
    QTest::keyClick(popout.positionBar(), Qt::Key_Right);
    EXPECT_EQ(players.log.filter("seek"), QStringList {"seek spotify /t/1 15000000 5000000"});
    // 30 percent less a step of 5 gives 25.
    QTest::keyClick(popout.volumeBar(), Qt::Key_Left);
    EXPECT_EQ(players.log.filter("volume"), QStringList {"volume spotify 0.25"});
    // The reader sets the value on the slider's own scale, so 50 means percent and goes out as
    // 0.5.
    QAccessible::queryAccessibleInterface(popout.volumeBar())->valueInterface()->setCurrentValue(50);
    EXPECT_EQ(players.log.filter("volume").last(), "volume spotify 0.5");
    QApplication::setActiveWindow(nullptr);
}

TEST_F(NowPlayingPopoutTest, ACoverFadesInAnotherTrackBlendsInAndPlayPauseSwaps)
{
    QTemporaryDir dir;
    // A real file, read through its URL, so the cover arrives later than the track and can be seen
    // fading in.
    const QString path = dir.filePath("cover.png");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path));
    const QString art = QUrl::fromLocalFile(path).toString();
    // Title, length and cover are the same for all tracks here, so only the id can tell one from
    // another.
    const auto track = [&](const char* status, const char* id) {
        return FakeMediaPlayers::properties(status, "A", 200, 10, 0.5, art, QString::fromLatin1(id));
    };

    NowPlayingPopout popout(context());
    popout.show();
    play(track("Playing", "/t/1"));
    // Checked before the event loop runs again, while the blend that play() set off has only
    // begun.
    EXPECT_TRUE(popout.trackFade().isFading()) << "the track comes in from the idle row";
    ASSERT_TRUE(QTest::qWaitFor([&] { return popout.showsCoverImage(); }, patienceMs));
    EXPECT_TRUE(popout.coverOpacity().isAnimating()) << "the cover fades in as it arrives";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !popout.coverOpacity().isAnimating() && !popout.trackFade().isFading(); }, patienceMs));
    EXPECT_EQ(popout.coverOpacity().value(), 1);

    poll(track("Playing", "/t/1"));
    EXPECT_FALSE(popout.trackFade().isFading()) << "news of the same track draws at once";
    // A new id is enough to blend, even though the title and cover look the same.
    poll(track("Playing", "/t/2"));
    EXPECT_TRUE(popout.trackFade().isFading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popout.trackFade().isFading(); }, patienceMs));

    QTest::mouseClick(popout.playPauseButton(), Qt::LeftButton);
    EXPECT_EQ(popout.playPauseButton()->symbol(), "play.fill");
    // The outgoing symbol is kept for the swap, while symbol() already gives the new one.
    EXPECT_EQ(popout.playPauseButton()->transition().leaving(), "pause.fill");
    ASSERT_TRUE(QTest::qWaitFor([&] { return runningAnimations(popout) == 0; }, patienceMs))
        << "nothing runs once the swap is over";

    service.start(); // another viewer keeps the polls going
    popout.hide();
    // The popout still takes in the new state while hidden; it only leaves out the blend, although
    // the track is another one.
    poll(track("Paused", "/t/3"));
    EXPECT_EQ(popout.state()->trackID, "/t/3");
    EXPECT_FALSE(popout.trackFade().isFading()) << "out of sight nothing moves";
    EXPECT_EQ(runningAnimations(popout), 0);
    // Gives back the viewer added above.
    service.stop();
}

TEST_F(NowPlayingPopoutTest, IdleRowAndFooterOfInstalledPlayers)
{
    // Nothing announces this change, so each set of installed players is read by a newly built
    // popout.
    players.installed[MusicPlayer::music] = "file:///apps/rhythmbox.desktop";
    {
        NowPlayingPopout popout(context());
        EXPECT_EQ(popout.shownTexts(), (QStringList {"Not Playing", "Start a music player", "Open Music"}));
    }
    players.installed[MusicPlayer::spotify] = "file:///apps/spotify.desktop";
    {
        NowPlayingPopout popout(context());
        // Skips the two idle lines, which are the same as above.
        EXPECT_EQ(popout.shownTexts().mid(2), (QStringList {"Open Music", "Open Spotify"}));
    }
    NowPlayingPopout popout(context());
    popout.show();
    play(FakeMediaPlayers::properties("Playing", "Song", 200, 10));
    // Both applications are installed, but while a track is shown the footer offers only the one
    // it comes from.
    EXPECT_EQ(popout.shownTexts(), (QStringList {"Song", "", "0:10", "−3:10", "Open Spotify"}));
}

} // namespace pelvane

namespace pelvane {

TEST_F(NowPlayingPopoutTest, SnapshotsOfEveryLayout)
{
    // Something is drawn where each view puts its parts; PELVANE_SNAPSHOT_DIR keeps the pictures.
    const auto inked = [](const QImage& image, const QRect& box) {
        // The bounds are inclusive, because bottom() and right() of a QRect are its last row and
        // column.
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (qAlpha(image.pixel(x, y)) > 0)
                    return true;
            }
        }
        return false;
    };
    const auto tile = [&](DockEdge edge, const QString& styleID, const QString& name) {
        WidgetContext c
            = widgetContext(WidgetKind::nowPlaying, edge, 48, style(WidgetKind::nowPlaying, styleID));
        NowPlayingWidget widget(c);
        widget.resize(c.size.toSize());
        const QImage image = renderWidget(widget);
        saveSnapshot(image, name);
        ASSERT_FALSE(image.isNull());
        // Rounded outwards, so a button at fractional coordinates lies wholly inside the box.
        const QRect play = widget.partRect(NowPlayingWidget::Part::playPause).toAlignedRect();
        // An empty rectangle means that this layout has no play button, which is allowed.
        EXPECT_TRUE(play.isEmpty() || inked(image, play)) << name.toStdString();
        EXPECT_TRUE(inked(image, image.rect())) << name.toStdString();
    };
    // Taken before play(), while there is no track to show.
    tile(DockEdge::bottom, "full", "empty");
    {
        NowPlayingPopout popout(context());
        // The popout is not shown here, so it has to be given its size before it is drawn.
        popout.adjustSize();
        saveSnapshot(renderWidget(popout), "popout-idle");
    }
    play(FakeMediaPlayers::properties("Playing", "Song", 200, 10));
    tile(DockEdge::bottom, "full", "full");
    tile(DockEdge::left, "full", "column");
    tile(DockEdge::bottom, "mini", "mini");
    NowPlayingPopout popout(context());
    popout.adjustSize();
    const QImage image = renderWidget(popout);
    saveSnapshot(image, "popout-playing");
    TransportButton* button = popout.playPauseButton();
    // The button's own origin is mapped into the popout, whose coordinates the picture uses.
    EXPECT_TRUE(inked(image, QRect(button->mapTo(&popout, QPoint()), button->size())));
}

} // namespace pelvane
