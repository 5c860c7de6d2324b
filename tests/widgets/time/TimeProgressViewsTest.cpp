/*
 * Tests the time-progress tile together with its tick bar and its period menu. The menu stores a
 * period in the item's settings, and a tile built afterwards reads it, then takes its label and
 * percentage from the manual clock. Tests with a fixture go through a model, while the layout and
 * label tests build tiles from a bare context. A shown tile redraws through the scheduler, so
 * moving that on is what updates its face.
 */
#include "widgets/time/TickBar.h"
#include "widgets/time/TimeProgressMenu.h"
#include "widgets/time/TimeProgressWidget.h"

#include "model/DockModelFixture.h"
#include "support/ManualClock.h"
#include "support/ManualScheduler.h"
#include "support/ScopedLocale.h"
#include "support/Snapshot.h"
#include "support/WidgetContexts.h"
#include "widgets/kit/WidgetReadout.h"

#include <QMenu>
#include <QPainter>

using namespace pelvane;
using namespace pelvane::testing;
using namespace std::chrono_literals;

TEST(TickBar, CountsTicksByWidthAndFillsHalvesUp)
{
    // The count follows the width in proportion to the height. Narrow bars get 10 ticks, and so
    // does a bar whose width or height is zero.
    const struct {
        qreal width;
        qreal height;
        int ticks;
    } counts[] = {{144, 60, 32}, {61.6, 77, 10}, {20, 60, 10}, {0, 60, 10}, {300, 0, 10}};
    for (const auto& c : counts) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(TickBar::tickCount(c.width, c.height), c.ticks);
    }
    // Out of 20 ticks, 0.375 makes 7.5 and fills 8, while 0.36 makes 7.2 and fills 7. Progress
    // outside 0 to 1 is held to an empty or a full bar.
    const struct {
        double progress;
        int filled;
    } fills[] = {{0.36, 7}, {0.375, 8}, {0, 0}, {1, 20}, {1.4, 20}, {-0.2, 0}, {0.024, 0}, {0.025, 1}};
    for (const auto& c : fills) {
        SCOPED_TRACE(c.progress);
        EXPECT_EQ(TickBar::filledTicks(c.progress, 20), c.filled);
    }
}

// A time-progress item in a model on the manual clock.
class TimeProgressViewsTest : public DockModelTest {
protected:
    std::unique_ptr<DockModel> model;
    DockItem item;

    // Replaces the model as well as the item, so each pass of a loop that calls it starts with
    // nothing left over from the last.
    void makeItem(QMap<QString, QString> settings = {})
    {
        item = widgetItem(WidgetKind::timeProgress, std::move(settings));
        model = makeModel({item});
    }
    WidgetContext context() const { return WidgetContext::make(*model->layout().findItem(item.id), *model); }
};

