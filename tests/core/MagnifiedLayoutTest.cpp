#include "core/bar/MagnifiedLayout.h"

#include "core/bar/DockMetrics.h"
#include "support/NonFinite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace pelvane;

namespace {

struct Bar {
    std::vector<double> lengths;
    QList<bool> marks; // a QList of bool, unlike a vector, is a plain array
    std::span<const bool> isIcon() const { return marks; }
};

// The layout worked out the long way, straight from the bar rules: every factor of every entry for
// every position the search tries.
struct Reference {
    Bar bar;
    double unit;
    double maxScale;
    double maxLength;
    QList<double> centers = DockMetrics::centers(bar.lengths);
    double restLength = DockMetrics::length(bar.lengths);
    bool overflows = restLength > maxLength - 18;
    double visible = maxLength - 40 - 18;

    std::vector<double> scalesAt(double x) const
    {
        std::vector<double> scales(bar.lengths.size(), 1.0);
        for (std::size_t i = 0; i < scales.size(); ++i) {
            if (bar.marks[qsizetype(i)])
                scales[i] = DockMetrics::scale(x - centers[qsizetype(i)], unit, maxScale);
        }
        return scales;
    }
    double growth(double before, double x) const
    {
        return DockMetrics::growth(before, bar.lengths, scalesAt(x));
    }

    // Where rest position x is drawn: from the frame's centre, or for an overflowing bar from its start
    // when the pointer lies `fraction` along the scrolling area.
    double drawn(double x, double fraction) const
    {
        if (overflows)
            return x + growth(x, x) - fraction * growth(infinity, x);
        // Over the handle the bar stays magnified as at its end.
        const double at = std::min(x, restLength);
        return x + growth(x, at) - (restLength + 18 + growth(infinity, at)) / 2;
    }

    struct Answer {
        MagnifiedLayout layout;
        std::optional<double> rest; // the rest position under the pointer, when anything is magnified
        double target = 0;
        double fraction = 0;
    };

    Answer layout(std::optional<double> pointer, double scrollOffset) const
    {
        const qsizetype count = qsizetype(bar.lengths.size());
        Answer answer {{QList<double>(count, 1.0), std::nullopt, 0, overflows}, std::nullopt, 0, 0};
        if (!pointer)
            return answer;
        double x = 0;
        double at = 0;
        if (overflows) {
            const double p = *pointer + maxLength / 2;
            if (p < 0 || p > visible)
                return answer;
            answer.fraction = std::clamp(p / visible, 0.0, 1.0);
            answer.target = p + scrollOffset;
            x = DockMetrics::restPosition(
                answer.target, answer.target, [&](double r) { return drawn(r, answer.fraction); });
            at = x;
        } else {
            answer.target = *pointer;
            x = DockMetrics::restPosition(
                *pointer, *pointer + (restLength + 18) / 2, [&](double r) { return drawn(r, 0); });
            if (x > restLength + 18)
                return answer;
            at = std::min(x, restLength);
        }
        const auto scales = scalesAt(at);
        answer.layout.scales = QList<double>(scales.begin(), scales.end());
        answer.layout.hovered = DockMetrics::hoveredIndex(x, bar.lengths, bar.isIcon());
        if (overflows)
            answer.layout.shift = answer.fraction * DockMetrics::growth(infinity, bar.lengths, scales);
        answer.rest = x;
        return answer;
    }
};

void expectSameLayout(const MagnifiedLayout& actual, const MagnifiedLayout& expected)
{
    ASSERT_EQ(actual.scales.size(), expected.scales.size());
    for (qsizetype i = 0; i < actual.scales.size(); ++i)
        EXPECT_NEAR(actual.scales[i], expected.scales[i], 1e-9) << "entry " << i;
    EXPECT_EQ(actual.hovered, expected.hovered);
    EXPECT_NEAR(actual.shift, expected.shift, 1e-9);
    EXPECT_EQ(actual.overflows, expected.overflows);
}

// A bar of icons, separators, spacers, widgets and collapsed widgets, in random order.
Bar randomBar(std::mt19937& random, int count, double unit)
{
    Bar bar;
    std::uniform_int_distribution<int> kind(0, 5);
    std::uniform_real_distribution<double> widget(40, 220);
    for (int i = 0; i < count; ++i) {
        switch (kind(random)) {
        case 0:
        case 1:
        case 2:
            bar.lengths.push_back(unit), bar.marks.push_back(true);
            break;
        case 3:
            bar.lengths.push_back(DockMetrics::separatorLength), bar.marks.push_back(false);
            break;
        case 4:
            bar.lengths.push_back(std::round(widget(random))), bar.marks.push_back(false);
            break;
        default:
            bar.lengths.push_back(i % 2 ? unit * 0.5 : 0), bar.marks.push_back(false);
            break;
        }
    }
    return bar;
}

Bar icons(int count, double unit = 48)
{
    return Bar {std::vector<double>(count, unit), QList<bool>(count, true)};
}

} // namespace

