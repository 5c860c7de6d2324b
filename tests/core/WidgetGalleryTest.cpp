/*
 * Checks how widget kinds and styles become gallery cards, and how those cards are filtered, sized
 * and given captions and sample settings. The entry list is the common source: its entries are
 * written as drag text and read back, and measured for the dock's edges, while the sections are
 * compared through flattened ids and card counts. Row flow and the choice of mock layout are
 * tested with bare sizes and ids, since they need no gallery entry. The tests share no state, so
 * their order does not matter.
 */
#include "core/widgets/WidgetGallery.h"
#include "core/widgets/FlowRows.h"
#include "core/widgets/MockLayout.h"
#include "core/widgets/WidgetDrag.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace pelvane;

namespace {

// One number per section, in section order, so a single list comparison checks both how many
// sections there are and how full each is. A section without cards would show up as 0.
QList<int> cardCounts(const QList<GallerySection>& sections)
{
    QList<int> counts;
    for (const GallerySection& section : sections)
        counts << int(section.entries.size());
    return counts;
}

// Flattens the sections and so loses their borders: an empty result means no cards, whether there
// were no sections or just empty ones.
QStringList ids(const QList<GallerySection>& sections)
{
    QStringList all;
    for (const GallerySection& section : sections)
        for (const GalleryEntry& entry : section.entries)
            all << entry.id();
    return all;
}

} // namespace

TEST(WidgetGallery, EveryCardsDragTextReadsBackAsItsKindAndStyle)
{
    const QList<GalleryEntry> all = WidgetGallery::allEntries();
    // The same total as the section counts in the next test: 11 + 4 + 4 + 2 + 2 + 15 + 3 + 2 = 43.
    // A new style changes both places.
    ASSERT_EQ(all.size(), 43);
    QSet<QString> seen;
    for (const GalleryEntry& entry : all) {
        SCOPED_TRACE(entry.id().toStdString());
        // Style ids repeat between kinds, as "next" does for calendar and reminders, so a card's
        // id has to include its kind to stay unique.
        EXPECT_FALSE(seen.contains(entry.id()));
        seen.insert(entry.id());
        const QString text = WidgetDrag::format(entry.kind, entry.style);
        const auto parsed = WidgetDrag::parse(text);
        // Stops the test here on failure, because the next lines dereference the optional.
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->kind, entry.kind);
        EXPECT_EQ(parsed->style, entry.style);
    }
    // The focus timer travels under its stored name.
    EXPECT_EQ(WidgetDrag::format(WidgetKind::focusTimer, defaultStyle(WidgetKind::focusTimer)),
        "pelvane-widget:timer:standard");
    EXPECT_EQ(WidgetDrag::format(WidgetKind::clock, style(WidgetKind::clock, u"analog")),
        "pelvane-widget:clock:analog");
    EXPECT_EQ((GalleryEntry {WidgetKind::clock, style(WidgetKind::clock, u"analog")}.id()), "clock.analog");
}

TEST(WidgetGallery, SectionsFollowTheSearchAndTheCategory)
{
    // The order is part of the check, and business is left out although it is a category of its
    // own.
    const QList<WidgetCategory> eight {WidgetCategory::clocks, WidgetCategory::calendar,
        WidgetCategory::reminders, WidgetCategory::notes, WidgetCategory::media, WidgetCategory::system,
        WidgetCategory::weather, WidgetCategory::stocks};
    EXPECT_EQ(WidgetGallery::categories(), eight);

    const auto all = WidgetGallery::sections(std::nullopt, u"");
    EXPECT_EQ(cardCounts(all), (QList<int> {11, 4, 4, 2, 2, 15, 3, 2}));
    for (const GallerySection& section : all)
        EXPECT_NE(section.category, WidgetCategory::business);
    // Each kind's styles stay together, in catalogue order.
    EXPECT_EQ(ids(all).mid(0, 4),
        (QStringList {"clock.analog", "clock.digital", "clock.seconds", "worldClock.city"}));

    // A search made of spaces and tabs counts as no search, so it gives the full sections and not
    // an empty gallery.
    EXPECT_EQ(WidgetGallery::sections(std::nullopt, u" \t "), all);

    const struct {
        const char* search;
        std::optional<WidgetCategory> category;
        QStringList ids;
    } cases[] = {
        // A category's title keeps the whole category, in any letter case.
        {"WEATHER", std::nullopt, {"weather.current", "weather.conditions", "weather.forecast"}},
        {"  weather\t", std::nullopt, {"weather.current", "weather.conditions", "weather.forecast"}},
        // A style's title alone.
        {"digital", std::nullopt, {"clock.digital"}},
        // A kind's title.
        {"stopwatch", std::nullopt, {"stopwatch.standard"}},
        // A category chosen and a search that matches only elsewhere: nothing.
        {"weather", WidgetCategory::clocks, {}},
        {"digital", WidgetCategory::clocks, {"clock.digital"}},
        // Line breaks are not trimmed.
        {"clock\n", std::nullopt, {}},
        {"", WidgetCategory::stocks, {"stocks.stock", "stocks.watchlist"}},
    };
    // The search and the category must both hold: "digital" within clocks keeps one card, while
    // "weather" within clocks keeps none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(ids(WidgetGallery::sections(c.category, QString::fromUtf8(c.search))), c.ids);
    }
}

