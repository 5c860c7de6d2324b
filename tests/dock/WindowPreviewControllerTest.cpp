/*
 * Drives the preview controller with a fake pointer, window list, capture and clock, and checks
 * which application's row is on screen after each step. A test moves the pointer through the
 * model, lets time pass with advance(), and the controller then asks the capture for pictures and
 * shows, switches or hides its panel. The results are read back from the panel's row and cards and
 * from what the fakes recorded. The offsets of the tiles have to be known before hover() can be
 * used, so SetUp() finds them first.
 */
#include "model/DockModelFixture.h"

#include "dock/previews/PreviewCard.h"
#include "dock/previews/PreviewPanel.h"
#include "dock/previews/PreviewRow.h"
#include "dock/previews/WindowPreviewController.h"
#include "support/FakePointer.h"
#include "support/FakeWindowCapture.h"

#include <QCoreApplication>
#include <QTest>

namespace pelvane::testing {
namespace {

using namespace std::chrono_literals;

// The previews over a model with two running applications, "mail" (pid 10) and "editor" (pid 11),
// each with windows in the fake window system and pictures the fake capture hands out on request.
class WindowPreviewControllerTest : public DockModelTest {
protected:
    static constexpr qint32 mail = 10;
    static constexpr qint32 editor = 11;

    FakePointer pointer;
    FakeWindowCapture capture;
    // The controller gets this through a callback that reads the member on each call, so a test
    // can clear it halfway and the next call finds no anchor.
    std::optional<PreviewAnchor> anchor = PreviewAnchor {QPointF(300, 120), DockEdge::bottom};
    std::unique_ptr<DockModel> model;
    std::unique_ptr<WindowPreviewController> controller;
    QHash<qint32, double> offsets; // where the pointer rests on each application's tile
    // Answer every capture as soon as it is asked for.
    bool answersAtOnce = true;

    void SetUp() override
    {
        workspace.applications = {app(mail, "mail"), app(editor, "editor")};
        model = makeModel({});
        windowSystem.addWindow(window(100, mail, "Inbox", QRectF(0, 0, 600, 400)));
        // Window 101 has no title and no shot, so its card has to fall back on the application's
        // name and an empty picture.
        windowSystem.addWindow(window(101, mail, "", QRectF(650, 0, 300, 200), true));
        // Window 102 is the one that is not standard, so it must never get a card.
        windowSystem.addWindow(window(102, mail, "Find", QRectF(0, 0, 200, 100), false, false));
        windowSystem.addWindow(window(110, editor, "notes.txt", QRectF(0, 0, 800, 600)));
        // A shot is given a title and a frame but no window id, so these repeat the values of
        // windows 100 and 110 exactly.
        capture.shotsByPid[mail] = {shot("Inbox", QRectF(0, 0, 600, 400), Qt::red)};
        capture.shotsByPid[editor] = {shot("notes.txt", QRectF(0, 0, 800, 600), Qt::blue)};
        controller = std::make_unique<WindowPreviewController>(
            *model, [this] { return anchor; },
            WindowPreviewController::Services {&pointer, &windowSystem, &capture, nullptr, nullptr});
        // The offsets are searched for rather than computed, which keeps the tests independent of
        // tile sizes. A tile that is not found fails SetUp(), and the test body is then skipped.
        for (qint32 pid : {mail, editor}) {
            const std::optional<double> offset
                = offsetOf([pid](const PreviewTarget& hovered) { return hovered.pid == pid; });
            ASSERT_TRUE(offset);
            offsets.insert(pid, *offset);
        }
        // The search moved the pointer over the tiles with the controller already in place.
        // Leaving the bar for a second, longer than the 550 ms show delay, lets each test begin
        // with nothing pending.
        hover(std::nullopt);
        advance(1s);
    }

