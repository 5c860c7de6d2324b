/*
 * Pins the stored names, titles, symbols and grouping of widget kinds and categories. Each enum is
 * walked in declaration order beside a table written out by hand, so adding, removing or
 * reordering a case fails until the table follows. Stored names are checked in both directions,
 * because saved data is read back through the same names it was written with. Titles are display
 * text and may change with the translation, which stored names must not.
 */
#include "core/widgets/WidgetKind.h"
#include "core/widgets/WidgetCategory.h"
#include "support/MarkingTranslator.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <map>

using namespace pelvane;

TEST(WidgetKind, StoredNamesInDeclarationOrder)
{
    // These names are what layout files hold; changing one loses the user's widgets.
    const char* const stored[] = {
        "clock",
        "worldClock",
        "stopwatch",
        "timer",
        "quickTimer",
        "timeProgress",
        "countdown",
        "alarm",
        "calendar",
        "reminders",
        "hydration",
        "note",
        "nowPlaying",
        "battery",
        "systemActivity",
        "networkActivity",
        "storage",
        "aiUsage",
        "shortcut",
        "airDrop",
        "weather",
        "stocks",
    };
    const auto kinds = allCases<WidgetKind>();
    // Guards the loop below, which indexes the table with the position of each kind.
    ASSERT_EQ(kinds.size(), std::size(stored));
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(stored[i]);
        // Each value equals its position, so the enum starts at 0 and has no gaps.
        EXPECT_EQ(static_cast<std::size_t>(kinds[i]), i);
        EXPECT_EQ(rawName(kinds[i]), QString::fromLatin1(stored[i]));
        EXPECT_EQ(fromRawName<WidgetKind>(QString::fromLatin1(stored[i])), kinds[i]);
    }
    // Every declared kind is also offered, in the same order.
    EXPECT_EQ(availableWidgetKinds(), kinds);
}

TEST(WidgetKind, RawNameMustMatchExactly)
{
    // The name "timer" belongs to focusTimer, whose case name is not accepted. Letter case and
    // trailing spaces count, and an unknown name gives no value instead of some default kind.
    const struct {
        const char* text;
        std::optional<WidgetKind> kind;
    } cases[] = {
        {"timer", WidgetKind::focusTimer},
        {"quickTimer", WidgetKind::quickTimer},
        {"focusTimer", std::nullopt},
        {"Clock", std::nullopt},
        {"CLOCK", std::nullopt},
        {"clock ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fromRawName<WidgetKind>(QString::fromLatin1(c.text)), c.kind);
    }
}

TEST(WidgetKind, TitlesAreTranslatedExceptAirDrop)
{
    // The title "Timer" belongs to quickTimer while the stored name "timer" belongs to focusTimer,
    // so a title can never serve as a lookup name.
    EXPECT_EQ(title(WidgetKind::quickTimer), "Timer");
    EXPECT_EQ(title(WidgetKind::focusTimer), "Focus Timer");
    EXPECT_EQ(title(WidgetKind::battery), "Batteries");

    // From here on, translated titles come back in brackets, so the plain titles have to be
    // checked above this line.
    const MarkingTranslator translator;
    EXPECT_EQ(title(WidgetKind::clock), "[Clock]");
    EXPECT_EQ(title(WidgetKind::aiUsage), "[AI Usage]");
    EXPECT_EQ(title(WidgetKind::airDrop), "AirDrop");
    EXPECT_EQ(title(WidgetCategory::notes), "[Sticky Notes]");
}

TEST(WidgetKind, CategoriesGroupTheKindsAndBusinessStaysEmpty)
{
    std::map<WidgetCategory, QStringList> members;
    // The kinds are visited in declaration order, which fixes the order of the names within each
    // list below.
    for (const WidgetKind kind : allCases<WidgetKind>())
        members[category(kind)] << rawName(kind);

    EXPECT_EQ(members[WidgetCategory::clocks],
        QStringList({"clock", "worldClock", "stopwatch", "timer", "quickTimer", "timeProgress", "countdown",
            "alarm"}));
    EXPECT_EQ(members[WidgetCategory::calendar], QStringList({"calendar"}));
    EXPECT_EQ(members[WidgetCategory::reminders], QStringList({"reminders", "hydration"}));
    EXPECT_EQ(members[WidgetCategory::notes], QStringList({"note"}));
    EXPECT_EQ(members[WidgetCategory::media], QStringList({"nowPlaying"}));
    EXPECT_EQ(members[WidgetCategory::system],
        QStringList(
            {"battery", "systemActivity", "networkActivity", "storage", "aiUsage", "shortcut", "airDrop"}));
    EXPECT_EQ(members[WidgetCategory::weather], QStringList({"weather"}));
    EXPECT_EQ(members[WidgetCategory::stocks], QStringList({"stocks"}));
    // Indexing a std::map inserts an empty entry for a missing key, so absence is asked with
    // contains, and no line above may index business.
    EXPECT_FALSE(members.contains(WidgetCategory::business));
    // Having no kinds does not remove the category: its title and symbol still answer.
    EXPECT_EQ(title(WidgetCategory::business), "Business");
    EXPECT_EQ(symbol(WidgetCategory::business), "chart.line.uptrend.xyaxis");
}

TEST(WidgetCategory, StoredNamesAndSymbols)
{
    const struct {
        const char* raw;
        const char* title;
        const char* symbol;
    } expected[] = {
        {"clocks", "Clocks", "clock"},
        {"calendar", "Calendar", "calendar"},
        {"reminders", "Reminders", "checklist"},
        {"notes", "Sticky Notes", "note.text"},
        {"media", "Media", "play.rectangle"},
        {"system", "System", "desktopcomputer"},
        {"weather", "Weather", "cloud.sun"},
        {"business", "Business", "chart.line.uptrend.xyaxis"},
        {"stocks", "Stocks", "chart.xyaxis.line"},
    };
    const auto categories = allCases<WidgetCategory>();
    // Both loops over the enum and the table use one index, so unequal lengths must end the test
    // first.
    ASSERT_EQ(categories.size(), std::size(expected));
    for (std::size_t i = 0; i < categories.size(); ++i) {
        SCOPED_TRACE(expected[i].raw);
        EXPECT_EQ(rawName(categories[i]), expected[i].raw);
        EXPECT_EQ(fromRawName<WidgetCategory>(QString::fromLatin1(expected[i].raw)), categories[i]);
        EXPECT_EQ(title(categories[i]), expected[i].title);
        EXPECT_EQ(symbol(categories[i]), expected[i].symbol);
    }
    // "Clocks" is the title; the stored name is "clocks", and the lookup does not ignore case.
    EXPECT_EQ(fromRawName<WidgetCategory>(u"Clocks"), std::nullopt);
}