TEST(WidgetGallery, CardSizesCaptionsAndSamples)
{
    const auto clockAnalog = style(WidgetKind::clock, u"analog");
    const auto calendarDate = style(WidgetKind::calendar, u"date");
    // 55 is the row height that a unit of 44 gives (44 x 1.25). On the bottom edge the height is
    // the same for both styles and the width varies with the style.
    EXPECT_EQ(WidgetGallery::previewSize(clockAnalog, DockEdge::bottom), QSizeF(135, 55));
    EXPECT_EQ(WidgetGallery::captionWidth(135), 135);
    EXPECT_EQ(WidgetGallery::previewSize(calendarDate, DockEdge::bottom), QSizeF(55, 55));
    // A caption may be wider than its card: 55 is raised to 96, while 135 is already wider and
    // stays as it is.
    EXPECT_EQ(WidgetGallery::captionWidth(55), 96);
    for (const GalleryEntry& entry : WidgetGallery::allEntries()) {
        SCOPED_TRACE(entry.id().toStdString());
        // On the side edges the roles swap: the width is fixed at 70 and the style's
        // verticalHeight sets the height. Since 70 is below 96, the caption gets the minimum width
        // for each card.
        for (const DockEdge edge : {DockEdge::left, DockEdge::right}) {
            const QSizeF side = WidgetGallery::previewSize(entry.style, edge);
            EXPECT_EQ(side.width(), 70);
            // Halves away from zero: 70 x 1.25 = 87.5 gives 88.
            EXPECT_EQ(side.height(), std::round(70 * entry.style.verticalHeight));
            EXPECT_EQ(WidgetGallery::captionWidth(side.width()), 96);
        }
    }
    // The loop takes its expected height from verticalHeight itself, so a changed factor would
    // pass there; this literal pins the factor for one style.
    EXPECT_EQ(
        WidgetGallery::previewSize(style(WidgetKind::calendar, u"next"), DockEdge::left), QSizeF(70, 88));
    EXPECT_DOUBLE_EQ(WidgetGallery::cornerRadius(), 13.2);

    // A kind with the single style "standard" shows the kind's title, which that style carries.
    // With several styles the card shows the style's title, here "Digital" and not "Clock".
    EXPECT_EQ(
        WidgetGallery::caption({WidgetKind::stopwatch, defaultStyle(WidgetKind::stopwatch)}), "Stopwatch");
    EXPECT_EQ(WidgetGallery::caption({WidgetKind::clock, style(WidgetKind::clock, u"digital")}), "Digital");

    // A fixed day keeps the sample settings reproducible. The key pads the year to four digits, so
    // 987 becomes "0987" and keys of such years still sort as text in date order.
    const QDate day(2026, 1, 5);
    EXPECT_EQ(dayKey(day), "2026-01-05");
    EXPECT_EQ(dayKey(QDate(987, 12, 31)), "0987-12-31");
    const GalleryEntry hydration {WidgetKind::hydration, defaultStyle(WidgetKind::hydration)};
    // Hydration needs a count and the day it belongs to for its preview to show progress; the
    // clock's settings hold nothing but the style.
    EXPECT_EQ(WidgetGallery::previewSettings(hydration, day),
        (QMap<QString, QString> {{"count", "3"}, {"day", "2026-01-05"}, {"style", "standard"}}));
    EXPECT_EQ(WidgetGallery::previewSettings({WidgetKind::clock, clockAnalog}, day),
        (QMap<QString, QString> {{"style", "analog"}}));
}

