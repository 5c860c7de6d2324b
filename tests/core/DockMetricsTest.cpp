#include "core/bar/DockMetrics.h"
#include "support/NonFinite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace pelvane;

TEST(DockMetrics, LengthCountsSpacingOnlyBetweenEntriesThatTakeRoom)
{
    const struct {
        std::vector<double> lengths;
        double expected;
    } cases[] = {
        {{}, 20},
        {{0, 0, 0}, 20},
        {{48}, 68},
        {{48, 48, 9}, 137},
        {{48, 0, 48, 9}, 137},
        {{0, 48}, 68},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.lengths));
        EXPECT_DOUBLE_EQ(DockMetrics::length(c.lengths), c.expected);
    }
}

TEST(DockMetrics, ZeroLengthEntrySitsAtTheStartOfTheNext)
{
    const std::vector<double> lengths {48, 0, 48};
    EXPECT_EQ(DockMetrics::centers(lengths), (QList<double> {34, 64, 88}));
    EXPECT_TRUE(DockMetrics::centers(std::vector<double> {}).isEmpty());
}

TEST(DockMetrics, SpacerLengthFollowsTheUnit)
{
    EXPECT_DOUBLE_EQ(DockMetrics::spacerLength(48, SpacerSize::regular), 24);
    EXPECT_DOUBLE_EQ(DockMetrics::spacerLength(40, SpacerSize::small), 10);
}

