// The keyboard of a note in a real Dock on a real X server with a window manager (run through
// scripts/with-x11): the Dock's window never takes the keyboard by itself, a click into the note's text
// hands it the keys, and a click elsewhere in the bar gives them back to the window that had them.

#include "dock/bar/DockView.h"
#include "dock/bar/EntryView.h"
#include "dock/window/DockPanel.h"
#include "dock/window/DockWindowController.h"
#include "model/DockModelFixture.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Reply.h"
#include "support/Patience.h"
#include "support/X11ActiveWindow.h"
#include "widgets/note/NoteEditor.h"
#include "widgets/note/NoteWidget.h"
#include "x11/ForeignWindow.h"
#include "x11/UserInput.h"
#include "x11/X11DockServices.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

constexpr int timeoutMs = patienceMs;

// The window the X server sends key presses to now.
xcb_window_t inputFocus()
{
    xcb_connection_t* c = X11Connection::shared()->connection();
    X11Reply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return reply ? reply->focus : xcb_window_t(XCB_WINDOW_NONE);
}

// A Dock with a spacer and a note, in front of another application's active window.
class NoteKeyboardOnX11 : public DockModelTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        moveTo(QPoint(screen.width() / 2, 10));
        foreign = std::make_unique<ForeignWindow>(QRect(0, 0, screen.width(), screen.height() / 2));
        ASSERT_TRUE(foreign->waitUntilMapped());
        foreign->activate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return activeWindow() == foreign->id(); }, timeoutMs));

        model = makeModel({makeItem(DockItem::Kind::spacer()), note});
        view = new DockView(*model);
        controller = std::make_unique<DockWindowController>(ports.of(*model), view);
        controller->relayout(false);
        controller->panel().orderFront();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&controller->panel()));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                editor = controller->panel().findChild<NoteEditor*>();
                return editor && editor->isVisible() && editor->width() > 0;
            },
            timeoutMs));
        dockWindow = xcb_window_t(controller->panel().winId());
    }

    void TearDown() override
    {
        EXPECT_TRUE(
            QTest::qWaitFor([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }, timeoutMs));
    }

    QString storedText() const
    {
        const std::optional<DockItem> item = model->layout().findItem(note.id);
        return item ? item->settings.value(NoteWidget::textKey) : QString();
    }

    // Clicks `global` once the Dock takes the mouse there.
    void clickInBar(QPoint global)
    {
        moveTo(global);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->isInteractive(); }, timeoutMs));
        clickAt(global);
    }

    X11DockServices ports;
    const DockItem note = widgetItem(WidgetKind::note);
    std::unique_ptr<ForeignWindow> foreign;
    std::unique_ptr<DockModel> model;
    DockView* view = nullptr;
    std::unique_ptr<DockWindowController> controller;
    NoteEditor* editor = nullptr;
    xcb_window_t dockWindow = XCB_WINDOW_NONE;
};

} // namespace

TEST_F(NoteKeyboardOnX11, AClickIntoTheTextTakesTheKeysAndAClickElsewhereInTheBarGivesThemBack)
{
    // Showing the Dock and moving over it leave the other application its keyboard.
    const QPoint inText = editor->mapToGlobal(editor->rect().center());
    moveTo(inText);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->isInteractive(); }, timeoutMs));
    EXPECT_EQ(activeWindow(), foreign->id());
    EXPECT_NE(inputFocus(), dockWindow);

    clickAt(inText);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inputFocus() == dockWindow && editor->hasFocus(); }, timeoutMs))
        << "the click into the note gave the Dock no keyboard";
    xdotool({"type", "--delay", "0", "hi note"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return storedText() == QLatin1String("hi note"); }, timeoutMs))
        << storedText().toStdString();

    EntryView* spacer = view->entryViews().at(0);
    clickInBar(spacer->mapToGlobal(spacer->rect().center()));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return activeWindow() == foreign->id() && inputFocus() != dockWindow; }, timeoutMs))
        << "the keyboard stayed with the Dock";

    // Keys now go to the other application, not into the note.
    xdotool({"type", "--delay", "0", "x"});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            foreign->pump();
            return foreign->keyPresses() > 0;
        },
        timeoutMs));
    EXPECT_EQ(storedText(), QLatin1String("hi note"));
}
