// The item editors on a real X server with a window manager (run through scripts/with-x11): each
// opens with its first text field taking the keys typed at once, and Return saves what was typed.

#include "support/X11ActiveWindow.h"
#include "widgets/kit/WidgetContext.h"
#include "widgets/stocks/StocksWatchlistWindow.h"
#include "widgets/time/AlarmEditorWindow.h"
#include "widgets/time/CountdownEditorWindow.h"
#include "x11/AnotherApplicationOnX11.h"
#include "x11/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

class EditorTypingOnX11 : public AnotherApplicationOnX11 {
protected:
    const DockItem alarm = widgetItem(WidgetKind::alarm);
    const DockItem countdown = widgetItem(WidgetKind::countdown);
    const DockItem stocks = widgetItem(WidgetKind::stocks);
    std::unique_ptr<DockModel> model = makeModel({alarm, countdown, stocks});
};

TEST_F(EditorTypingOnX11, EachEditorTakesTheTypingAtOnceAndReturnSavesIt)
{
    const struct {
        const char* name;
        QUuid id;
        std::function<QDialog*()> open;
        std::function<QLineEdit*(QDialog*)> field;
        const char* key;
        const char* saved;
    } editors[] = {
        {"alarm", alarm.id, [&] { return AlarmEditorWindow::show(WidgetContext::make(alarm, *model)); },
            [](QDialog* w) { return static_cast<AlarmEditorWindow*>(w)->labelField(); }, "label", "Trip"},
        {"countdown", countdown.id,
            [&] { return CountdownEditorWindow::show(WidgetContext::make(countdown, *model)); },
            [](QDialog* w) { return static_cast<CountdownEditorWindow*>(w)->titleField(); }, "title", "Trip"},
        // Without a stocks service to ask, the symbols are written as they were checked in the window.
        {"watchlist", stocks.id,
            [&] { return StocksWatchlistWindow::show(WidgetContext::make(stocks, *model)); },
            [](QDialog* w) { return static_cast<StocksWatchlistWindow*>(w)->field(); }, "symbols", "TRIP"},
    };
    for (const auto& editor : editors) {
        SCOPED_TRACE(editor.name);
        focusOther();
        QPointer<QDialog> window = editor.open();
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, x11TimeoutMs))
            << "the editor has no keyboard focus";
        QLineEdit* field = editor.field(window);
        field->clear();
        // Typed with nothing clicked or chosen first.
        xdotool({"type", "--delay", "20", "Trip"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->text() == QLatin1String("Trip"); }, x11TimeoutMs))
            << field->text().toStdString();
        xdotool({"key", "Return"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window || !window->isVisible(); }, x11TimeoutMs));
        EXPECT_EQ(model->layout().findItem(editor.id)->settings.value(QLatin1String(editor.key)),
            QLatin1String(editor.saved));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
