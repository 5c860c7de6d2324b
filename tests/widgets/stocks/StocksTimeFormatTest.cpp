/*
 * Checks that one fixed moment is written as a time, a day with time or a full date depending on
 * the chart's range, in the current locale and time zone.
 */
#include "widgets/stocks/StocksTimeFormat.h"

#include "support/QtPrinters.h"
#include "support/ScopedLocale.h"
#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

namespace pelvane {
namespace {

TEST(StocksTimeFormat, ByRangeInTheLocaleAndZone)
{
    const ScopedTimeZone berlin("Europe/Berlin");
    // 15:05 in Berlin, summer time.
    const QDateTime time(QDate(2024, 6, 14), QTime(13, 5), Qt::UTC);
    // The narrow no-break space that English locale data puts before "PM"; a plain space would not
    // compare equal.
    const QString narrow(QChar(0x202f));
    const struct {
        const char* locale;
        QString day;
        QString days;
        QString months;
    } cases[] = {
        {"en_US", "3:05" + narrow + "PM", "Jun 14, 3:05" + narrow + "PM", "Jun 14, 2024"},
        {"de_DE", "15:05", "14. Juni, 15:05", "14. Juni 2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const ScopedLocale locale(c.locale);
        EXPECT_EQ(StocksTimeFormat::point(time, StockRange::oneDay), c.day);
        EXPECT_EQ(StocksTimeFormat::point(time, StockRange::fiveDays), c.days);
        EXPECT_EQ(StocksTimeFormat::point(time, StockRange::oneMonth), c.days);
        EXPECT_EQ(StocksTimeFormat::marketTime(time), c.days);
        // From six months up the time of day is dropped.
        for (const StockRange range :
            {StockRange::sixMonths, StockRange::yearToDate, StockRange::oneYear, StockRange::fiveYears})
            EXPECT_EQ(StocksTimeFormat::point(time, range), c.months);
    }
    // The zone is read on every call.
    const ScopedLocale german("de_DE");
    // Set on top of the Berlin zone. Tokyo is nine hours ahead of UTC, so 13:05 becomes 22:05.
    const ScopedTimeZone tokyo("Asia/Tokyo");
    EXPECT_EQ(StocksTimeFormat::point(time, StockRange::oneDay), QStringLiteral("22:05"));
    // An invalid time gives an empty text, not a placeholder.
    EXPECT_EQ(StocksTimeFormat::point(QDateTime(), StockRange::oneDay), QString());
}

} // namespace
} // namespace pelvane