    // Where the pointer rests on the tile of the first running application that `is`.
    std::optional<double> offsetOf(const std::function<bool(const PreviewTarget&)>& is)
    {
        // Tries whole offsets from -1000 to 1000 and stops at the first hit, so the result lies at
        // the lower edge of the tile. The pointer is taken off the bar again whether or not a tile
        // was found.
        std::optional<double> found;
        for (double offset = -1000; offset <= 1000 && !found; offset += 1) {
            model->setPointer(offset);
            if (const auto hovered = model->hoveredApp(); hovered && is(*hovered))
                found = offset;
        }
        model->setPointer(std::nullopt);
        return found;
    }

    // Ends the controller while the model, the fakes and the anchor its callback reads are still
    // alive.
    void TearDown() override { controller.reset(); }

    // The URL follows from the name alone, "mail" giving mail.desktop in the fixture's directory.
    // A later app(mail, "mail") therefore describes the same application as the one made in
    // SetUp().
    RunningApplication app(qint32 pid, const char* name) const
    {
        RunningApplication running;
        running.pid = pid;
        running.name = QString::fromLatin1(name);
        running.bundleURL = QUrl::fromLocalFile(dir.filePath(running.name + ".desktop")).toString();
        return running;
    }

    static WindowSystem::Window window(
        quint64 id, qint32 pid, const char* title, QRectF frame, bool minimized = false, bool standard = true)
    {
        return WindowSystem::Window {id, pid, minimized, standard, QString::fromLatin1(title), frame};
    }

    // One flat colour per picture, so a single pixel tells which shot a card received.
    static WindowCapture::Shot shot(const char* title, QRectF frame, QColor color)
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(color);
        return WindowCapture::Shot {QString::fromLatin1(title), frame, image};
    }

    // Moves the pointer onto an application's tile, or off the bar.
    void hover(std::optional<qint32> pid)
    {
        // Works for the pids stored by SetUp(); for another pid, value() would give offset 0 and
        // not an error.
        model->setPointer(pid ? std::optional(offsets.value(*pid)) : std::nullopt);
        QCoreApplication::processEvents();
    }

    // The order matters: due timers run first, then posted events, and a capture that these asked
    // for is answered last. A row whose delay ends within this step is therefore on screen when
    // the call returns.
    void advance(std::chrono::milliseconds by)
    {
        scheduler.advance(by);
        QCoreApplication::processEvents();
        if (answersAtOnce && capture.isWaiting())
            capture.finish();
    }

    std::optional<qint32> shownPid() const
    {
        if (!controller->isPanelVisible() || !controller->panel().row())
            return std::nullopt;
        return controller->panel().row()->app().pid;
    }

