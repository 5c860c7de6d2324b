// The alarm editor on a real X server with a window manager (run through scripts/with-x11): a click
// on an alarm without a time in a real Dock, whose panel takes no focus, opens the editor active and
// with the keyboard, also while another application's window has the focus.

#include "dock/bar/DockView.h"
#include "support/X11ActiveWindow.h"
#include "widgets/host/WidgetHost.h"
#include "widgets/time/AlarmEditorWindow.h"
#include "x11/AnotherApplicationOnX11.h"
#include "x11/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

class AlarmEditorOnX11 : public AnotherApplicationOnX11 {
protected:
    // Made without settings, so the alarm has no time yet. Its id is the key by which the tests
    // find its editor and its stored settings.
    const DockItem alarm = widgetItem(WidgetKind::alarm);
    std::unique_ptr<DockModel> model;
    // Declared after the model so that it is destroyed first: its view is built on a reference to
    // that model.
    std::unique_ptr<DockWindowController> dock;

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        model = makeModel({alarm});
        dock = showDock(*model, new DockView(*model));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dock->visibleBar().has_value(); }, x11TimeoutMs));
    }

    // A test that stops early can leave its editor open. It is rejected and its deferred deletion
    // carried out here, before the base class moves the focus between windows.
    void TearDown() override
    {
        if (auto* editor = AlarmEditorWindow::find(alarm.id))
            editor->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AnotherApplicationOnX11::TearDown();
    }
};

TEST_F(AlarmEditorOnX11, AClickOnAnUnsetAlarmOpensItsEditorWithTheKeyboard)
{
    focusOther();

    auto* host = dock->panel().findChild<WidgetHost*>();
    ASSERT_NE(host, nullptr);
    // The centre of the host is a usable click target only once the host is visible and has a
    // width.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->isVisible() && host->width() > 0; }, x11TimeoutMs));
    const QPoint onAlarm = host->mapToGlobal(host->rect().center());
    moveTo(onAlarm);
    // The pointer has to arrive first: the click is sent once the Dock reports itself interactive.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock->isInteractive(); }, x11TimeoutMs));
    clickAt(onAlarm);

    ASSERT_TRUE(QTest::qWaitFor([&] { return AlarmEditorWindow::find(alarm.id) != nullptr; }, x11TimeoutMs));
    AlarmEditorWindow* editor = AlarmEditorWindow::find(alarm.id);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    // First the active window as the X server side reports it, then Qt's own view, which may
    // follow later.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return activeWindow() == xcb_window_t(editor->winId()); }, x11TimeoutMs))
        << "the editor is not the active window";
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == editor; }, x11TimeoutMs))
        << "the editor has no keyboard focus";

    editor->labelField()->setFocus();
    // The keys go through the X server, not straight to the field, so the text arrives only if the
    // editor really has the keyboard.
    xdotool({"type", "--delay", "20", "Run"});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return editor->labelField()->text() == QLatin1String("Run"); }, x11TimeoutMs));
    xdotool({"key", "Return"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return AlarmEditorWindow::find(alarm.id) == nullptr; }, x11TimeoutMs));
    // Only the label was typed; the time 07:00 and the switched-on state come from the editor
    // itself when Return accepts it.
    const auto settings = model->layout().findItem(alarm.id)->settings;
    EXPECT_EQ(settings.value(QStringLiteral("label")), QStringLiteral("Run"));
    EXPECT_EQ(settings.value(QStringLiteral("time")), QStringLiteral("07:00"));
    EXPECT_EQ(settings.value(QStringLiteral("enabled")), QStringLiteral("1"));
}

} // namespace
