/*
 * Checks how a layout, the running applications, a length limit and a set of collapsed items
 * become the bar's entries, its fitted icon size, its largest scale and its widget thickness. The
 * helpers build items with fresh ids and layouts with chosen toggles, and read the derived entries
 * back as plain lists of ids and lengths. Everything is computed when a DockDerived is
 * constructed, so tests change the layout's settings first and derive afterwards. The later tests
 * also pass the result on to MagnifiedLayout, to see that the derived sizes hold up there.
 */
#include "core/bar/DockDerived.h"

#include "core/bar/DockMetrics.h"
#include "core/bar/MagnifiedLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace pelvane;

namespace {

// As a length limit, infinity leaves the bar at its preferred icon size; as a stored size, it is
// one of the values that must be tamed.
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Each call makes a new id, so two items built from the same name are different items. A test that
// expects an id must keep the item in a variable.
DockItem item(DockItem::Kind kind, QMap<QString, QString> settings = {})
{
    return DockItem {QUuid::createUuid(), std::move(kind), std::move(settings)};
}
DockItem app(const QString& name)
{
    return item(DockItem::Kind::app(QStringLiteral("file:///usr/share/applications/%1.desktop").arg(name)));
}
DockItem folder(const QString& name)
{
    return item(DockItem::Kind::folder(QStringLiteral("file:///home/ada/%1/").arg(name)));
}
DockItem link()
{
    return item(DockItem::Kind::link(QStringLiteral("https://example.org/")));
}
// Without settings the spacer is half an icon long; with "size" set to "small" it is a quarter.
DockItem spacer(QMap<QString, QString> settings = {})
{
    return item(DockItem::Kind::spacer(), std::move(settings));
}
DockItem widget(WidgetKind kind, QMap<QString, QString> settings = {})
{
    return item(DockItem::Kind::widget(kind), std::move(settings));
}
// The pid is what the entry's id is built from: 101 gives "running-101".
RunningApp running(qint32 pid)
{
    return RunningApp {pid, QStringLiteral("App %1").arg(pid), std::nullopt, {}};
}

// Settings other than the two toggles keep their defaults, and the icon size of 48 expected in
// many tests rests on that.
DockLayout layoutWith(QList<DockItem> items, bool showsRunningApps = true, bool showsTrash = true)
{
    DockSettings settings;
    settings.showsRunningApps = showsRunningApps;
    settings.showsTrash = showsTrash;
    return DockLayout(settings, std::move(items));
}

// Entries made from an item use its id in this form, upper case and without braces, so the
// expected lists must be written the same way.
QString idOf(const DockItem& item)
{
    return item.id.toString(QUuid::WithoutBraces).toUpper();
}

QStringList ids(const DockDerived& derived)
{
    QStringList result;
    for (const DockEntry& entry : derived.entries)
        result << entry.id();
    return result;
}

// Measures the entries anew with the fitted size and the collapsed set of the derivation. The edge
// matters for widgets: the analog clock is 147 long at the bottom but 104 at a side.
QList<double> restLengths(const DockDerived& derived, DockEdge edge = DockEdge::bottom)
{
    QList<double> result;
    for (const DockEntry& entry : derived.entries)
        result << entry.restLength(edge, derived.iconSize, derived.collapsed);
    return result;
}

} // namespace

TEST(DockDerived, SplitsTheItemsAroundTheRunningApplications)
{
    // The head reaches up to the last app, so the folder between the two apps stays in front,
    // while the spacer, folder and link after the last app move behind the running applications.
    const DockItem a = app("a"), f = folder("f"), b = app("b"), s = spacer(), g = folder("g"), l = link();
    const DockDerived derived(layoutWith({a, f, b, s, g, l}), {running(101), running(102)}, infinity, {});
    EXPECT_EQ(ids(derived),
        (QStringList {idOf(a), idOf(f), idOf(b), "separator-running", "running-101", "running-102",
            "separator-others", idOf(s), idOf(g), idOf(l), "trash"}));
    // With three items and a separator in front, the first running application is at index 4.
    // Index 6 is the second separator, which carries no item.
    EXPECT_EQ(derived.entries[4].runningApp(), running(101));
    EXPECT_EQ(derived.entries[0].item(), a);
    EXPECT_EQ(derived.entries[6].item(), std::nullopt);
}