TEST(MagnifiedLayout, WithoutAPointerNothingIsMagnifiedButOverflowIsStillReported)
{
    const Bar bar = icons(10); // 10 × 48 + 54 + 20 = 554 points
    const struct {
        double maxLength;
        bool overflows;
    } cases[] = {{infinity, false}, {572, false}, {571, true}, {100, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxLength);
        const auto layout
            = MagnifiedLayout::compute(bar.lengths, bar.isIcon(), 48, 2, c.maxLength, std::nullopt, 0);
        EXPECT_EQ(layout, (MagnifiedLayout {QList<double>(10, 1.0), std::nullopt, 0, c.overflows}));
    }
}

TEST(MagnifiedLayout, PointerOnTheDrawnCentreOfASingleIconHoversItAtFullSize)
{
    // Rest bar 68 + handle 18, centred; the icon grows by 48, so its drawn centre lies at
    // 34 + 24 - (86 + 48) / 2 = -9 from the frame's centre.
    const Bar bar = icons(1);
    const auto layout = MagnifiedLayout::compute(bar.lengths, bar.isIcon(), 48, 2, infinity, -9.0, 0);
    EXPECT_EQ(layout.hovered, 0);
    ASSERT_EQ(layout.scales.size(), 1);
    EXPECT_NEAR(layout.scales[0], 2, 1e-4);
    EXPECT_EQ(layout.shift, 0);
    EXPECT_FALSE(layout.overflows);
}

TEST(MagnifiedLayout, OnlyIconsGrowAndCanBeHovered)
{
    // icon, separator, widget, icon
    const Bar bar {{48, 9, 120, 48}, {true, false, false, true}};
    for (double pointer = -150; pointer <= 150; pointer += 7) {
        SCOPED_TRACE(pointer);
        const auto layout = MagnifiedLayout::compute(bar.lengths, bar.isIcon(), 48, 2, infinity, pointer, 0);
        EXPECT_EQ(layout.scales[1], 1);
        EXPECT_EQ(layout.scales[2], 1);
        EXPECT_NE(layout.hovered, 1);
        EXPECT_NE(layout.hovered, 2);
    }
}

TEST(MagnifiedLayout, NothingIsMagnifiedPastTheHandle)
{
    // Rest bar 176 + handle 18. With the pointer over the handle the last icons grow by about 47
    // points as at the bar's end, so the drawn handle spans about 102..121 from the frame's centre.
    const Bar bar = icons(3);
    const auto atLastIcon = MagnifiedLayout::compute(bar.lengths, bar.isIcon(), 48, 2, infinity, 80.0, 0);
    EXPECT_EQ(atLastIcon.hovered, 2) << "the grown icon reaches past the resting handle";
    const auto overHandle = MagnifiedLayout::compute(bar.lengths, bar.isIcon(), 48, 2, infinity, 110.0, 0);
    EXPECT_EQ(overHandle.hovered, std::nullopt);
    EXPECT_GT(overHandle.scales[2], 1.5);
    for (const double pointer : {124.0, 200.0}) {
        SCOPED_TRACE(pointer);
        const auto layout = MagnifiedLayout::compute(bar.lengths, bar.isIcon(), 48, 2, infinity, pointer, 0);
        EXPECT_EQ(layout, (MagnifiedLayout {QList<double>(3, 1.0), std::nullopt, 0, false}));
    }
    // Before the first icon the icons within reach still grow, though none is hovered.
    const auto before = MagnifiedLayout::compute(bar.lengths, bar.isIcon(), 48, 2, infinity, -140.0, 0);
    EXPECT_EQ(before.hovered, std::nullopt);
    EXPECT_GT(before.scales[0], 1);
}

