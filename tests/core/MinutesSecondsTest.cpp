/*
 * Runs a table of durations through minutesSeconds and compares each with its expected text.
 */
#include "core/time/MinutesSeconds.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace pelvane;

TEST(MinutesSeconds, RoundsUpToWholeSecondsWithoutLimitingTheMinutes)
{
    // 299.01 rounds up to 300, hence 5:00; negatives show as zero, and 6e9 seconds exceeds a
    // 32-bit integer.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{300, "5:00"}, {299.01, "5:00"}, {299, "4:59"}, {0.3, "0:01"}, {0, "0:00"}, {-2, "0:00"},
        {5400, "90:00"}, {6e9, "100000000:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(minutesSeconds(c.seconds), QString::fromLatin1(c.text));
    }
}
