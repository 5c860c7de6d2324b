/*
 * Checks which styles each kind has, how a style and a dock edge turn a unit into a size, and how
 * a dock item finds its style. The first style in a kind's list is its default, and unknown ids
 * fall back to it, so the order of the lists carries meaning. Sizes start from a row height or a
 * column width derived from the unit, which the style's factor then stretches along the other
 * axis. Items are built in memory with just the settings a case needs.
 */
#include "core/widgets/WidgetStyle.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace pelvane;

namespace {

// The id is random because no check here looks at it; kind and settings alone decide the style.
DockItem widget(WidgetKind kind, QMap<QString, QString> settings = {})
{
    return DockItem {QUuid::createUuid(), DockItem::Kind::widget(kind), std::move(settings)};
}

QStringList ids(WidgetKind kind)
{
    QStringList result;
    for (const WidgetStyle& style : styles(kind))
        result.append(style.id);
    return result;
}

} // namespace

TEST(WidgetStyle, EveryKindListsItsStylesInOrder)
{
    // Holds the kinds that offer a choice of styles. A kind without a row is expected to have the
    // single style "standard", so a new kind needs a row here as soon as it gets a second style.
    const struct {
        WidgetKind kind;
        QStringList ids;
    } cases[] = {
        {WidgetKind::clock, {"analog", "digital", "seconds"}},
        {WidgetKind::worldClock, {"city", "cities"}},
        {WidgetKind::calendar, {"dateNext", "next", "agenda", "date"}},
        {WidgetKind::reminders, {"list", "next", "count"}},
        {WidgetKind::note, {"sticky", "wide"}},
        {WidgetKind::nowPlaying, {"full", "mini"}},
        {WidgetKind::battery, {"status", "percentRing", "icons"}},
        {WidgetKind::systemActivity, {"numbers", "rings", "bars"}},
        {WidgetKind::networkActivity, {"chart", "numbers"}},
        {WidgetKind::storage, {"ring", "bars"}},
        {WidgetKind::aiUsage, {"numbers", "rings", "bars"}},
        {WidgetKind::weather, {"current", "conditions", "forecast"}},
        {WidgetKind::stocks, {"stock", "watchlist"}},
    };
    for (const WidgetKind kind : allCases<WidgetKind>()) {
        SCOPED_TRACE(rawName(kind).toStdString());
        QStringList expected {"standard"};
        for (const auto& c : cases) {
            if (c.kind == kind)
                expected = c.ids;
        }
        EXPECT_EQ(ids(kind), expected);
        // Moving another style to the front of a list would also change what items without a
        // setting show.
        EXPECT_EQ(defaultStyle(kind), styles(kind).first());
        if (expected == QStringList {"standard"}) {
            // With no other style to tell it from, the single style is named after its kind.
            EXPECT_EQ(styles(kind).first().title, title(kind));
        }
        // Each old size maps to exactly one style, so every old item finds its style.
        for (const WidgetSize size : allCases<WidgetSize>()) {
            // Counts the matches instead of stopping at the first, so a size that no style claims
            // (0) and one that two styles claim (2) both fail.
            int holders = 0;
            for (const WidgetStyle& style : styles(kind))
                holders += style.legacy.contains(size) ? 1 : 0;
            EXPECT_EQ(holders, 1) << rawName(size).toStdString();
        }
    }
}

TEST(WidgetStyle, BaseLengthsRoundHalvesUpFromTheMinimumUnit)
{
    // Units below 32 count as 32, which gives 32 x 1.25 = 40 and 32 x 1.6 = 51.2, rounded to 51.
    // At 34 the row is 42.5 and rounds up to 43, while the column is 54.4 and rounds down to 54.
    const struct {
        double unit;
        double rowHeight;
        double columnWidth;
    } cases[] = {
        {0, 40, 51},
        {16, 40, 51},
        {32, 40, 51},
        {34, 43, 54},
        {48, 60, 77},
        {44, 55, 70},
        {64, 80, 102},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(rowHeight(c.unit), c.rowHeight);
        EXPECT_EQ(columnWidth(c.unit), c.columnWidth);
    }
}

TEST(WidgetStyle, SizeFollowsStyleAndEdge)
{
    // On the bottom edge the height is the row height and the style sets the width; on the left
    // and right the width is the column width and the style sets the height. The unit's minimum
    // applies here too: airDrop at 20 is sized as at 32, so its column is 51 wide and its height
    // 51 x 0.8 = 40.8 rounds to 41.
    const struct {
        WidgetKind kind;
        const char* style;
        double unit;
        DockEdge edge;
        QSizeF size;
    } cases[] = {
        {WidgetKind::clock, "analog", 48, DockEdge::bottom, {147, 60}},
        {WidgetKind::clock, "analog", 48, DockEdge::left, {77, 104}},
        {WidgetKind::clock, "analog", 48, DockEdge::right, {77, 104}},
        {WidgetKind::battery, "status", 44, DockEdge::bottom, {176, 55}},
        {WidgetKind::battery, "percentRing", 44, DockEdge::bottom, {176, 55}},
        {WidgetKind::battery, "icons", 44, DockEdge::bottom, {176, 55}},
        {WidgetKind::stocks, "watchlist", 32, DockEdge::bottom, {180, 40}},
        {WidgetKind::airDrop, "standard", 20, DockEdge::left, {51, 41}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + std::to_string(c.unit));
        EXPECT_EQ(size(c.unit, style(c.kind, QString::fromLatin1(c.style)), c.edge), c.size);
    }
}

