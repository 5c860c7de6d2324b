/*
 * Pins how a span is written as days, hours and minutes, with a fixed locale so that unit words
 * and digit grouping do not depend on the machine.
 */
#include "core/system/DurationText.h"

#include <gtest/gtest.h>

using namespace pelvane;
using namespace std::chrono_literals;

// A zero unit does not use up maxUnits: 48h + 5min with a limit of 2 still reaches the minutes.
// Spans under a minute, and negative ones, give "0 min".
TEST(DurationText, LargestUnitsFirstZerosHiddenRemainderCutOff)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const struct {
        std::chrono::seconds span;
        int maxUnits;
        const char* text;
    } cases[] = {
        {72h + 4h + 5min, 2, "3 d, 4 hr"},
        {72h + 4h + 5min + 59s, 3, "3 d, 4 hr, 5 min"},
        {23h + 59min + 59s, 1, "23 hr"}, // never rounded up to a day
        {48h + 5min, 2, "2 d, 5 min"},
        {59s, 2, "0 min"},
        {0s, 2, "0 min"},
        {-5min, 2, "0 min"},
        {1000 * 24h, 1, "1,000 d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DurationText::text(c.span, c.maxUnits, english), QString::fromLatin1(c.text));
    }
}

// Days are folded into the hours, so 26h stays "26 hr".
TEST(DurationText, HoursAndMinutesWithoutDaysOrALimit)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(DurationText::hoursAndMinutes(125min, english), "2 hr, 5 min");
    EXPECT_EQ(DurationText::hoursAndMinutes(26h + 5min, english), "26 hr, 5 min");
    EXPECT_EQ(DurationText::hoursAndMinutes(3h, english), "3 hr");
}