TEST(MagnifiedLayout, WhatIsUnderThePointerStaysUnderItAsTheBarMagnifies)
{
    const struct {
        const char* name;
        Bar bar;
    } cases[] = {
        {"icons", icons(3)},
        {"separators between icons", Bar {{48, 9, 48, 9, 48}, {true, false, true, false, true}}},
        {"a spacer last", Bar {{48, 48, 24}, {true, true, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype count = qsizetype(c.bar.lengths.size());
        const double frame = DockMetrics::length(c.bar.lengths) + 18;
        // The pointer runs along the whole bar and beyond; each step notes the drawn piece under it
        // (an entry, or `count` for the handle).
        QList<QList<double>> under(count + 1);
        int last = -1;
        for (double pointer = -frame / 2 - 60; pointer <= frame / 2 + 80; pointer += 0.25) {
            const auto layout
                = MagnifiedLayout::compute(c.bar.lengths, c.bar.isIcon(), 48, 2, infinity, pointer, 0);
            // Drawn as the bar view stacks it: scaled entries, then the handle, centred on the frame.
            double drawnLength = 2 * DockMetrics::padding + 18;
            for (qsizetype i = 0; i < count; ++i)
                drawnLength += c.bar.lengths[i] * layout.scales[i] + (i > 0 ? DockMetrics::spacing : 0);
            double start = DockMetrics::padding - drawnLength / 2;
            for (qsizetype i = 0; i <= count; ++i) {
                const double length = i < count ? c.bar.lengths[i] * layout.scales[i] : 18;
                if (i == count)
                    start += DockMetrics::padding - DockMetrics::spacing;
                if (start <= pointer && pointer < start + length) {
                    EXPECT_GE(int(i), last)
                        << "at " << pointer << " the pointer went back to an earlier piece";
                    last = int(i);
                    under[i] << pointer;
                }
                start += length + DockMetrics::spacing;
            }
        }
        // Every piece is found under the pointer in one unbroken run; the handle, which the
        // magnification leaves where it is, along its whole length. (A separator between two icons
        // passes quicker: the icons on either side grow and shrink as the pointer crosses it.)
        for (qsizetype i = 0; i <= count; ++i) {
            SCOPED_TRACE(testing::Message() << (i == count ? "the handle" : "entry ") << i);
            ASSERT_FALSE(under[i].isEmpty());
            const double run = under[i].last() - under[i].first();
            EXPECT_NEAR(run, 0.25 * (under[i].size() - 1), 1e-9);
            if (i == count) {
                EXPECT_GE(run, 18 - 0.5);
            }
        }
    }
}

TEST(MagnifiedLayout, OverflowingBarMagnifiesOnlyWithinItsScrollingArea)
{
    const Bar bar = icons(30); // rest 1634 points
    const double maxLength = 800; // scrolling area 742 points from the bar's start at -400
    const struct {
        double pointer;
        bool magnified;
    } cases[] = {{-401, false}, {-400, true}, {0, true}, {342, true}, {343, false}, {390, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        const auto layout
            = MagnifiedLayout::compute(bar.lengths, bar.isIcon(), 48, 2, maxLength, c.pointer, 300);
        EXPECT_TRUE(layout.overflows);
        EXPECT_EQ(layout.hovered.has_value(), c.magnified);
        if (!c.magnified) {
            EXPECT_EQ(layout, (MagnifiedLayout {QList<double>(30, 1.0), std::nullopt, 0, true}));
        }
    }
    // At the end of the scrolling area the whole growth is moved back; at its start nothing is.
    const auto atStart = MagnifiedLayout::compute(bar.lengths, bar.isIcon(), 48, 2, maxLength, -400.0, 0);
    EXPECT_EQ(atStart.shift, 0);
    const auto atEnd = MagnifiedLayout::compute(bar.lengths, bar.isIcon(), 48, 2, maxLength, 342.0, 500);
    double whole = 0;
    for (const double scale : atEnd.scales)
        whole += 48 * (scale - 1);
    EXPECT_NEAR(atEnd.shift, whole, 1e-9);
    EXPECT_GT(atEnd.shift, 0);
}

TEST(MagnifiedLayout, ScrollingMovesTheHoveredIcon)
{
    const Bar bar = icons(30);
    // Far from both ends of the bar, so the magnification looks the same around either icon.
    const auto unscrolled = MagnifiedLayout::compute(bar.lengths, bar.isIcon(), 48, 2, 800, 0.0, 0);
    const auto scrolled = MagnifiedLayout::compute(bar.lengths, bar.isIcon(), 48, 2, 800, 0.0, 540);
    ASSERT_TRUE(unscrolled.hovered && scrolled.hovered);
    EXPECT_EQ(*scrolled.hovered - *unscrolled.hovered, 10) << "540 points are ten icons of 54";
    EXPECT_NEAR(scrolled.scales[*scrolled.hovered], unscrolled.scales[*unscrolled.hovered], 1e-9);
}

TEST(MagnifiedLayout, SizesThatAreNoNumbersNeverSpreadIntoTheResult)
{
    const Bar bar = icons(5);
    const struct {
        double unit, maxScale, maxLength;
        std::optional<double> pointer;
        double scrollOffset;
    } cases[] = {
        {notANumber, 2, infinity, 0.0, 0},
        {infinity, 2, infinity, 0.0, 0},
        {48, infinity, infinity, 0.0, 0},
        {48, notANumber, infinity, 0.0, 0},
        {0, 2, infinity, 0.0, 0},
        {-48, 2, infinity, 0.0, 0},
        {48, 2, notANumber, 0.0, 0},
        {48, 2, 100, 0.0, notANumber},
        {48, 2, 100, 0.0, infinity},
        {48, 2, infinity, notANumber, 0},
        {48, 2, infinity, infinity, 0},
        {48, 2, 58, -29.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unit << ' ' << c.maxScale << ' ' << c.maxLength << ' '
                                        << c.pointer.value_or(-1) << ' ' << c.scrollOffset);
        const auto layout = MagnifiedLayout::compute(
            bar.lengths, bar.isIcon(), c.unit, c.maxScale, c.maxLength, c.pointer, c.scrollOffset);
        ASSERT_EQ(layout.scales.size(), 5);
        for (const double scale : layout.scales) {
            EXPECT_TRUE(std::isfinite(scale));
            EXPECT_GE(scale, 1);
        }
        EXPECT_TRUE(std::isfinite(layout.shift));
    }
    // Lengths that are no numbers take no room.
    const Bar broken {{48, notANumber, infinity, -5, 48}, {true, true, true, true, true}};
    const auto layout = MagnifiedLayout::compute(broken.lengths, broken.isIcon(), 48, 2, infinity, 0.0, 0);
    for (const double scale : layout.scales)
        EXPECT_TRUE(std::isfinite(scale));
}

TEST(MagnifiedLayout, AgreesWithTheRulesWorkedOutTheLongWay)
{
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> count(1, 60);
    std::uniform_real_distribution<double> unitPick(16, 96);
    std::uniform_real_distribution<double> magnifiedPick(16, 128);
    std::uniform_real_distribution<double> share(-0.1, 1.1);
    int hovered = 0;
    int overflowing = 0;
    for (int round = 0; round < 400; ++round) {
        const double unit = std::round(unitPick(random));
        const double maxScale = std::max(1.0, std::round(magnifiedPick(random)) / unit);
        const Bar bar = randomBar(random, count(random), unit);
        const double restLength = DockMetrics::length(bar.lengths);
        const bool overflow = round % 3 == 0;
        const double maxLength
            = overflow ? std::max(200.0, restLength * 0.6) : (round % 3 == 1 ? infinity : restLength + 400);
        const double span = overflow ? maxLength : restLength + 18;
        const double pointer = (share(random) - 0.5) * span;
        const double scrollOffset = overflow ? share(random) * (restLength - maxLength + 58) : 0;
        SCOPED_TRACE(testing::Message() << "round " << round << ", pointer " << pointer);

        const Reference reference {bar, unit, maxScale, maxLength};
        const auto expected = reference.layout(pointer, scrollOffset);
        const auto actual = MagnifiedLayout::compute(
            bar.lengths, bar.isIcon(), unit, maxScale, maxLength, pointer, scrollOffset);
        expectSameLayout(actual, expected.layout);
        hovered += actual.hovered.has_value();
        overflowing += actual.overflows;

        // The rest position found lies within a quarter point of the one drawn under the pointer.
        if (expected.rest) {
            EXPECT_LE(reference.drawn(*expected.rest - 0.25, expected.fraction), expected.target);
            EXPECT_GE(reference.drawn(*expected.rest + 0.25, expected.fraction), expected.target);
        }
    }
    // The random bars did exercise both kinds of bar and the hovering.
    EXPECT_GT(hovered, 100);
    EXPECT_GT(overflowing, 100);
}
