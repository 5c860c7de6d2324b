/*
 * Runs the now-playing tile, its menu and its customize page on a real dock model, with the
 * service fed by scripted players. A test stores an item's settings, builds a view from a context
 * of the model, lets players answer, and reads the result from the view, the stored settings or
 * the calls logged by the fakes. The views reach the service through its shared pointer, which the
 * fixture sets and clears. Polls and song positions follow the manual scheduler, but cross-fades
 * and symbol swaps run in real time and are waited for.
 */
#include "widgets/media/NowPlayingCustomize.h"
#include "widgets/media/NowPlayingMenu.h"
#include "widgets/media/NowPlayingService.h"
#include "widgets/media/NowPlayingWidget.h"

#include "model/DockModelFixture.h"
#include "support/FakeMediaPlayers.h"
#include "support/Patience.h"
#include "support/QtPrinters.h"
#include "support/RunningAnimations.h"
#include "widgets/kit/CustomizePicker.h"
#include "widgets/kit/CustomizeToggle.h"
#include "widgets/kit/KeyedCrossFade.h"
#include "widgets/kit/PopoutSwitch.h"
#include "widgets/kit/SymbolTransition.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <cmath>

namespace pelvane {

namespace {

using namespace std::chrono_literals;

// Now-playing views of one item in a model, over the application's service on scripted players.
class NowPlayingViewsTest : public testing::DockModelTest {
protected:
    // The clock, scheduler and workspace used below come from the base fixture, so they exist
    // before the service and outlive it.
    FakeMediaPlayers players;
    NowPlayingService service {{players, clock, scheduler, nullptr, &workspace}};
    DockItem item;
    std::unique_ptr<DockModel> model;

    NowPlayingViewsTest() { NowPlayingService::setShared(&service); }
    // Runs before the members are destroyed, so the shared pointer is cleared while the service
    // still exists.
    ~NowPlayingViewsTest() override { NowPlayingService::setShared(nullptr); }

