/*
 * Takes the window previews through one whole use: the pointer rests on a Dock tile, the panel
 * shows a card for each of two windows, and a click on one card brings its minimized window back
 * with the focus. Two clocks are at work. The show delay runs on the test's scheduler and passes
 * only when the test advances it, while whatever depends on the X server is polled for up to
 * x11TimeoutMs.
 */
#include "x11/DockWindowOnX11.h"
#include "x11/ForeignWindow.h"
#include "x11/UserInput.h"
#include "x11/WindowManagerSync.h"

#include "dock/bar/DockView.h"
#include "dock/bar/EntryView.h"
#include "dock/previews/PreviewCard.h"
#include "dock/previews/PreviewPanel.h"
#include "dock/previews/PreviewRow.h"
#include "dock/previews/WindowPreviewController.h"
#include "platform/linux/X11WindowCapture.h"
#include "platform/linux/X11WindowSystem.h"

#include <QCoreApplication>

namespace pelvane::testing {
namespace {

using namespace std::chrono_literals;

// Its lookups give an empty or null result when nothing matches, so a test can poll them or assert
// on them.
class WindowPreviewsOnX11 : public DockWindowOnX11 {
protected:
    // The windows the X server lists for this process.
    std::optional<WindowSystem::Window> listed(const WindowSystem& windows, xcb_window_t id) const
    {
        for (const WindowSystem::Window& window : windows.windows(self))
            if (window.id == id)
                return window;
        return std::nullopt;
    }

    // Matches by window id, not by title; null also while the panel has no row yet.
    PreviewCard* cardOf(const WindowPreviewController& previews, xcb_window_t id) const
    {
        if (!previews.panel().row())
            return nullptr;
        for (PreviewCard* card : previews.panel().row()->cards())
            if (card->window().window == id)
                return card;
        return nullptr;
    }

    // Ties the parts together: the windows are listed under this id, the running application
    // carries it, and the tile's name is built from it.
    const qint32 self = qint32(QCoreApplication::applicationPid());
};

// The windows here belong, to the X server, to this very process, which the workspace lists as a
// running application with a tile of its own.
TEST_F(WindowPreviewsOnX11, RestingOnATileShowsItsWindowsAndACardBringsOneForward)
{
    // Away from where the bar will be, whatever the last test did: the Dock hears of a pointer it
    // appears under, and the previews, made after it, look only at changes.
    moveTo(QPoint(5, 5));
    RunningApplication probe;
    probe.pid = self;
    probe.name = QStringLiteral("Probe");
    probe.bundleURL = QUrl::fromLocalFile(dir.filePath(QStringLiteral("probe.desktop"))).toString();
    workspace.applications = {probe};
    auto model = makeModel({}, DockSettings {});
    auto* bar = new DockView(*model);
    const auto dock = showDock(*model, bar);

    X11WindowSystem windows;
    X11WindowCapture capture(windows);
    // Made after the Dock is shown, since the anchor is read from it whenever the controller asks.
    WindowPreviewController previews(
        *model, [&] { return dock->previewAnchor(); },
        WindowPreviewController::Services {
            &ports.pointer, &windows, &capture, &ports.screens, &ports.panelSystem});

    ForeignWindow hidden(QRect(300, 120, 360, 240), 0xcc2200, "Hidden Window");
    ASSERT_TRUE(hidden.waitUntilMapped());
    ForeignWindow shown(QRect(200, 150, 420, 260), 0x00aa00, "Shown Window");
    ASSERT_TRUE(shown.waitUntilMapped());
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed(windows, shown.id()).has_value(); }, x11TimeoutMs));
    // Minimized before the pointer reaches the tile, so the panel meets one window of each kind
    // when it opens.
    ASSERT_TRUE(windows.minimize(hidden.id()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed(windows, hidden.id())->isMinimized; }, x11TimeoutMs));

    // For process 4242 the tile is "running-4242".
    const QString tile = QStringLiteral("running-") + QString::number(self);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->entryView(tile) != nullptr; }, x11TimeoutMs));
    EntryView* view = bar->entryView(tile);
    moveTo(view->mapToGlobal(view->rect().center()));
    // While nothing is hovered, the default target stands in, so the wait goes on instead of
    // reading an empty optional.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return model->hoveredApp().value_or(PreviewTarget {}).pid == self; }, x11TimeoutMs));
    // Events already waiting are handled before the clock jumps, so that the delay they may start
    // is running when it is advanced.
    QCoreApplication::processEvents();
    scheduler.advance(WindowPreviewController::showDelay);
    ASSERT_TRUE(QTest::qWaitFor([&] { return previews.isPanelVisible(); }, x11TimeoutMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&previews.panel()));

    // The minimized window counts too: it gets a card, marked with a badge.
    ASSERT_EQ(previews.panel().row()->cards().size(), 2);
    PreviewCard* shownCard = cardOf(previews, shown.id());
    PreviewCard* hiddenCard = cardOf(previews, hidden.id());
    ASSERT_TRUE(shownCard && hiddenCard);
    EXPECT_EQ(shownCard->window().title, QStringLiteral("Shown Window"));
    ASSERT_FALSE(shownCard->window().image.isNull());
    // 0x00aa00 is the colour the window was opened with, so the picture has to come from that
    // window.
    EXPECT_EQ(shownCard->window().image.pixelColor(20, 20), QColor(0x00, 0xaa, 0x00));
    EXPECT_TRUE(hiddenCard->window().isMinimized);
    EXPECT_FALSE(hiddenCard->badgeRect().isEmpty());
    EXPECT_GT(previews.panel().screenFrame().bottom(), dock->visibleBar()->frame.top()) << "above the bar";

    // The first click acts, though the panel never takes the focus.
    const QPoint card = hiddenCard->mapToGlobal(hiddenCard->thumbnailRect().center().toPoint());
    moveAndClickAt(card);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !previews.isPanelVisible(); }, x11TimeoutMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !listed(windows, hidden.id())->isMinimized; }, x11TimeoutMs));
    // Being restored is not enough: the focus arrives separately, once the window manager has
    // granted it, and is polled on its own.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return windows.focusedWindow(self).value_or(WindowSystem::Window {}).id == hidden.id(); },
        x11TimeoutMs))
        << "the window manager was asked for that window";
    // The pointer belongs to the X server and stays where it is when the test ends.
    moveTo(QPoint(5, 5));
}

} // namespace
} // namespace pelvane::testing
