/*
 * Drives a calendar icon with a hand-set clock and scheduler, so midnight comes when a test
 * advances time and not when the machine does. The tests read the icon's date and its rendered
 * pixels, then check the weekday and day texts under two default locales.
 */
#include "dock/bar/CalendarIcon.h"

#include "support/ManualScheduler.h"
#include "support/Snapshot.h"
#include "widgets/kit/CalendarPageArt.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

using namespace std::chrono_literals;

TEST(CalendarIcon, DayTurnsAtTheFirstMinuteAfterMidnight)
{
    ManualClock clock(QDateTime(QDate(2026, 3, 9), QTime(23, 59, 30), Qt::LocalTime));
    ManualScheduler scheduler(clock);
    CalendarIcon icon(clock, scheduler);
    icon.setSize(96);
    icon.resize(icon.sizeHint());
    icon.show();
    EXPECT_EQ(icon.date().date(), QDate(2026, 3, 9));
    const QImage before = renderWidget(icon);

    // From 23:59:30, 29 seconds lead to 23:59:59, still the 9th; the next second is 00:00:00 on
    // the 10th. Stopping just short catches a timer that fires early.
    scheduler.advance(29s);
    EXPECT_EQ(icon.date().date(), QDate(2026, 3, 9));
    scheduler.advance(1s);
    EXPECT_EQ(icon.date().date(), QDate(2026, 3, 10));
    const QImage after = renderWidget(icon);
    EXPECT_NE(before, after);
    saveSnapshot(after);

    // Every minute after that, and never while hidden.
    EXPECT_EQ(scheduler.pendingCount(), 1);
    icon.hide();
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST(CalendarIcon, DrawsTheWeekdayInRedAboveTheDay)
{
    ManualClock clock(QDateTime(QDate(2026, 3, 9), QTime(12, 0), Qt::LocalTime));
    ManualScheduler scheduler(clock);
    CalendarIcon icon(clock, scheduler);
    icon.setSize(100);
    icon.resize(100, 100);
    const QImage image = renderWidget(icon);
    // 8.5 % of the square stays free on every side.
    EXPECT_EQ(image.pixelColor(4, 50).alpha(), 0);
    EXPECT_EQ(image.pixelColor(50, 10).rgb(), QColor(Qt::white).rgb());
    int red = 0;
    int dark = 0;
    for (int y = 9; y < 92; ++y) {
        for (int x = 9; x < 92; ++x) {
            const QColor c = image.pixelColor(x, y);
            // A red pixel at row 45 or below takes 1000 off, so a stray one sinks the count
            // instead of hiding among the good ones.
            if (c.red() > 200 && c.green() < 120 && c.blue() < 120)
                red += y < 45 ? 1 : -1000; // red only in the upper part
            if (c.red() < 80 && c.green() < 80 && c.blue() < 80)
                dark += 1;
        }
    }
    EXPECT_GT(red, 10);
    EXPECT_GT(dark, 50);
}

TEST(CalendarIcon, TextsFollowTheLocale)
{
    // The default locale is shared by the whole process, so it is kept here and put back at the
    // end for later tests.
    const QLocale original;
    const QDate monday(2026, 3, 9);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(CalendarPageArt::weekdayText(monday), QStringLiteral("MON"));
    EXPECT_EQ(CalendarPageArt::dayText(monday), QStringLiteral("9"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(CalendarPageArt::weekdayText(monday), QLocale().dayName(1, QLocale::ShortFormat).toUpper());
    EXPECT_TRUE(CalendarPageArt::weekdayText(monday).startsWith(QStringLiteral("MO")));
    QLocale::setDefault(original);
}

} // namespace
} // namespace pelvane