    void showMail()
    {
        hover(mail);
        // The full delay applies because no row is up yet; a switch from another row would need
        // less.
        advance(WindowPreviewController::showDelay);
        ASSERT_EQ(shownPid(), mail);
    }
};

TEST_F(WindowPreviewControllerTest, ARestOnARunningApplicationShowsItsStandardWindows)
{
    hover(mail);
    // 549 ms and 1 ms more bracket the limit of 550 ms: just before it there is neither a panel
    // nor a request, and at it there are both.
    advance(549ms);
    EXPECT_FALSE(controller->isPanelVisible());
    EXPECT_TRUE(capture.requests.isEmpty()) << "nothing loads before the rest is long enough";
    advance(1ms);
    EXPECT_EQ(capture.requests, QList<qint32> {mail});
    ASSERT_EQ(shownPid(), mail);

    const auto& cards = controller->panel().row()->cards();
    ASSERT_EQ(cards.size(), 2) << "the search panel is no standard window";
    EXPECT_EQ(cards[0]->window().title, QStringLiteral("Inbox"));
    EXPECT_EQ(cards[0]->window().image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(cards[1]->window().title, QStringLiteral("mail")) << "untitled: the application's name";
    EXPECT_TRUE(cards[1]->window().isMinimized);
    EXPECT_TRUE(cards[1]->window().image.isNull()) << "no picture taken, none kept";

    // No time passes between leaving and returning, so the row is still up when the pointer is
    // back on its tile.
    hover(std::nullopt);
    hover(mail);
    advance(2s);
    EXPECT_EQ(capture.requests.size(), 1) << "the row on screen is not loaded again";
}

TEST_F(WindowPreviewControllerTest, LeavingBeforeTheDelayShowsNothing)
{
    hover(mail);
    advance(500ms);
    // 500 of the 550 ms are over. Leaving has to cancel the pending show, or it would come up
    // during the 2 s that follow.
    hover(std::nullopt);
    advance(2s);
    EXPECT_FALSE(controller->isPanelVisible());
    EXPECT_TRUE(capture.requests.isEmpty());
}

TEST_F(WindowPreviewControllerTest, MovingToTheNextApplicationSwitchesTheRowWithoutHiding)
{
    showMail();
    hover(editor);
    // With a row already up, the next tile needs a rest of 120 ms instead of 550 ms. Until then
    // the old row stays.
    advance(119ms);
    EXPECT_EQ(shownPid(), mail);
    advance(1ms);
    EXPECT_EQ(shownPid(), editor);
    EXPECT_EQ(controller->panel().row()->cards().first()->window().title, QStringLiteral("notes.txt"));
}

TEST_F(WindowPreviewControllerTest, AClickOnTheTileKeepsPreviewsAwayUntilTheHoverChanges)
{
    showMail();
    for (const RunningApp& running : model->runningApps()) {
        if (running.pid == mail)
            model->openRunning(running);
    }
    // Checked before any event is processed or time passes: the click itself hides the panel.
    EXPECT_FALSE(controller->isPanelVisible());
    QCoreApplication::processEvents();
    advance(2s);
    // This sets the same offset again, so the hover does not change and the click still keeps the
    // previews away.
    hover(mail);
    advance(2s);
    EXPECT_FALSE(controller->isPanelVisible()) << "still resting on the clicked tile";

    // Leaving the bar ends that, and the next rest counts from zero with the full delay.
    hover(std::nullopt);
    advance(1s);
    hover(mail);
    advance(WindowPreviewController::showDelay);
    EXPECT_EQ(shownPid(), mail);
}

TEST_F(WindowPreviewControllerTest, AnyActivationHides)
{
    showMail();
    // The editor is activated while mail's row is up, so the hiding does not depend on whose row
    // it is. It happens within the signal, with no wait.
    emit workspace.didActivateApplication(app(editor, "editor"));
    EXPECT_FALSE(controller->isPanelVisible());
    EXPECT_EQ(controller->target(), std::nullopt);
}

TEST_F(WindowPreviewControllerTest, AShowStillLoadingWhenThePointerLeftChangesNothing)
{
    // Holding the answer back opens a gap between request and answer, in which the test can change
    // the situation.
    answersAtOnce = false;
    hover(mail);
    advance(WindowPreviewController::showDelay);
    ASSERT_TRUE(capture.isWaiting());
    hover(std::nullopt);
    capture.finish();
    EXPECT_FALSE(controller->isPanelVisible());

    // Nor does one that an activation took away meanwhile.
    hover(mail);
    advance(WindowPreviewController::showDelay);
    ASSERT_TRUE(capture.isWaiting());
    // The pointer still rests on the tile here, so it is the activation alone that makes the late
    // answer void.
    emit workspace.didActivateApplication(app(mail, "mail"));
    capture.finish();
    EXPECT_FALSE(controller->isPanelVisible());
}

TEST_F(WindowPreviewControllerTest, ThePanelStaysWhileThePointerIsOnIt)
{
    showMail();
    pointer.moveTo(controller->panel().screenFrame().topLeft() + QPointF(-5, -5)); // within the margin
    // The model no longer reports a hovered tile; only the pointer's position on the screen keeps
    // the panel up now.
    hover(std::nullopt);
    advance(2s);
    EXPECT_TRUE(controller->isPanelVisible());

    pointer.moveTo(QPointF(-500, -500));
    advance(WindowPreviewController::hideDelay);
    EXPECT_FALSE(controller->isPanelVisible());
}

TEST_F(WindowPreviewControllerTest, WithPreviewsOffNothingNewShowsAndTheWatcherHidesTheRow)
{
    showMail();
    model->editLayout([](DockLayout& layout) { layout.settings.previewsWindows = false; });
    hover(std::nullopt);
    EXPECT_TRUE(controller->isPanelVisible()) << "turning previews off takes nothing away";
    // The watcher looks every 0.2 s and gives the pointer 0.25 s more.
    advance(WindowPreviewController::watchInterval + WindowPreviewController::leaveGrace);
    EXPECT_FALSE(controller->isPanelVisible());

    hover(editor);
    advance(2s);
    EXPECT_FALSE(controller->isPanelVisible());
    // The one request comes from showMail(). The rest on the editor did not even ask for pictures.
    EXPECT_EQ(capture.requests, QList<qint32> {mail});
}

TEST_F(WindowPreviewControllerTest, NoWindowsOrNoAnchorHidesTheRow)
{
    showMail();
    // The editor keeps its tile and its shot but has no window left. A shot alone makes no card,
    // and mail's row must not stay up in its place.
    windowSystem.windowsByPid.remove(editor);
    hover(editor);
    advance(WindowPreviewController::switchDelay);
    EXPECT_FALSE(controller->isPanelVisible());

    // Mail still has its windows, so the lacking anchor is the only thing that keeps the panel
    // away.
    anchor.reset();
    hover(std::nullopt);
    hover(mail);
    advance(WindowPreviewController::showDelay);
    EXPECT_FALSE(controller->isPanelVisible());
}

// One program showing two applications (an office suite's writer and spreadsheet): a tile of each,
// both of one process, each with windows of its own.
TEST_F(WindowPreviewControllerTest, TwoApplicationsOfOneProcessEachShowTheirOwnWindows)
{
    constexpr qint32 office = 13;
    windowSystem.addWindow(window(130, office, "Letter", QRectF(0, 0, 600, 400)));
    windowSystem.addWindow(window(131, office, "Budget", QRectF(700, 0, 600, 400)));
    capture.shotsByPid[office] = {shot("Letter", QRectF(0, 0, 600, 400), Qt::green),
        shot("Budget", QRectF(700, 0, 600, 400), Qt::yellow)};
    // The fixture's offsets are stored by pid, which cannot tell these two tiles apart, so this
    // test stores its own by key.
    QHash<QString, double> tiles;
    for (const auto& [name, id] : {std::pair {"writer", 130}, std::pair {"calc", 131}}) {
        RunningApplication running = app(office, name);
        running.key = QString::fromLatin1(name);
        // Narrows the two windows of process 13 to the application's own: 130 for the writer and
        // 131 for calc.
        running.windows = {quint64(id)};
        workspace.launch(running);
    }
    // Lets the model take in both launches before their tiles are searched for.
    QCoreApplication::processEvents();
    for (const QString& key : {QStringLiteral("writer"), QStringLiteral("calc")}) {
        const auto offset = offsetOf([&](const PreviewTarget& hovered) { return hovered.key == key; });
        ASSERT_TRUE(offset) << key.toStdString();
        tiles.insert(key, *offset);
    }
    const auto rest = [&](const QString& key) {
        model->setPointer(tiles.value(key));
        QCoreApplication::processEvents();
    };
    // Gives the key along with the titles, because the pid would be 13 for both rows. An empty
    // pair means that no row is on screen.
    const auto shown = [&]() -> std::pair<QString, QStringList> {
        if (!controller->isPanelVisible() || !controller->panel().row())
            return {};
        QStringList titles;
        for (const PreviewCard* card : controller->panel().row()->cards())
            titles << card->window().title;
        return {controller->panel().row()->app().key, titles};
    };

    rest(QStringLiteral("writer"));
    advance(WindowPreviewController::showDelay);
    EXPECT_EQ(shown(), std::pair(QStringLiteral("writer"), QStringList {QStringLiteral("Letter")}));
    rest(QStringLiteral("calc"));
    advance(WindowPreviewController::switchDelay);
    EXPECT_EQ(shown(), std::pair(QStringLiteral("calc"), QStringList {QStringLiteral("Budget")}))
        << "straight from the one to the other";

    // A click on the one keeps away its previews alone.
    rest(QStringLiteral("writer"));
    advance(WindowPreviewController::switchDelay);
    ASSERT_EQ(shown().first, QStringLiteral("writer"));
    for (const RunningApp& running : model->runningApps()) {
        if (running.key == u"writer")
            model->openRunning(running);
    }
    EXPECT_FALSE(controller->isPanelVisible());
    advance(1s);
    EXPECT_FALSE(controller->isPanelVisible()) << "still resting on the clicked tile";
    // The click hid the panel, so there is no row to switch from and calc needs the full show
    // delay.
    rest(QStringLiteral("calc"));
    advance(WindowPreviewController::showDelay);
    EXPECT_EQ(shown(), std::pair(QStringLiteral("calc"), QStringList {QStringLiteral("Budget")}));
}

// A program that starts a process per window: every window of every process is the application's.
TEST_F(WindowPreviewControllerTest, AnApplicationOfTwoProcessesShowsTheWindowsOfBoth)
{
    constexpr qint32 mailComposer = 12;
    windowSystem.addWindow(window(120, mailComposer, "Draft", QRectF(1000, 0, 600, 400)));
    capture.shotsByPid[mailComposer] = {shot("Draft", QRectF(1000, 0, 600, 400), Qt::green)};
    RunningApplication both = app(mail, "mail");
    // The main pid stays 10, so the offset found for mail in SetUp() still leads to this tile.
    both.pids = {mail, mailComposer};
    workspace.changeProcesses(both);

    showMail();
    // Both processes are covered by one request, not by one each.
    EXPECT_EQ(capture.requestedProcesses.last(), (QList<qint32> {mail, mailComposer}));
    const auto& cards = controller->panel().row()->cards();
    // Inbox and the untitled window come from process 10 and Draft from process 12, which makes
    // three; "Find" is left out again.
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(cards[2]->window().title, QStringLiteral("Draft"));
    EXPECT_EQ(cards[2]->window().image.pixelColor(0, 0), QColor(Qt::green));

    // The card belongs to the second process, and the window is raised by its own id, 120.
    QTest::mouseClick(cards[2], Qt::LeftButton);
    EXPECT_EQ(windowSystem.raised, QList<quint64> {120});
}

TEST_F(WindowPreviewControllerTest, AClickOnACardBringsThatWindowForwardAndHides)
{
    showMail();
    // The second card is window 101, which is minimized and has to come forward all the same.
    PreviewCard* minimized = controller->panel().row()->cards().at(1);
    QTest::mouseClick(minimized, Qt::LeftButton);
    EXPECT_EQ(windowSystem.raised, QList<quint64> {101});
    EXPECT_TRUE(workspace.activated.isEmpty()) << "the window, not the application's front window";
    EXPECT_FALSE(controller->isPanelVisible());
}

TEST_F(WindowPreviewControllerTest, AWindowKeepsItsLastPictureWhileNoFreshOneComes)
{
    showMail();
    // The inbox is minimized now: the capture no longer finds it.
    windowSystem.windowsByPid[mail][0].isMinimized = true;
    // The capture now answers with nothing, so a red picture can only be the one kept from the
    // first show.
    capture.shotsByPid[mail] = {};
    hover(std::nullopt);
    // The first row has to be gone before the next rest, as a row still on screen would not be
    // loaded again.
    advance(1s);
    hover(mail);
    advance(WindowPreviewController::showDelay);
    ASSERT_EQ(shownPid(), mail);
    const PreviewWindow& inbox = controller->panel().row()->cards().first()->window();
    EXPECT_TRUE(inbox.isMinimized);
    EXPECT_EQ(inbox.image.pixelColor(0, 0), QColor(Qt::red));

    // A process that ends takes its pictures along.
    emit workspace.didTerminateApplication(app(mail, "mail"));
    // Only mail was ever shown, so dropping its pictures leaves none at all.
    EXPECT_EQ(controller->thumbnails().size(), 0);
}

} // namespace
} // namespace pelvane::testing
