/*
 * Checks the short form of counts, with K, M and B for thousands, millions and billions, against a
 * table of edge cases.
 */
#include "core/ai/AbbreviatedCount.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <limits>

using namespace pelvane;

namespace {

// 1050 is 1.05K, a tie that goes to the even 1.0 and loses its zero: "1K". From 10 up no decimal
// is kept, and 999500 stays in K as "1000K" because rounding doesn't move it to the next unit.
TEST(AbbreviatedCount, RoundsHalfToEvenOnTheShortestDigits)
{
    const struct {
        qint64 value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {-999, "-999"},
        {-5, "-5"},
        {1000, "1K"},
        {1234, "1.2K"},
        {1250, "1.2K"},
        {1350, "1.4K"},
        {1050, "1K"},
        {9950, "10K"},
        {10500, "10K"},
        {11500, "12K"},
        {12345, "12K"},
        {999500, "1000K"},
        {2500000, "2.5M"},
        {20000000, "20M"},
        {1500000000, "1.5B"},
        {-1500, "-1.5K"},
        {-1050, "-1K"},
        {std::numeric_limits<qint64>::max(), "9223372037B"},
        {std::numeric_limits<qint64>::min(), "-9223372037B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(abbreviatedCount(c.value), QString::fromLatin1(c.text));
    }
}

} // namespace