TEST(DockMetrics, HoveredIndexPrefersTheNearestIconAndTheEarlierOnATie)
{
    const std::vector<double> lengths {48, 48}; // centres 34 and 88
    const bool bothIcons[] = {true, true};
    const bool firstNotIcon[] = {false, true};
    const struct {
        double pointer;
        std::span<const bool> isIcon;
        std::optional<int> expected;
    } cases[] = {
        {61, bothIcons, 0}, // exactly between: the earlier one
        {61.01, bothIcons, 1}, // a hair nearer to the second
        {61, firstNotIcon, 1}, // a non-icon is never hovered
        {34 - 27, bothIcons, 0}, // 24 + 3 points of tolerance still count
        {34 - 28, bothIcons, std::nullopt},
        {88 + 28, bothIcons, std::nullopt},
        {34, firstNotIcon, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        EXPECT_EQ(DockMetrics::hoveredIndex(c.pointer, lengths, c.isIcon), c.expected);
    }
}

TEST(DockMetrics, HoveredIndexTreatsMissingIconMarksAsNoIcon)
{
    const std::vector<double> lengths {48, 48};
    const bool marks[] = {false};
    EXPECT_EQ(DockMetrics::hoveredIndex(88, lengths, marks), std::nullopt);
}

TEST(DockMetrics, FittingUnitBySearch)
{
    // A bar of ten icons: 10 u + 54 + 20.
    int calls = 0;
    const auto bar = [&calls](double unit) {
        ++calls;
        return 10 * unit + 74;
    };

    EXPECT_EQ(DockMetrics::fittingUnit(48, 32, infinity, bar), 48);
    EXPECT_EQ(DockMetrics::fittingUnit(48, 32, notANumber, bar), 48);
    EXPECT_EQ(calls, 0) << "an unbounded bar needs no measuring";

    calls = 0;
    EXPECT_EQ(DockMetrics::fittingUnit(48, 32, 554, bar), 48);
    EXPECT_EQ(calls, 1);

    calls = 0;
    EXPECT_EQ(DockMetrics::fittingUnit(48, 32.5, 300, bar), 32.5)
        << "minimum kept as it is when it overflows";
    EXPECT_EQ(calls, 2);

    calls = 0;
    const double fitted = DockMetrics::fittingUnit(48, 32, 500, bar);
    // One call for the preferred size, one for the minimum, one per halving of 16 points down to 0.5.
    EXPECT_EQ(calls, 2 + 5);
    EXPECT_EQ(fitted, 42) << "the largest whole unit that fits: (500 - 74) / 10 = 42.6";
}

TEST(DockMetrics, FittingUnitBySearchMayFallBelowAFractionalMinimum)
{
    const auto bar = [](double unit) { return 10 * unit + 74; };
    // 32.4 fits (398), 48 does not: the search floors its answer.
    EXPECT_EQ(DockMetrics::fittingUnit(48, 32.4, 400, bar), 32);
}

TEST(DockMetrics, FittingUnitInClosedForm)
{
    const struct {
        double scaled, fixed;
        int count;
        double preferred, minimum, maxLength, expected;
    } cases[] = {
        {10, 0, 10, 48, 32, 500, 42}, // floor((500 - 74) / 10)
        {10, 0, 10, 48, 32, 1000, 48}, // fits: the preferred size
        {10, 0, 10, 48, 32, 100, 32}, // never below the minimum
        {10, 9, 11, 48, 32, 500, 41}, // and a separator: floor((500 - 9 - 60 - 20) / 10)
        {0, 0, 0, 48, 32, 10, 48}, // nothing scales with the unit
        {10, 0, 10, 48, 32, infinity, 48}, // unbounded
        {10, 0, 0, 48, 32, 500, 48}, // no entries: no spacing at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxLength);
        EXPECT_EQ(DockMetrics::fittingUnit(c.scaled, c.fixed, c.count, c.preferred, c.minimum, c.maxLength),
            c.expected);
    }
}

TEST(DockMetrics, ScaleFallsAlongHalfACosineToOneAtTwoAndAHalfUnits)
{
    const struct {
        double distance, unit, maxScale, expected;
    } cases[] = {
        {0, 48, 2, 2},
        {-0.0, 48, 2, 2},
        {60, 48, 2, 1.5}, // 1.25 units
        {-60, 48, 2, 1.5}, // either side
        {120, 48, 2, 1}, // 2.5 units
        {500, 48, 2, 1},
        {0, 48, 1, 1},
        {0, 48, 0.5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(DockMetrics::scale(c.distance, c.unit, c.maxScale), c.expected, 1e-12);
    }
    EXPECT_EQ(DockMetrics::scale(120, 48, 2), 1.0) << "exactly 1 at the reach";
}

TEST(DockMetrics, GrowthCountsTheShareOfEachEntryBeforeThePosition)
{
    const std::vector<double> lengths {48, 0, 48}; // extents 10..58 and 64..112
    const std::vector<double> scales {2, 5, 1.5};
    const struct {
        double before, expected;
    } cases[] = {
        {0, 0}, {10, 0}, {34, 24}, // half of the first: 48 * 1 * 0.5
        {61, 48}, // the whole first, nothing of the empty entry
        {88, 48 + 12}, // half of the third: 48 * 0.5 * 0.5
        {112, 48 + 24}, {infinity, 72}, // the whole bar's growth
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_DOUBLE_EQ(DockMetrics::growth(c.before, lengths, scales), c.expected);
    }
}

TEST(DockMetrics, RestPositionInvertsAGrowingFunction)
{
    int calls = 0;
    const auto drawn = [&calls](double rest) {
        ++calls;
        return 2 * rest + 30;
    };
    const double rest = DockMetrics::restPosition(130, 0, drawn);
    EXPECT_NEAR(rest, 50, 0.125);
    EXPECT_EQ(calls, 15) << "8000 points halved below a quarter point";

    // Beyond the window the search ends at its edge.
    EXPECT_NEAR(DockMetrics::restPosition(1e6, 0, [](double x) { return x; }), 4000, 0.25);

    // A target that is no number stops at the step limit.
    calls = 0;
    const double lost = DockMetrics::restPosition(notANumber, 0, drawn);
    EXPECT_EQ(calls, 15);
    EXPECT_TRUE(std::isfinite(lost));
    calls = 0;
    DockMetrics::restPosition(0, notANumber, drawn);
    EXPECT_EQ(calls, 40);
}