TEST(DockDerived, SectionsAppearOnlyWhenTheyHaveSomethingToShow)
{
    const DockItem a = app("a"), w = widget(WidgetKind::clock), f = folder("f"), g = folder("g");
    // The separator "others" is there even in an empty bar, while "running" comes only with a
    // running application to show, and then even if nothing stands before it. Without an app or
    // widget there is no head, so folders all go to the end.
    const struct {
        const char* name;
        QList<DockItem> items;
        QList<RunningApp> running;
        bool showsRunningApps, showsTrash;
        QStringList expected;
    } cases[] = {
        {"empty, both toggles off", {}, {}, false, false, {"separator-others"}},
        {"empty", {}, {}, true, true, {"separator-others", "trash"}},
        {"folders only", {f, g}, {running(7)}, true, false,
            {"separator-running", "running-7", "separator-others", idOf(f), idOf(g)}},
        {"a widget after the last app ends the head", {a, w, f}, {}, true, true,
            {idOf(a), idOf(w), "separator-others", idOf(f), "trash"}},
        {"every running application pinned", {a}, {}, true, true, {idOf(a), "separator-others", "trash"}},
        {"running applications hidden", {a}, {running(7)}, false, true,
            {idOf(a), "separator-others", "trash"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DockDerived derived(
            layoutWith(c.items, c.showsRunningApps, c.showsTrash), c.running, infinity, {});
        EXPECT_EQ(ids(derived), c.expected);
    }
}

TEST(DockDerived, EntryIdsAreStableAcrossDerivations)
{
    const DockLayout layout = layoutWith({app("a"), widget(WidgetKind::note), folder("f")});
    const DockDerived first(layout, {running(42)}, infinity, {});
    // Only the length limit differs from the first derivation, so neither the entries nor their
    // ids may depend on how the bar is fitted.
    const DockDerived second(layout, {running(42)}, 700, {});
    EXPECT_EQ(ids(first), ids(second));
    EXPECT_EQ(first.entries, second.entries);
    const QString itemID = first.entries[0].id();
    // A UUID without braces has 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(itemID.size(), 36);
    EXPECT_EQ(itemID, itemID.toUpper());
}

TEST(DockEntry, RestLengthsAndIconsByKind)
{
    const DockItem collapsedApp = app("c");
    const DockItem collapsedWidget = widget(WidgetKind::clock);
    // The same set goes to every entry below, so the others also show that a foreign id in it
    // changes nothing.
    const QSet<QUuid> collapsed {collapsedApp.id, collapsedWidget.id};
    // At an icon size of 48 a spacer takes 48 / 2 = 24 and a small one 48 / 4 = 12. Collapsing
    // sets the length to zero but does not change whether an entry is an icon, which follows from
    // its kind.
    const struct {
        const char* name;
        DockEntry entry;
        double bottom, side;
        bool isIcon;
    } cases[] = {
        {"separator", DockEntry::separator("others"), 9, 9, false},
        {"trash", DockEntry::trash(), 48, 48, true},
        {"running", DockEntry {running(3)}, 48, 48, true},
        {"app", DockEntry {app("a")}, 48, 48, true},
        {"folder", DockEntry {folder("f")}, 48, 48, true},
        {"link", DockEntry {link()}, 48, 48, true},
        {"file", DockEntry {item(DockItem::Kind::file("file:///home/ada/a.txt"))}, 48, 48, true},
        {"spacer", DockEntry {spacer()}, 24, 24, false},
        {"small spacer", DockEntry {spacer({{"size", "small"}})}, 12, 12, false},
        {"analog clock", DockEntry {widget(WidgetKind::clock)}, 147, 104, false},
        {"collapsed app", DockEntry {collapsedApp}, 0, 0, true},
        {"collapsed widget", DockEntry {collapsedWidget}, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.entry.restLength(DockEdge::bottom, 48, collapsed), c.bottom);
        EXPECT_EQ(c.entry.restLength(DockEdge::left, 48, collapsed), c.side);
        EXPECT_EQ(c.entry.restLength(DockEdge::right, 48, collapsed), c.side);
        EXPECT_EQ(c.entry.isIcon(), c.isIcon);
    }
}

TEST(DockDerived, ShrinksInWholePointsUntilTheBarFits)
{
    // Ten apps and the separator "others": 10 u + 9 + 60 + 20 points.
    QList<DockItem> items;
    for (int i = 0; i < 10; ++i)
        items << app(QString::number(i));
    // Running applications and the Trash are off, so that nothing but the ten apps and one
    // separator enters the sum.
    const DockLayout layout = layoutWith(items, false, false);
    // At 48 the bar needs 480 + 89 = 569 points, which fits exactly; one point less brings it to
    // 47. A limit of 500 leaves 411 for ten icons, hence 41. Below the minimum of 32 it shrinks no
    // further, even if the bar is then too long. A limit that is not a number counts as none.
    const struct {
        double maxLength, iconSize;
    } cases[] = {{infinity, 48}, {notANumber, 48}, {569, 48}, {568, 47}, {500, 41}, {100, 32}, {-5, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxLength);
        const DockDerived derived(layout, {}, c.maxLength, {});
        EXPECT_EQ(derived.iconSize, c.iconSize);
    }
}

TEST(DockDerived, SpacersFollowTheFittedUnit)
{
    QList<DockItem> items;
    for (int i = 0; i < 10; ++i)
        items << app(QString::number(i));
    // Both spacers follow the last app, so they come after the separator at index 10, at 11 and
    // 12.
    items << spacer() << spacer({{"size", "small"}});
    const DockDerived derived(layoutWith(items, false, false), {}, 540, {});
    // If the bar had not shrunk, the checks below would hold for the preferred size too and prove
    // nothing.
    ASSERT_LT(derived.iconSize, 48);
    const QList<double> lengths = restLengths(derived);
    EXPECT_EQ(lengths[11], derived.iconSize * 0.5);
    EXPECT_EQ(lengths[12], derived.iconSize * 0.25);
    EXPECT_LE(DockMetrics::length(lengths), 540);
}

TEST(DockDerived, MagnifiesAgainstTheFittedSize)
{
    QList<DockItem> items;
    for (int i = 0; i < 10; ++i)
        items << app(QString::number(i));
    // Ten icons of 40 need 400 + 89 = 489 points and fit into 495, while 41 would need 499. The
    // scale is the magnified size over the fitted one, 80 / 40 = 2, not over the preferred 48. It
    // does not fall below 1, so a magnified size of 36 leaves the icons as they are.
    const struct {
        const char* name;
        bool magnifies;
        double magnifiedSize, maxLength, iconSize, maxScale;
    } cases[] = {
        {"fitted down to 40", true, 80, 495, 40, 2},
        {"at the preferred size", true, 80, infinity, 48, 80.0 / 48},
        {"magnified below the fitted size", true, 36, 495, 40, 1},
        {"magnification off", false, 80, 495, 40, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DockLayout layout = layoutWith(items, false, false);
        layout.settings.magnifies = c.magnifies;
        layout.settings.magnifiedSize = c.magnifiedSize;
        const DockDerived derived(layout, {}, c.maxLength, {});
        EXPECT_EQ(derived.iconSize, c.iconSize);
        EXPECT_DOUBLE_EQ(derived.maxScale, c.maxScale);
    }
}

// The thickness stays at 60 when both widgets are collapsed, so the bar does not change its
// thickness as they open and close. Without widgets there is no such thickness at all.
TEST(DockDerived, CollapsedWidgetTakesNoRoomButCountsTowardTheThickness)
{
    const DockItem clock = widget(WidgetKind::clock);
    const DockItem stocks = widget(WidgetKind::stocks, {{"style", "watchlist"}});
    DockLayout layout = layoutWith({app("a"), clock, stocks}, false, false);

    const DockDerived open(layout, {}, infinity, {});
    const DockDerived collapsed(layout, {}, infinity, {clock.id, stocks.id});
    EXPECT_EQ(restLengths(open), (QList<double> {48, 147, 270, 9}));
    EXPECT_EQ(restLengths(collapsed), (QList<double> {48, 0, 0, 9}));
    // The lengths stored in the derivation must agree with those measured from its entries, both
    // open and collapsed.
    EXPECT_EQ(open.restLengths, restLengths(open));
    EXPECT_EQ(collapsed.restLengths, restLengths(collapsed));
    EXPECT_EQ(collapsed.collapsed, (QSet<QUuid> {clock.id, stocks.id}));
    EXPECT_EQ(open.widgetThickness, 60);
    EXPECT_EQ(collapsed.widgetThickness, 60);

    // At a side the thickness is measured across the other axis, so the same widgets give another
    // value.
    layout.settings.edge = DockEdge::right;
    EXPECT_EQ(DockDerived(layout, {}, infinity, {clock.id}).widgetThickness, 77);
    EXPECT_EQ(
        DockDerived(layoutWith({app("a"), folder("f")}), {}, infinity, {}).widgetThickness, std::nullopt);
}

TEST(DockDerived, SizesOutOfRangeInTheFileAreTamedWithoutChangingTheSettings)
{
    // Icon sizes are held between 16 and 96, and one that is not a number becomes 48. The
    // magnified size is capped at 128, so 1e300 for both gives 128 / 96. An icon size of 0 becomes
    // 16 and not the minimum of 32, which leads to the scale 80 / 16 = 5. A magnified size that is
    // not a number gives the scale 1.
    const struct {
        double iconSize, minimumIconSize, magnifiedSize;
        double expectedIcon, expectedScale;
    } cases[] = {
        {0, 32, 80, 16, 5},
        {-48, -1, 80, 16, 5},
        {notANumber, 32, 80, 48, 80.0 / 48},
        {infinity, 32, 80, 96, 1},
        {1e300, 1e300, 1e300, 96, 128.0 / 96},
        {48, notANumber, 80, 48, 80.0 / 48},
        {48, 32, notANumber, 48, 1},
        {48, 32, infinity, 48, 128.0 / 48},
        {48, 32, -infinity, 48, 1},
        {-infinity, notANumber, 0, 16, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iconSize << ' ' << c.minimumIconSize << ' ' << c.magnifiedSize);
        DockLayout layout = layoutWith({app("a"), widget(WidgetKind::weather), spacer(), folder("f")});
        layout.settings.iconSize = c.iconSize;
        layout.settings.minimumIconSize = c.minimumIconSize;
        layout.settings.magnifiedSize = c.magnifiedSize;
        const DockSettings stored = layout.settings;

        // The exact values hold only without a limit. At 300 points the bar may shrink, so there
        // just the range and finiteness are checked.
        for (const double maxLength : {infinity, 300.0}) {
            const DockDerived derived(layout, {running(1)}, maxLength, {});
            if (maxLength == infinity) {
                EXPECT_EQ(derived.iconSize, c.expectedIcon);
                EXPECT_DOUBLE_EQ(derived.maxScale, c.expectedScale);
            }
            EXPECT_GE(derived.iconSize, 16);
            EXPECT_LE(derived.iconSize, 96);
            EXPECT_TRUE(std::isfinite(derived.maxScale));
            // The layout has a weather widget, so a thickness must exist; stopping here keeps the
            // next line from reading an empty optional.
            ASSERT_TRUE(derived.widgetThickness);
            EXPECT_TRUE(std::isfinite(*derived.widgetThickness));
            for (const double length : restLengths(derived))
                EXPECT_TRUE(std::isfinite(length));
            for (const double pointer : {-100.0, 0.0, 40.0}) {
                const auto magnified
                    = MagnifiedLayout::compute(derived, DockEdge::bottom, maxLength, pointer, 0);
                for (const double scale : magnified.scales)
                    EXPECT_TRUE(std::isfinite(scale));
                EXPECT_TRUE(std::isfinite(magnified.shift));
            }
        }
        // The file keeps what it holds; only the bar works with tamed sizes.
        const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
        // A plain comparison would fail for a stored value that is not a number, as it is unequal
        // even to itself.
        EXPECT_TRUE(same(layout.settings.iconSize, stored.iconSize));
        EXPECT_TRUE(same(layout.settings.minimumIconSize, stored.minimumIconSize));
        EXPECT_TRUE(same(layout.settings.magnifiedSize, stored.magnifiedSize));
    }
}

TEST(DockDerived, MagnifiedLayoutOfTheBarMagnifiesOnlyItsIcons)
{
    const DockItem a = app("a");
    const DockDerived derived(
        layoutWith({a, widget(WidgetKind::clock), spacer(), folder("f")}), {running(9)}, infinity, {});
    // Entries: app, clock, "running", running app, "others", spacer, folder, Trash.
    const QList<bool> icons {true, false, false, true, false, false, true, true};
    // The derivation is made for the bottom edge, so the left edge has to be measured afresh: the
    // clock is 104 there and not 147.
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
        // The lengths measured for the bottom edge must not be taken for a side Dock.
        const QList<double> lengths = restLengths(derived, edge);
        // Steps of 25 are exact in floating point, so the loop does reach 400.
        for (double pointer = -400; pointer <= 400; pointer += 25) {
            SCOPED_TRACE(testing::Message() << rawName(edge).toStdString() << ' ' << pointer);
            const auto layout = MagnifiedLayout::compute(derived, edge, infinity, pointer, 0);
            // The call that takes the derivation must give the same result as the one that is
            // handed the lengths, icon flags and sizes directly.
            EXPECT_EQ(layout,
                MagnifiedLayout::compute(
                    lengths, icons, derived.iconSize, derived.maxScale, infinity, pointer, 0));
            // Index 1 is the clock and 5 the spacer: they keep scale 1 at each pointer position,
            // even when icons beside them grow.
            EXPECT_EQ(layout.scales[1], 1);
            EXPECT_EQ(layout.scales[5], 1);
        }
    }
}