    // Replaces the model with one holding a single new item. Views of the previous model should be
    // gone by then, which the tests ensure by keeping each widget within its loop pass.
    void makeItem(QMap<QString, QString> settings = {}, DockSettings dock = {})
    {
        item = testing::widgetItem(WidgetKind::nowPlaying, std::move(settings));
        model = makeModel({item}, dock);
    }
    // Built afresh at each call, so it reflects what is stored now. A view that already exists
    // gets such changes through setContext.
    WidgetContext context() const { return WidgetContext::make(*model->layout().findItem(item.id), *model); }
    // Returns nullopt for a missing key, which keeps a removed setting apart from one stored as an
    // empty string.
    std::optional<QString> setting(const QString& key) const
    {
        const auto stored = model->layout().findItem(item.id)->settings;
        return stored.contains(key) ? std::optional(stored.value(key)) : std::nullopt;
    }
    // One pass in which each running player answers: its properties, or denied.
    void pass(std::optional<QVariantMap> music, std::optional<QVariantMap> spotify)
    {
        // An argument has three meanings: nullopt is a player that does not run, an empty map one
        // that denies access, and a filled map its answer.
        players.running[MusicPlayer::music] = music.has_value();
        players.running[MusicPlayer::spotify] = spotify.has_value();
        service.refreshAll();
        // A loop is needed because the second player is asked only after the first has answered.
        while (!players.pendingQueries.empty()) {
            const MusicPlayer player = players.nextQueried();
            const auto& answer = player == MusicPlayer::music ? music : spotify;
            // Dereferencing is valid because only a running player is asked, and the flags above
            // make a player run only if its argument has a value.
            if (answer->isEmpty())
                players.answer(std::unexpected(MediaPlayers::Failure::denied));
            else
                players.answer(*answer);
        }
    }
    // Builds a new menu, lists its entries as text and triggers the one named by the argument.
    // Each text is taken before its trigger, so the returned list shows the marks from before the
    // choice; a second call shows the effect.
    QStringList menuEntries(const QString& choose = {})
    {
        QMenu menu;
        NowPlayingMenu {context()}.addTo(menu);
        QStringList texts;
        for (QAction* action : menu.actions()) {
            if (action->menu()) {
                for (QAction* sub : action->menu()->actions()) {
                    // Entries of a submenu are listed with their parent's title, but are chosen by
                    // their own text alone, such as "Spotify".
                    texts << action->text() + " > " + sub->text() + (sub->isChecked() ? " ✓" : "");
                    if (sub->text() == choose)
                        sub->trigger();
                }
                continue;
            }
            texts << (action->isSeparator() ? QStringLiteral("-")
                                            : action->text() + (action->isChecked() ? " ✓" : ""));
            if (action->text() == choose)
                action->trigger();
        }
        return texts;
    }
};

// As an argument of pass this is a running player that denies access, whereas {} is a player that
// does not run.
const QVariantMap none;

} // namespace

// Each row gives settings, player answers, edge and style, and expects one layout with its texts.
// The widget is never shown, so layout and texts must be right as soon as it is built.
TEST_F(NowPlayingViewsTest, LayoutFollowsOptionsStateEdgeAndAccess)
{
    struct Case {
        const char* name;
        QMap<QString, QString> settings;
        std::optional<QVariantMap> music, spotify; // an empty map: denied
        DockEdge edge;
        QString style;
        NowPlayingWidget::Layout layout;
        QStringList texts;
    };
    using L = NowPlayingWidget::Layout;
    // Length 200 s and position 10 s, hence "3:20" (3 * 60 + 20) and "0:10" in the rows below. On
    // a side edge only the title remains, and mini shows no text.
    const QVariantMap song = FakeMediaPlayers::properties("Playing", "Song", 200, 10);
    // An empty tile has two messages. In the row with source music the refusal comes from spotify,
    // yet the tile reports no access, so the mark counts even for a player that is not the chosen
    // source.
    const QStringList notPlaying {"Not Playing", "Start a music player"};
    const QStringList noAccess {"No Access", "The player refused to be controlled"};
    // Stored values are matched exactly: only "1" hides, and "Music" with a capital or an empty
    // string falls back to automatic. Hiding also needs that no state is left, so a paused player
    // keeps the tile.
    const Case cases[] = {
        {"idle, hiding", {{"hideIdle", "1"}}, {}, {}, DockEdge::bottom, "full", L::hidden, {}},
        {"idle, \"true\" is no hiding", {{"hideIdle", "true"}}, {}, {}, DockEdge::bottom, "full", L::empty,
            notPlaying},
        {"idle mini", {}, {}, {}, DockEdge::bottom, "mini", L::mini, {}},
        {"paused while hiding stays", {{"hideIdle", "1"}}, {}, FakeMediaPlayers::properties("Paused", "P"),
            DockEdge::bottom, "full", L::full, {"P", "0:10", "3:20"}},
        {"bottom", {}, {}, song, DockEdge::bottom, "full", L::full, {"Song", "0:10", "3:20"}},
        {"side", {}, {}, song, DockEdge::left, "full", L::column, {"Song"}},
        {"mini on a side", {}, {}, song, DockEdge::right, "mini", L::mini, {}},
        {"source \"Music\" is automatic", {{"source", "Music"}}, {}, song, DockEdge::bottom, "full", L::full,
            {"Song", "0:10", "3:20"}},
        {"empty source is automatic", {{"source", ""}}, {}, song, DockEdge::bottom, "full", L::full,
            {"Song", "0:10", "3:20"}},
        {"music while only spotify plays", {{"source", "music"}}, {}, song, DockEdge::bottom, "full",
            L::empty, notPlaying},
        {"denied by spotify, source music", {{"source", "music"}}, {}, none, DockEdge::bottom, "full",
            L::empty, noAccess},
        {"untitled", {}, FakeMediaPlayers::properties("Paused", "", 0, 7), {}, DockEdge::bottom, "full",
            L::full, {"Unknown Track", "0:07", "--:--"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DockSettings dock;
        dock.edge = c.edge;
        QMap<QString, QString> settings = c.settings;
        settings.insert(WidgetStyle::settingKey, c.style);
        makeItem(settings, dock);
        // The service lives through all rows. Each pass sets both running flags anew, so a player
        // from the row before does not linger.
        pass(c.music, c.spotify);
        NowPlayingWidget widget(context());
        EXPECT_EQ(widget.layout(), c.layout);
        EXPECT_EQ(widget.shownTexts(), c.texts);
    }
}

TEST_F(NowPlayingViewsTest, AHiddenTileCollapsesAndComesBackByItself)
{
    makeItem({{"hideIdle", "1"}});
    // Counts the changes of the collapsed set. The final count of 4 is: hidden at show, back with
    // the player, hidden when it quits, back when hiding is switched off.
    QSignalSpy changes(model.get(), &DockModel::collapsedWidgetsChanged);
    NowPlayingWidget widget(context());
    widget.resize(widget.context().size.toSize());
    EXPECT_EQ(changes.count(), 0) << "told only once shown";
    widget.show();
    EXPECT_TRUE(model->collapsedWidgets().contains(item.id));
    // The tile has to stay a viewer while collapsed. Otherwise nobody would ask the player that
    // appears next, and the tile could not come back.
    EXPECT_EQ(service.viewers(), 1) << "a collapsed tile still looks";
    players.running[MusicPlayer::spotify] = true;
    emit players.playersChanged();
    // Can be answered without advancing time, because a player that appears is asked at once.
    players.answer(FakeMediaPlayers::properties("Playing", "Back"));
    EXPECT_FALSE(model->collapsedWidgets().contains(item.id));
    EXPECT_EQ(widget.layout(), NowPlayingWidget::Layout::full);

    // Each change of hidden is told: the player quits, then hiding is switched off.
    players.running[MusicPlayer::spotify] = false;
    emit players.playersChanged();
    EXPECT_TRUE(model->collapsedWidgets().contains(item.id));
    // Passing nullopt removes the setting. The widget takes the change from the new context on the
    // next line.
    model->setSetting(std::nullopt, QStringLiteral("hideIdle"), item.id);
    widget.setContext(context());
    EXPECT_FALSE(model->collapsedWidgets().contains(item.id));
    // Hiding is off but there is still no player, so the tile returns with its empty layout rather
    // than a track.
    EXPECT_EQ(widget.layout(), NowPlayingWidget::Layout::empty);
    EXPECT_EQ(changes.count(), 4);
    widget.hide();
    EXPECT_EQ(service.viewers(), 0);
}

// Between polls the shown position is the polled one plus the time since, but only while playing
// and never beyond a known length.
TEST_F(NowPlayingViewsTest, ProgressMovesOnlyWhilePlaying)
{
    struct Case {
        const char* name;
        QVariantMap properties;
        // Time between the answer and the check.
        std::chrono::milliseconds later;
        QString elapsed;
        QString total;
        double fraction;
        bool ticking;
    };
    // Traced: 10 + 1.5 = 11.5 s shows as "0:11", rounded down, while the bar keeps the exact 11.5
    // / 240. 250 + 1 is cut to 240, so the bar is full. Without a length 5 + 2 gives "0:07" and
    // the bar stays at 0. Paused, 5 s change nothing.
    const Case cases[] = {
        {"polled 1.5 s ago at 10 s", FakeMediaPlayers::properties("Playing", "A", 240, 10), 1500ms, "0:11",
            "4:00", 11.5 / 240, true},
        {"past the end", FakeMediaPlayers::properties("Playing", "A", 240, 250), 1000ms, "4:00", "4:00", 1,
            true},
        {"no length", FakeMediaPlayers::properties("Playing", "A", 0, 5), 2000ms, "0:07", "--:--", 0, true},
        {"paused", FakeMediaPlayers::properties("Paused", "A", 240, 10), 5000ms, "0:10", "4:00", 10.0 / 240,
            false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeItem();
        NowPlayingWidget widget(context());
        widget.resize(widget.context().size.toSize());
        widget.show();
        players.running[MusicPlayer::spotify] = true;
        emit players.playersChanged();
        players.answer(c.properties);
        // Rows of 2 s and more also reach the next poll. It is left unanswered here, so the checks
        // still rest on the answer above.
        scheduler.advance(c.later);
        EXPECT_EQ(widget.isTicking(), c.ticking);
        // Skips the title and compares the two times.
        EXPECT_EQ(widget.shownTexts().mid(1), (QStringList {c.elapsed, c.total}));
        EXPECT_DOUBLE_EQ(widget.progressFraction(), c.fraction);
        widget.hide();
        // With the widget hidden nobody looks, so this long wait starts no new polls.
        scheduler.advance(10s);
        // Queries left open are failed, so that the answer of the next row does not meet an old
        // one. It is a loop because an answer can bring on a further query.
        while (!players.pendingQueries.empty())
            players.answer(std::unexpected(MediaPlayers::Failure::failed));
    }
}

// No source is stored, so automatic applies, and the commands must go to spotify as the player
// whose track is shown.
TEST_F(NowPlayingViewsTest, TransportButtonsGoToTheShownPlayer)
{
    makeItem();
    NowPlayingWidget widget(context());
    widget.resize(widget.context().size.toSize());
    widget.show();
    players.running[MusicPlayer::spotify] = true;
    emit players.playersChanged();
    players.answer(FakeMediaPlayers::properties("Playing", "A"));
    const struct {
        NowPlayingWidget::Part part;
        QString sent;
    } clicks[] = {
        {NowPlayingWidget::Part::playPause, "send spotify playPause"},
        {NowPlayingWidget::Part::next, "send spotify next"},
        {NowPlayingWidget::Part::previous, "send spotify previous"},
    };
    for (const auto& click : clicks) {
        // Clicks are aimed at the rectangle the widget reports for the part, so the test does not
        // depend on fixed coordinates.
        const QRectF box = widget.partRect(click.part);
        ASSERT_FALSE(box.isEmpty());
        ASSERT_TRUE(widget.rect().contains(box.toAlignedRect())) << "whole in the tile";
        QTest::mouseClick(&widget, Qt::LeftButton, {}, box.center().toPoint());
        EXPECT_EQ(players.log.last(), click.sent);
    }
    // playPause was sent once and turned the state to paused at once. The fake has not finished
    // the command, and next and previous leave the state alone.
    EXPECT_FALSE(service.state(MusicPlayer::spotify)->isPlaying) << "the symbol swaps before the answer";
}

TEST_F(NowPlayingViewsTest, AnotherTrackBlendsInAndPlayPauseSwapsItsSymbol)
{
    makeItem();
    NowPlayingWidget widget(context());
    widget.resize(widget.context().size.toSize());
    widget.show();
    // Answers all open queries alike. Only status and track ID vary, and the ID decides whether
    // the tile sees another track.
    const auto answer = [&](const char* status, const char* id) {
        while (!players.pendingQueries.empty())
            players.answer(
                FakeMediaPlayers::properties(status, "A", 200, 10, 0.5, {}, QString::fromLatin1(id)));
    };
    const auto poll = [&](const char* status, const char* id) {
        // Brings the next poll only while there is a viewer, either the shown widget or the extra
        // start further down.
        scheduler.advance(NowPlayingService::pollInterval);
        answer(status, id);
    };
    players.running[MusicPlayer::spotify] = true;
    emit players.playersChanged();
    answer("Playing", "/t/1");
    EXPECT_TRUE(widget.isMoving()) << "the track comes in over the empty tile";
    // The fade is keyed by track ID, so it starts when the ID changes and not on each answer.
    EXPECT_EQ(widget.trackFade().key(), "/t/1");
    // Waits in real time, as animations do not follow the manual scheduler.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !widget.isMoving(); }, patienceMs));
    EXPECT_EQ(runningAnimations(widget), 0) << "nothing runs at rest";

    poll("Playing", "/t/1");
    EXPECT_FALSE(widget.isMoving()) << "news of the same track draws at once";
    poll("Playing", "/t/2");
    EXPECT_TRUE(widget.trackFade().isFading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !widget.isMoving(); }, patienceMs));

    QTest::mouseClick(
        &widget, Qt::LeftButton, {}, widget.partRect(NowPlayingWidget::Part::playPause).center().toPoint());
    // The symbol names what a click would do: after pausing it offers play, while the pause symbol
    // is on its way out.
    EXPECT_EQ(widget.playSymbol().symbol(), "play.fill") << "swapped before the player answers";
    EXPECT_EQ(widget.playSymbol().leaving(), "pause.fill");
    // The swap has to finish first, or what still runs of it would blur the check that a hidden
    // widget does not move.
    ASSERT_TRUE(QTest::qWaitFor([&] { return runningAnimations(widget) == 0; }, patienceMs));

    service.start(); // another viewer keeps the polls going
    widget.hide();
    // A hidden widget still takes in the answer, so it is up to date when shown again: the symbol
    // returns to pause because the player reports playing, but without an animation.
    poll("Playing", "/t/3");
    EXPECT_EQ(widget.playSymbol().symbol(), "pause.fill");
    EXPECT_FALSE(widget.isMoving()) << "out of sight nothing moves";
    // Balances the extra start above and leaves no viewer behind.
    service.stop();
}

TEST_F(NowPlayingViewsTest, MenuChoosesTheSourceHidingAndOpensInstalledPlayers)
{
    makeItem();
    // Nothing is stored yet, and the menu marks Automatic as the value in force.
    EXPECT_EQ(menuEntries(),
        (QStringList {"Source > Automatic ✓", "Source > Music", "Source > Spotify",
            "Hide When No Player Is Running", "-"}));
    menuEntries("Automatic");
    EXPECT_EQ(setting("source"), "auto") << "the menu always writes";
    menuEntries("Spotify");
    EXPECT_EQ(setting("source"), "spotify");
    menuEntries("Hide When No Player Is Running");
    EXPECT_EQ(setting("hideIdle"), "1");
    EXPECT_TRUE(menuEntries().contains("Hide When No Player Is Running ✓"));
    menuEntries("Hide When No Player Is Running");
    // Switching hiding off removes the key instead of storing a second value.
    EXPECT_EQ(setting("hideIdle"), std::nullopt);

    players.installed[MusicPlayer::music] = "file:///apps/rhythmbox.desktop";
    // Skips the three sources and the hiding entry, which come first in the list. What remains are
    // the entries that depend on installed players.
    EXPECT_EQ(menuEntries().mid(4), (QStringList {"Open Music", "-"}));
    players.installed[MusicPlayer::spotify] = "file:///apps/spotify.desktop";
    EXPECT_EQ(menuEntries("Open Spotify").mid(4), (QStringList {"Open Music", "Open Spotify", "-"}));
    EXPECT_EQ(workspace.openedApplications, QStringList {"file:///apps/spotify.desktop"});

    // Music does not run and spotify denies access. One denied player is enough for the settings
    // entry to appear, after the 4 fixed entries and the 2 for opening players.
    pass({}, none);
    EXPECT_EQ(menuEntries().mid(6), (QStringList {"Automation Settings…", "-"}));
    menuEntries("Automation Settings…");
    EXPECT_EQ(workspace.openedURLs,
        QStringList {"x-apple.systempreferences:com.apple.preference.security?Privacy_Automation"})
        << "the workspace answers the address, here by refusing it";
}

// The page shows a value it does not know as the default, without depending on who stored it, and
// a choice equal to the default clears the key.
TEST_F(NowPlayingViewsTest, CustomizePageShowsWhatIsStoredAndRemovesDefaults)
{
    struct Case {
        const char* name;
        QMap<QString, QString> settings;
        QString shownSource;
        bool shownHide;
    };
    // "Spotify" with a capital and the menu's "auto" both show as Automatic, and "true" shows as
    // off: the same exact matching as in the tile.
    const Case cases[] = {
        {"new item", {}, "Automatic", false},
        {"music", {{"source", "music"}}, "Music", false},
        {"capitalised", {{"source", "Spotify"}}, "Automatic", false},
        {"menu's auto", {{"source", "auto"}}, "Automatic", false},
        {"\"true\" is off", {{"hideIdle", "true"}}, "Automatic", false},
        {"on", {{"hideIdle", "1"}}, "Automatic", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeItem(c.settings);
        NowPlayingCustomize page(context());
        EXPECT_EQ(page.sourcePicker()->shownTitle(), c.shownSource);
        // The knob rests at its end position, 0 or 1, as soon as the page is built, with no slide
        // from the default.
        EXPECT_EQ(page.hideToggle()->toggle()->knobPosition(), c.shownHide ? 1.0 : 0.0);
    }

    // Starts from two values that count as defaults though something is stored, to see that a
    // choice replaces or removes them.
    makeItem({{"source", "Spotify"}, {"hideIdle", "true"}});
    NowPlayingCustomize page(context());
    const QList<QAction*> options = page.sourcePicker()->button()->menu()->actions();
    ASSERT_EQ(options.size(), 3);
    // The options are in the order Automatic, Music, Spotify, so index 1 writes "music" and index
    // 0 clears the key, where the menu would write "auto".
    options[1]->trigger();
    EXPECT_EQ(setting("source"), "music");
    options[0]->trigger();
    EXPECT_EQ(setting("source"), std::nullopt) << "Automatic removes the option";
    // The stored "true" counts as off, so the first click switches hiding on and overwrites it
    // with "1".
    QTest::mouseClick(page.hideToggle()->toggle(), Qt::LeftButton);
    EXPECT_EQ(setting("hideIdle"), "1");
    // Hands the page the new value before the second click, which then switches off and removes
    // the key.
    page.setContext(context());
    QTest::mouseClick(page.hideToggle()->toggle(), Qt::LeftButton);
    EXPECT_EQ(setting("hideIdle"), std::nullopt);
}

} // namespace pelvane