TEST_F(TimeProgressViewsTest, ThePeriodMenuAlwaysWritesAndTheWidgetFollows)
{
    // The expected labels are English, so the locale is fixed for the length of the test.
    const ScopedLocale scoped("en_US");
    // Noon local time on Monday, 2026-01-05.
    clock.setNow(QDateTime(QDate(2026, 1, 5), QTime(12, 0), Qt::LocalTime));
    // Stored values must match exactly: "Month" with a capital and " week" with a space both fall
    // back to Year. Percentages are cut, not rounded: at noon on the 5th, 4.5 of 31 days are 14.5
    // percent and a little more, shown as 14%. The week row compares no percentage.
    const struct {
        std::optional<QString> stored;
        const char* checked;
        const char* choice;
        const char* written;
        const char* label;
        const char* percent;
    } cases[] = {
        {std::nullopt, "Year", "Year", "year", "2026", "1%"},
        {"Month", "Year", "Month", "month", "January", "14%"},
        {"day", "Day", "Day", "day", "Monday", "50%"},
        {" week", "Year", "Week", "week", "Week 2", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        // Leaves the key out when nothing is stored, which is not the same as storing an empty
        // period.
        makeItem(c.stored ? QMap<QString, QString> {{"period", *c.stored}} : QMap<QString, QString> {});
        QMenu menu;
        TimeProgressMenu {context()}.addTo(menu);
        ASSERT_EQ(menu.actions().size(), 2);
        EXPECT_TRUE(menu.actions().last()->isSeparator());
        QMenu* periods = menu.actions().first()->menu();
        // Has to stop the test on failure, because the submenu is dereferenced just below.
        ASSERT_NE(periods, nullptr);
        QStringList titles;
        QString checked;
        QAction* choice = nullptr;
        for (QAction* action : periods->actions()) {
            titles << action->text();
            if (action->isChecked())
                checked = action->text();
            if (action->text() == QString::fromLatin1(c.choice))
                choice = action;
        }
        EXPECT_EQ(titles, (QStringList {"Day", "Week", "Month", "Year"}));
        EXPECT_EQ(checked, QString::fromLatin1(c.checked));
        // In the first row Year is already checked by default, yet choosing it must still write
        // "year".
        choice->trigger();
        EXPECT_EQ(
            model->layout().findItem(item.id)->settings.value("period"), QString::fromLatin1(c.written));

        // Built after the trigger and from a new context, so it shows the period just stored.
        TimeProgressWidget widget(context(), clock, scheduler);
        EXPECT_EQ(widget.face().label, QString::fromLatin1(c.label));
        if (c.percent) {
            EXPECT_EQ(widget.face().percent, QString::fromLatin1(c.percent));
        }
    }
}

TEST_F(TimeProgressViewsTest, RedrawsEveryMinuteOnlyWhileShown)
{
    // 64770 of the day's 86400 s have passed, or 74.97 percent, which is cut to 74%.
    clock.setNow(QDateTime(QDate(2026, 1, 5), QTime(17, 59, 30), Qt::LocalTime));
    makeItem({{"period", "day"}});
    TimeProgressWidget widget(context(), clock, scheduler);
    widget.resize(widget.context().size.toSize());
    widget.show();
    EXPECT_TRUE(widget.isTicking());
    EXPECT_EQ(widget.face().percent, QStringLiteral("74%"));
    // Only 30 s after showing, the tile must have redrawn: its ticks fall on the clock's full
    // minutes, not a minute after it was shown. At 18:00 exactly three quarters of the day are
    // gone.
    scheduler.advance(30s);
    EXPECT_EQ(widget.face().percent, QStringLiteral("75%"));
    EXPECT_DOUBLE_EQ(widget.bar()->progress(), 0.75);
    // Hiding has to take back the scheduled tick as well, or the pending count would not be zero.
    widget.hide();
    EXPECT_FALSE(widget.isTicking());
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST(TimeProgressWidget, TheReadoutSharesALineOnABottomDockAndStacksOnASide)
{
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
        SCOPED_TRACE(rawName(edge).toStdString());
        TimeProgressWidget widget(widgetContext(WidgetKind::timeProgress, edge, 48));
        widget.resize(widget.context().size.toSize());
        widget.show();
        const QWidget* row = nullptr;
        const QWidget* readout = nullptr;
        for (QWidget* child : widget.findChildren<QWidget*>()) {
            // Found by the qualified name in the meta-object, so renaming the class, moving it to
            // another namespace or dropping its Q_OBJECT macro makes this lookup fail.
            if (QByteArray(child->metaObject()->className()) == "pelvane::TimeProgressRow")
                row = child;
            if (QByteArray(child->metaObject()->className()) == "pelvane::WidgetReadout")
                readout = child;
        }
        ASSERT_TRUE(row && readout);
        // Both children exist on either edge and exactly one of them is visible. isVisibleTo asks
        // about visibility relative to the tile, whatever the state of the windows above it.
        EXPECT_EQ(row->isVisibleTo(&widget), isHorizontal(edge));
        EXPECT_EQ(readout->isVisibleTo(&widget), !isHorizontal(edge));
        // The bar lies below the readout and fills the inner width: 32 ticks on a bottom Dock.
        const QWidget* shown = isHorizontal(edge) ? row : readout;
        EXPECT_GT(widget.bar()->geometry().top(), shown->geometry().bottom());
        EXPECT_GT(widget.bar()->height(), 0);
        if (isHorizontal(edge)) {
            // The height passed is the context's reference height, not the bar's own, which is
            // much like the 144 by 60 case of the tick test in giving 32.
            EXPECT_EQ(TickBar::tickCount(widget.bar()->width(), widget.context().referenceHeight()), 32);
        }
    }
}

// Every period on a bottom and a left Dock shows its whole label and percentage; the picture is
// saved as a snapshot.
TEST(TimeProgressWidget, EveryPeriodShowsItsWholeLabel)
{
    const ScopedLocale scoped("en_US");
    const QColor backdrop(236, 236, 240);
    // A Wednesday in September: the longest English weekday name and the longest month name, so
    // the day and month labels are at their widest.
    ManualClock clock(QDateTime(QDate(2025, 9, 17), QTime(18, 0), Qt::LocalTime));
    // Clock and scheduler are declared before the tiles that are handed them, and so outlive each
    // one.
    ManualScheduler scheduler(clock);
    // One column of 185 pixels for each of the four periods. A further period would need a wider
    // sheet.
    QImage sheet(4 * 185, 180, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(backdrop);
    QPainter painter(&sheet);
    for (int column = 0; const TimeProgressPeriod period : allCases<TimeProgressPeriod>()) {
        for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
            SCOPED_TRACE(rawName(period).toStdString() + " " + rawName(edge).toStdString());
            TimeProgressWidget widget(widgetContext(WidgetKind::timeProgress, edge, 48, std::nullopt,
                                          {{"period", rawName(period)}}),
                clock, scheduler);
            widget.resize(widget.context().size.toSize());
            widget.show();
            // The bottom Dock's tile goes in the upper row and the left Dock's in the lower. The
            // third period, for example, starts at x = 2 * 185 + 10 = 380.
            painter.drawImage(
                QPoint(column * 185 + 10, isHorizontal(edge) ? 10 : 85), renderWidget(widget, backdrop));
            // Fits the label into 80 percent of the tile's width. A label that was wrapped or
            // shortened would not come back as one line equal to the original.
            const auto label = WidgetReadout::fit(
                widget.face().label, widget.context().captionFont(), widget.context().size.width() * 0.8);
            EXPECT_EQ(label.lines, QStringList {widget.face().label});
        }
        // Moves on only after both edges, so that the two tiles of a period stand in the same
        // column.
        ++column;
    }
    saveSnapshot(sheet);
}
