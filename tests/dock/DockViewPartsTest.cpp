// The arithmetic the bar view is built from: the stack of slots, the strip's fades and arrow steps,
// the chip's contents, and the springs that move the slots.

#include "core/bar/DockMetrics.h"
#include "dock/bar/BarMotion.h"
#include "dock/bar/BarStack.h"
#include "dock/bar/EdgeFade.h"
#include "dock/bar/ProfileChip.h"
#include "dock/bar/ScaleFade.h"
#include "dock/bar/ScrollArrows.h"
#include "dock/bar/ScrollStrip.h"
#include "support/QtPrinters.h"
#include "widgets/kit/Symbols.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <vector>

namespace pelvane {
namespace {

TEST(BarStack, PlacesSlotsWithPaddingAndSpacing)
{
    const struct {
        const char* name;
        std::vector<double> lengths;
        std::vector<bool> collapsed;
        QList<double> starts;
        double length;
    } cases[] = {
        {"empty", {}, {}, {}, 20},
        {"one", {48}, {false}, {10}, 68},
        {"three", {48, 9, 24}, {false, false, false}, {10, 64, 79}, 113},
        // The collapsed widget's neighbours are one spacing apart, not two.
        {"collapsed between", {48, 0, 48}, {false, true, false}, {10, 64, 64}, 122},
        {"collapsed first", {0, 48}, {true, false}, {10, 10}, 68},
        {"collapsed last", {48, 0}, {false, true}, {10, 64}, 68},
        // Magnified slots are simply longer.
        {"magnified", {48 * 1.5, 48}, {false, false}, {10, 88}, 146},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // std::vector<bool> is packed, so the marks are handed over as a plain array.
        const std::unique_ptr<bool[]> marks(new bool[c.collapsed.size() + 1]);
        std::copy(c.collapsed.begin(), c.collapsed.end(), marks.get());
        const BarStack stack
            = BarStack::compute(c.lengths, std::span<const bool>(marks.get(), c.collapsed.size()));
        EXPECT_EQ(stack.starts, c.starts);
        EXPECT_DOUBLE_EQ(stack.length, c.length);
        // The magnified layout measures the same bar.
        EXPECT_DOUBLE_EQ(stack.length, DockMetrics::length(c.lengths)) << "as the bar's length rule";
    }
}

TEST(EdgeFade, FadesOnlyTowardMoreContent)
{
    const struct {
        qreal offset;
        qreal length;
        qreal viewport;
        qreal leading;
        qreal trailing;
    } cases[] = {
        {0, 1000, 600, 0, 48}, // at the start
        {400, 1000, 600, 48, 0}, // at the end
        {20, 1000, 600, 20, 48}, // a little way in
        {390, 1000, 600, 48, 10}, // almost at the end
        {0, 641, 600, 0, 41}, // less beyond than a whole fade
        {-30, 1000, 600, 0, 48}, // pulled past the start
        {450, 1000, 600, 48, 0}, // pulled past the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        const EdgeFade fade = EdgeFade::forScroll(true, c.offset, c.length, c.viewport);
        EXPECT_EQ(fade.leading, c.leading);
        EXPECT_EQ(fade.trailing, c.trailing);
    }
}

TEST(EdgeFade, OpacityRampsOverEachFade)
{
    const EdgeFade fade {true, 48, 24};
    EXPECT_DOUBLE_EQ(fade.opacity(0, 600), 0);
    EXPECT_DOUBLE_EQ(fade.opacity(24, 600), 0.5);
    EXPECT_DOUBLE_EQ(fade.opacity(48, 600), 1);
    EXPECT_DOUBLE_EQ(fade.opacity(300, 600), 1);
    EXPECT_NEAR(fade.opacity(588, 600), 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(fade.opacity(600, 600), 0);
    // No fade at an end that is fully scrolled to.
    EXPECT_DOUBLE_EQ((EdgeFade {true, 0, 48}).opacity(0, 600), 1);
}

TEST(ScrollStrip, ArrowStepsStopAtEitherEnd)
{
    // Content 1000 long in a viewport of 500: a step is 400, the end is at 500.
    const struct {
        qreal offset;
        qreal direction;
        qreal target;
    } cases[] = {
        {0, +1, 400},
        {400, +1, 500}, // near the end: exactly to the end
        {500, +1, 500}, // at the end: nothing changes
        {100, -1, 0}, // near the start: exactly to the start
        {0, -1, 0},
        {500, -1, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_DOUBLE_EQ(ScrollStrip::stepTarget(c.offset, c.direction, 1000, 500), c.target);
    }
}

TEST(ScrollArrows, SymbolsFollowTheEdgeAndPressesScroll)
{
    QList<qreal> directions;
    ScrollArrows arrows(DockEdge::bottom, [&](qreal d) { directions << d; });
    EXPECT_EQ(arrows.backward()->symbol(), QStringLiteral("chevron.left"));
    EXPECT_EQ(arrows.forward()->symbol(), QStringLiteral("chevron.right"));
    EXPECT_EQ(arrows.sizeHint(), QSize(28, 24));
    EXPECT_EQ(arrows.backward()->size(), QSize(13, 24));
    arrows.forward()->click();
    arrows.backward()->click();
    EXPECT_EQ(directions, (QList<qreal> {1, -1}));

    for (const DockEdge edge : {DockEdge::left, DockEdge::right}) {
        arrows.setEdge(edge);
        EXPECT_EQ(arrows.backward()->symbol(), QStringLiteral("chevron.up"));
        EXPECT_EQ(arrows.forward()->symbol(), QStringLiteral("chevron.down"));
        // Each button keeps its frame; they stack along the bar.
        EXPECT_EQ(arrows.sizeHint(), QSize(13, 50));
        EXPECT_EQ(arrows.forward()->geometry().top() - arrows.backward()->geometry().bottom(), 3);
    }
    for (const char* name : {"chevron.left", "chevron.right", "chevron.up", "chevron.down"})
        EXPECT_TRUE(Symbols::hasGlyph(QString::fromLatin1(name))) << name;
}

DockLayout layoutWithProfiles(int count, int active, std::optional<ProfileColor> color)
{
    QList<DockProfile> profiles;
    for (int i = 0; i < count; ++i)
        profiles << DockProfile {QUuid::createUuid(), QStringLiteral("Dock %1").arg(i + 1), {}, std::nullopt};
    profiles[active].color = color;
    return DockLayout(DockSettings {}, profiles, profiles[active].id);
}

TEST(ProfileChip, ShowsColourAndShortcutOfTheActiveDock)
{
    const struct {
        const char* name;
        int count;
        int active;
        std::optional<ProfileColor> color;
        std::optional<int> number;
        std::optional<QString> hint;
    } cases[] = {
        {"third", 4, 2, ProfileColor::green, 3, QStringLiteral("Ctrl+Alt+3")},
        {"ninth", 10, 8, ProfileColor::red, 9, QStringLiteral("Ctrl+Alt+9")},
        {"tenth", 10, 9, ProfileColor::blue, 10, std::nullopt},
        {"no colour", 2, 0, std::nullopt, 1, QStringLiteral("Ctrl+Alt+1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProfileChip::Fields fields = ProfileChip::Fields::from(
            QStringLiteral("Toast"), layoutWithProfiles(c.count, c.active, c.color));
        EXPECT_EQ(fields.name, QStringLiteral("Toast"));
        EXPECT_EQ(fields.color, c.color);
        EXPECT_EQ(fields.number, c.number);
        EXPECT_EQ(ProfileChip::shortcutHint(fields.number), c.hint);

        const ProfileChip chip(fields);
        EXPECT_EQ(chip.dotRect().isEmpty(), !c.color);
        EXPECT_EQ(chip.hintRect().isEmpty(), !c.hint);
        // The pieces sit 8 points apart inside 12 points of padding.
        const QRectF name = chip.nameRect();
        EXPECT_DOUBLE_EQ(name.left(), c.color ? 12 + 8 + 8 : 12);
        if (c.hint) {
            EXPECT_DOUBLE_EQ(chip.hintRect().left() - name.right(), 8);
        }
        const QRectF last = c.hint ? chip.hintRect() : name;
        EXPECT_DOUBLE_EQ(chip.idealSize().width(), last.right() + 12);
        EXPECT_TRUE(chip.testAttribute(Qt::WA_TransparentForMouseEvents));
    }
}

TEST(BarMotion, DisplacementsShrinkAlongTheirSpringsAndAddUp)
{
    BarMotion motion;
    const Spring spring {0.25, 0.85};
    motion.add(spring, {{QStringLiteral("a"), {30, 0.5}}}, {12, 0, 0});
    EXPECT_EQ(motion.state(), QAbstractAnimation::Running);
    EXPECT_EQ(motion.slotDisplacement(QStringLiteral("a")), (BarMotion::SlotValues {30, 0.5}));
    EXPECT_EQ(motion.slotDisplacement(QStringLiteral("b")), (BarMotion::SlotValues {0, 0}));

    motion.setCurrentTime(100);
    const double left = 1 - spring.value(0.1);
    EXPECT_DOUBLE_EQ(motion.slotDisplacement(QStringLiteral("a")).start, 30 * left);
    EXPECT_DOUBLE_EQ(motion.barDisplacement().length, 12 * left);

    // A second change lays its spring over the first.
    motion.add(spring, {{QStringLiteral("a"), {-10, 0}}}, {});
    EXPECT_DOUBLE_EQ(motion.slotDisplacement(QStringLiteral("a")).start, 30 * left - 10);

    // At rest everything is where it belongs and the motion stops by itself.
    QSignalSpy frames(&motion, &BarMotion::advanced);
    motion.setCurrentTime(100 + int(spring.settlingDuration() * 1000) + 1);
    EXPECT_EQ(frames.size(), 1);
    EXPECT_EQ(motion.slotDisplacement(QStringLiteral("a")), (BarMotion::SlotValues {0, 0}));
    EXPECT_TRUE(motion.isIdle());
    EXPECT_EQ(motion.state(), QAbstractAnimation::Stopped);
}

TEST(BarMotion, TransitionsComeAndGo)
{
    BarMotion motion;
    const Spring spring {0.25, 0.85};
    QSignalSpy departed(&motion, &BarMotion::departed);
    motion.addTransition(QStringLiteral("new"), spring, true);
    motion.addTransition(QStringLiteral("old"), spring, false);
    EXPECT_EQ(motion.transition(QStringLiteral("new")), 0.0);
    EXPECT_EQ(motion.transition(QStringLiteral("old")), 1.0);
    EXPECT_TRUE(motion.isDeparting(QStringLiteral("old")));

    motion.setCurrentTime(60);
    const double halfway = *motion.transition(QStringLiteral("old"));
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 1);
    // Coming back turns the going one around from where it is.
    motion.addTransition(QStringLiteral("old"), spring, true);
    EXPECT_DOUBLE_EQ(*motion.transition(QStringLiteral("old")), halfway);
    EXPECT_FALSE(motion.isDeparting(QStringLiteral("old")));

    motion.addTransition(QStringLiteral("gone"), spring, false);
    motion.setCurrentTime(60 + 2000);
    EXPECT_EQ(motion.transition(QStringLiteral("new")), std::nullopt);
    EXPECT_EQ(departed.size(), 1);
    EXPECT_EQ(departed.first().first().toString(), QStringLiteral("gone"));
    EXPECT_TRUE(motion.isIdle());
}

TEST(ScaleFade, GrowsFromItsScaleWhileFadingIn)
{
    ScaleFade fade(0.4);
    EXPECT_DOUBLE_EQ(fade.currentScale(), 1);
    fade.setProgress(0);
    EXPECT_DOUBLE_EQ(fade.currentScale(), 0.4);
    EXPECT_DOUBLE_EQ(fade.currentOpacity(), 0);
    fade.setProgress(0.5);
    EXPECT_DOUBLE_EQ(fade.currentScale(), 0.7);
    EXPECT_DOUBLE_EQ(fade.currentOpacity(), 0.5);
    // A spring's overshoot grows it a little past its size, fully opaque.
    fade.setProgress(1.1);
    EXPECT_DOUBLE_EQ(fade.currentScale(), 1.06);
    EXPECT_DOUBLE_EQ(fade.currentOpacity(), 1);
}

} // namespace
} // namespace pelvane
