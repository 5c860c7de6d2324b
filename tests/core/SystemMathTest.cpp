#include "core/system/SystemMath.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pelvane;

namespace {

TEST(SystemMath, PercentRoundsHalvesAwayFromZeroWithinZeroToHundred)
{
    const struct {
        double fraction;
        const char* text;
    } cases[] = {
        {0.75, "75%"},
        {0.005, "1%"},
        {0.125, "13%"},
        {0.994, "99%"},
        {0.996, "100%"},
        {1, "100%"},
        {1.5, "100%"},
        {0, "0%"},
        {-0.2, "0%"},
        {NAN, "0%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        EXPECT_EQ(SystemMath::percent(c.fraction), QString::fromLatin1(c.text));
    }
}

} // namespace