TEST(FlowRows, WrapsAtTheWidthWithoutSqueezing)
{
    const QList<QSizeF> cards {{135, 55}, {96, 40}, {200, 70}};
    // The height adds the tallest card of each row, 55 and 70, and one gap of 14 between the rows.
    const QSizeF measured = FlowRows::measure(cards, 300, 14);
    // 135 + 14 + 96 = 245 fits in 300, the 200 opens the second row.
    EXPECT_EQ(measured, QSizeF(245, 55 + 14 + 70));
    // The second card starts at 135 + 14 = 149 and the second row at 55 + 14 = 69. The 40 high
    // card sits at the top of its row and is not centred.
    EXPECT_EQ(FlowRows::place(cards, QRectF(QPointF(0, 0), QSizeF(300, 500)), 14),
        (QList<QPointF> {{0, 0}, {149, 0}, {0, 69}}));
    // Bounds as wide as the measure give the same rows.
    EXPECT_EQ(FlowRows::place(cards, QRectF(QPointF(10, 20), measured), 14),
        (QList<QPointF> {{10, 20}, {159, 20}, {10, 89}}));

    // Without cards there is no gap to add either, so the size is zero with or without a width.
    EXPECT_EQ(FlowRows::measure({}, 300, 14), QSizeF(0, 0));
    EXPECT_EQ(FlowRows::measure({}, std::nullopt, 14), QSizeF(0, 0));
    // Without a width, one row.
    EXPECT_EQ(FlowRows::measure(cards, std::nullopt, 14), QSizeF(135 + 96 + 200 + 28, 70));

    // A child wider than the room goes alone in its row and sticks out.
    EXPECT_EQ(FlowRows::measure({{400, 30}}, 300, 14), QSizeF(300, 30));
    // The wide card can share a row with neither neighbour, which makes three rows: the second at
    // 10 + 14 = 24, the third at 24 + 30 + 14 = 68.
    EXPECT_EQ(FlowRows::place({{50, 10}, {400, 30}, {50, 10}}, QRectF(0, 0, 300, 100), 14),
        (QList<QPointF> {{0, 0}, {0, 24}, {0, 68}}));
}

TEST(MockLayout, ChoosesByKindAndExactStyleID)
{
    // The kind is looked at first, then the id, so "next" means different layouts for calendar and
    // reminders. An id that does not match exactly falls back to dateAndNextEvent for calendar,
    // list for reminders and fullPlayer for the rest.
    const struct {
        WidgetKind kind;
        const char* id;
        MockLayout layout;
    } cases[] = {
        {WidgetKind::calendar, "date", MockLayout::dateOnly},
        {WidgetKind::calendar, "next", MockLayout::nextEvent},
        {WidgetKind::calendar, "agenda", MockLayout::dateAndAgenda},
        {WidgetKind::calendar, "dateNext", MockLayout::dateAndNextEvent},
        {WidgetKind::calendar, "Agenda", MockLayout::dateAndNextEvent},
        {WidgetKind::calendar, "next ", MockLayout::dateAndNextEvent},
        {WidgetKind::calendar, "", MockLayout::dateAndNextEvent},
        {WidgetKind::reminders, "count", MockLayout::countOnly},
        {WidgetKind::reminders, "next", MockLayout::nextReminder},
        {WidgetKind::reminders, "list", MockLayout::list},
        {WidgetKind::reminders, "dateNext", MockLayout::list},
        {WidgetKind::nowPlaying, "mini", MockLayout::mini},
        {WidgetKind::nowPlaying, "full", MockLayout::fullPlayer},
        {WidgetKind::nowPlaying, "Mini", MockLayout::fullPlayer},
        // Any other kind is drawn as now playing.
        {WidgetKind::clock, "mini", MockLayout::mini},
        {WidgetKind::weather, "date", MockLayout::fullPlayer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(rawName(c.kind).toStdString()) + " " + c.id);
        EXPECT_EQ(mockLayout(c.kind, QString::fromUtf8(c.id)), c.layout);
    }

    // Margins are left, top, right, bottom, and scale with the length: 55 x 0.2 = 11 and 55 x 0.1
    // = 5.5.
    EXPECT_EQ(MockLengths::padding(55, false), QMarginsF(11, 5.5, 11, 5.5));
    const QMarginsF column = MockLengths::padding(55, true);
    EXPECT_DOUBLE_EQ(column.left(), 7.04);
    EXPECT_DOUBLE_EQ(column.top(), 7.7);
    // The height is 4 percent of the length but at least 3: 55 would give 2.2 and is raised, 75
    // gives exactly 3, and 100 gives 4.
    EXPECT_DOUBLE_EQ(MockLengths::columnProgressHeight(55), 3);
    EXPECT_DOUBLE_EQ(MockLengths::columnProgressHeight(75), 3);
    EXPECT_DOUBLE_EQ(MockLengths::columnProgressHeight(100), 4);
}