TEST(WidgetStyle, WildUnitsGiveFiniteSizes)
{
    // NaN fails every ordered comparison, so a plain minimum or maximum may let it through. The
    // largest double would overflow once multiplied, and 1e12 stays finite but is far too large
    // for a view.
    const double wild[] = {
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::lowest(),
        std::numeric_limits<double>::denorm_min(),
        -0.0,
        -48,
        1e12,
    };
    for (const double unit : wild) {
        SCOPED_TRACE(unit);
        for (const WidgetKind kind : allCases<WidgetKind>()) {
            for (const WidgetStyle& style : styles(kind)) {
                for (const DockEdge edge : allCases<DockEdge>()) {
                    const QSizeF result = size(unit, style, edge);
                    EXPECT_TRUE(std::isfinite(result.width()) && std::isfinite(result.height()));
                    // 40 is the row height at the minimum unit, so zero, negative and NaN units
                    // must not shrink a widget below it. The height may be less, since a side
                    // widget can be shorter than its column is wide.
                    EXPECT_GE(result.width(), 40);
                    EXPECT_GE(result.height(), 40 * 0.8);
                    // Small enough for the integer sizes of views.
                    EXPECT_LT(result.width(), 1e6);
                    // The finite check alone would accept a size computed from 1e12; these bounds
                    // require large units to be capped.
                    EXPECT_LT(result.height(), 1e6);
                }
            }
        }
    }
}

TEST(WidgetStyle, ItemStyleComesFromStyleThenOldSize)
{
    // The "style" setting decides as soon as it is present: if its id is unknown or empty the
    // kind's default is used and "size" is not consulted. Without it, the old size picks the style
    // that lists it, and a missing or misspelt size gives the default. An item that is no widget
    // gets the clock's default.
    const struct {
        const char* label;
        DockItem item;
        const char* expected;
    } cases[] = {
        {"no settings", widget(WidgetKind::clock), "analog"},
        {"style", widget(WidgetKind::clock, {{"style", "seconds"}}), "seconds"},
        {"style wins over size", widget(WidgetKind::clock, {{"style", "digital"}, {"size", "large"}}),
            "digital"},
        {"unknown style ignores size", widget(WidgetKind::clock, {{"style", "watchlist"}, {"size", "large"}}),
            "analog"},
        {"style matched exactly", widget(WidgetKind::clock, {{"style", "Digital"}}), "analog"},
        {"empty style", widget(WidgetKind::clock, {{"style", ""}, {"size", "small"}}), "analog"},
        {"world clock large", widget(WidgetKind::worldClock, {{"size", "large"}}), "cities"},
        {"world clock medium", widget(WidgetKind::worldClock, {{"size", "medium"}}), "city"},
        {"size matched exactly", widget(WidgetKind::worldClock, {{"size", "Large"}}), "city"},
        {"reminders small", widget(WidgetKind::reminders, {{"size", "small"}}), "count"},
        {"calendar small", widget(WidgetKind::calendar, {{"size", "small"}}), "next"},
        {"calendar medium", widget(WidgetKind::calendar, {{"size", "medium"}}), "dateNext"},
        {"calendar large", widget(WidgetKind::calendar, {{"size", "large"}}), "agenda"},
        {"reached only by style", widget(WidgetKind::calendar, {{"style", "date"}}), "date"},
        {"id of another kind", widget(WidgetKind::reminders, {{"style", "next"}}), "next"},
        {"not a widget", DockItem {QUuid::createUuid(), DockItem::Kind::spacer(), {{"style", "digital"}}},
            "analog"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(widgetStyle(c.item).id, c.expected);
    }
    // Calendar has a style "next" as well, so equal ids prove little; comparing the whole style
    // shows that it is the one of reminders.
    EXPECT_EQ(widgetStyle(widget(WidgetKind::reminders, {{"style", "next"}})),
        style(WidgetKind::reminders, u"next"));
    EXPECT_EQ(style(WidgetKind::clock, u"watchlist"), defaultStyle(WidgetKind::clock));
}

TEST(WidgetStyle, TitlesAreTranslatedAtEachCallExceptAirDrop)
{
    // Uppercases the source text whatever the context, so a title that went through translation
    // can be told from one that did not.
    class Shouting : public QTranslator {
    public:
        QString translate(const char*, const char* source, const char*, int) const override
        {
            return QString::fromUtf8(source).toUpper();
        }
        // No translation file is loaded, so the base class would report itself empty, and
        // installTranslator returns false for an empty translator.
        bool isEmpty() const override { return false; }
    };
    EXPECT_EQ(style(WidgetKind::calendar, u"dateNext").title, "Date + next event");
    Shouting translator;
    QCoreApplication::installTranslator(&translator);
    // The same call gave the plain title a moment ago, so a title stored at first use would fail
    // here.
    EXPECT_EQ(style(WidgetKind::calendar, u"dateNext").title, "DATE + NEXT EVENT");
    EXPECT_EQ(defaultStyle(WidgetKind::stopwatch).title, "STOPWATCH");
    EXPECT_EQ(defaultStyle(WidgetKind::airDrop).title, "AirDrop");
    // Other tests in this process compare plain titles. The checks above do not return on failure,
    // so this line is still reached.
    QCoreApplication::removeTranslator(&translator);
}
