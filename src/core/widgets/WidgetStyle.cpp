/*
 * Turns one static table into the styles a widget kind offers, and a style, an icon size and an
 * edge into a size in points. The table is filtered by kind on each call and the matching rows
 * become WidgetStyle values, so nothing is cached between calls. widgetStyle picks the style of a
 * stored item, and size multiplies that style's factors by rowHeight or columnWidth. Lookups that
 * find no match fall back on the kind's first row, so row order matters and a kind needs at least
 * one row.
 */
#include "core/widgets/WidgetStyle.h"

#include "core/Texts.h"

#include <QHashFunctions>

#include <algorithm>
#include <cmath>

namespace pelvane {

namespace {

// Units beyond any screen are held here, so that no stored icon size, however wild, makes a
// widget's size infinite or too large for the integer sizes of the views.
constexpr double maximumUnit = 10000;

// The table's form of a style, made of plain constants; makeStyle turns it into a WidgetStyle when
// one is asked for.
struct StyleRow {
    WidgetKind kind;
    const char* id;
    // Null for the single "standard" style, which is titled like its kind.
    const char* title;
    double width;
    double verticalHeight;
    // The old sizes as a mask: small 1, medium 2, large 4.
    unsigned legacy;
};

// Each value is 1 shifted left by the WidgetSize value, and legacySizes tests the bits that way.
// Reordering the enum without these constants would map old items to the wrong styles.
constexpr unsigned small = 1;
constexpr unsigned medium = 2;
constexpr unsigned large = 4;

// Every kind lists each old size in exactly one of its styles.
const StyleRow styleRows[] = {
    {WidgetKind::clock, "analog", QT_TRANSLATE_NOOP("pelvane", "Clock"), 2.45, 1.35, medium},
    {WidgetKind::clock, "digital", QT_TRANSLATE_NOOP("pelvane", "Digital"), 2.0, 0.8, small},
    {WidgetKind::clock, "seconds", QT_TRANSLATE_NOOP("pelvane", "With Seconds"), 3.0, 1.05, large},
    {WidgetKind::worldClock, "city", QT_TRANSLATE_NOOP("pelvane", "City"), 2.7, 1.35, small | medium},
    {WidgetKind::worldClock, "cities", QT_TRANSLATE_NOOP("pelvane", "Cities"), 4.2, 1.8, large},
    {WidgetKind::stopwatch, "standard", nullptr, 2.2, 0.8, small | medium | large},
    {WidgetKind::focusTimer, "standard", nullptr, 2.45, 1.35, small | medium | large},
    {WidgetKind::quickTimer, "standard", nullptr, 2.45, 1.35, small | medium | large},
    {WidgetKind::timeProgress, "standard", nullptr, 2.8, 1.05, small | medium | large},
    {WidgetKind::countdown, "standard", nullptr, 2.6, 1.3, small | medium | large},
    {WidgetKind::alarm, "standard", nullptr, 2.7, 1.15, small | medium | large},
    {WidgetKind::calendar, "dateNext", QT_TRANSLATE_NOOP("pelvane", "Date + next event"), 4.2, 1.6, medium},
    {WidgetKind::calendar, "next", QT_TRANSLATE_NOOP("pelvane", "Next event"), 3.2, 1.25, small},
    {WidgetKind::calendar, "agenda", QT_TRANSLATE_NOOP("pelvane", "Date + agenda"), 4.4, 2.0, large},
    {WidgetKind::calendar, "date", QT_TRANSLATE_NOOP("pelvane", "Date"), 1.0, 0.8, 0},
    {WidgetKind::reminders, "list", QT_TRANSLATE_NOOP("pelvane", "List"), 3.5, 1.7, medium | large},
    {WidgetKind::reminders, "next", QT_TRANSLATE_NOOP("pelvane", "Next reminder"), 2.9, 1.6, 0},
    {WidgetKind::reminders, "count", QT_TRANSLATE_NOOP("pelvane", "Count"), 1.4, 0.8, small},
    {WidgetKind::hydration, "standard", nullptr, 2.7, 1.6, small | medium | large},
    {WidgetKind::note, "sticky", QT_TRANSLATE_NOOP("pelvane", "Sticky Note"), 2.7, 1.6, small | medium},
    {WidgetKind::note, "wide", QT_TRANSLATE_NOOP("pelvane", "Wide"), 4.0, 2.4, large},
    {WidgetKind::nowPlaying, "full", QT_TRANSLATE_NOOP("pelvane", "Full"), 4.2, 2.0, medium | large},
    {WidgetKind::nowPlaying, "mini", QT_TRANSLATE_NOOP("pelvane", "Mini"), 1.0, 0.8, small},
    {WidgetKind::battery, "status", QT_TRANSLATE_NOOP("pelvane", "Status"), 3.2, 1.6, small | medium | large},
    {WidgetKind::battery, "percentRing", QT_TRANSLATE_NOOP("pelvane", "Percentage ring"), 3.2, 1.6, 0},
    {WidgetKind::battery, "icons", QT_TRANSLATE_NOOP("pelvane", "Icon only"), 3.2, 1.6, 0},
    {WidgetKind::systemActivity, "numbers", QT_TRANSLATE_NOOP("pelvane", "Numbers"), 2.4, 1.45, medium},
    {WidgetKind::systemActivity, "rings", QT_TRANSLATE_NOOP("pelvane", "Rings"), 2.1, 1.55, small},
    {WidgetKind::systemActivity, "bars", QT_TRANSLATE_NOOP("pelvane", "Bars"), 2.7, 1.0, large},
    {WidgetKind::networkActivity, "chart", QT_TRANSLATE_NOOP("pelvane", "With chart"), 2.8, 1.5,
        medium | large},
    {WidgetKind::networkActivity, "numbers", QT_TRANSLATE_NOOP("pelvane", "Numbers only"), 1.9, 1.1, small},
    {WidgetKind::storage, "ring", QT_TRANSLATE_NOOP("pelvane", "Ring"), 2.6, 1.25, small | medium},
    {WidgetKind::storage, "bars", QT_TRANSLATE_NOOP("pelvane", "Bars"), 3.8, 1.3, large},
    {WidgetKind::aiUsage, "numbers", QT_TRANSLATE_NOOP("pelvane", "Numbers"), 3.3, 1.3, medium | large},
    {WidgetKind::aiUsage, "rings", QT_TRANSLATE_NOOP("pelvane", "Rings"), 2.6, 1.4, small},
    {WidgetKind::aiUsage, "bars", QT_TRANSLATE_NOOP("pelvane", "Bars"), 2.8, 1.1, 0},
    {WidgetKind::shortcut, "standard", nullptr, 2.2, 1.0, small | medium | large},
    {WidgetKind::airDrop, "standard", nullptr, 1.6, 0.8, small | medium | large},
    {WidgetKind::weather, "current", QT_TRANSLATE_NOOP("pelvane", "Current"), 2.4, 1.35, small},
    {WidgetKind::weather, "conditions", QT_TRANSLATE_NOOP("pelvane", "Conditions"), 2.6, 1.5, medium},
    {WidgetKind::weather, "forecast", QT_TRANSLATE_NOOP("pelvane", "Forecast"), 3.6, 1.6, large},
    {WidgetKind::stocks, "stock", QT_TRANSLATE_NOOP("pelvane", "Stock"), 3.0, 1.35, small | medium},
    {WidgetKind::stocks, "watchlist", QT_TRANSLATE_NOOP("pelvane", "Watchlist"), 4.5, 2.0, large},
};

// Tests one bit for each WidgetSize: the mask medium | large is 6 and gives {medium, large}. A
// mask of 0 gives an empty set, so no old size leads to that style and it has to be chosen by its
// id.
std::set<WidgetSize> legacySizes(unsigned mask)
{
    std::set<WidgetSize> sizes;
    for (const WidgetSize size : allCases<WidgetSize>()) {
        if (mask & (1u << static_cast<unsigned>(size)))
            sizes.insert(size);
    }
    return sizes;
}

// The ids in the table are plain ASCII, so reading them as Latin-1 keeps them unchanged for the
// comparison with a stored setting.
WidgetStyle makeStyle(const StyleRow& row)
{
    // The kind's title keeps "AirDrop" untranslated.
    return WidgetStyle {
        QString::fromLatin1(row.id),
        row.title != nullptr ? Text::localized(row.title) : title(row.kind),
        row.width,
        row.verticalHeight,
        legacySizes(row.legacy),
    };
}

// NaN and anything up to the minimum count as the minimum.
double effectiveUnit(double unit)
{
    // The negation is what catches NaN: NaN > 32 is false, so the minimum is returned. Written as
    // unit <= 32, the test would be false for NaN too and let it through.
    if (!(unit > widgetMinimumUnit))
        return widgetMinimumUnit;
    // Infinity comes out as 10000 here, which makes a row 12500 points high.
    return std::min(unit, maximumUnit);
}

} // namespace

// Covers the same fields as the defaulted operator==, so equal styles get equal hashes. A field
// added to WidgetStyle belongs here as well.
size_t qHash(const WidgetStyle& style, size_t seed)
{
    // The set goes into the hash as a single number, in the bit order of the table: {small,
    // medium} becomes 1 | 2 = 3.
    unsigned legacy = 0;
    for (const WidgetSize size : style.legacy)
        legacy |= 1u << static_cast<unsigned>(size);
    return qHashMulti(seed, style.id, style.title, style.width, style.verticalHeight, legacy);
}

// Keeps the order of the table, which decides the default style: the first row of a kind comes
// first in the list. A kind without a row would give an empty list.
QList<WidgetStyle> styles(WidgetKind kind)
{
    QList<WidgetStyle> result;
    for (const StyleRow& row : styleRows) {
        if (row.kind == kind)
            result.append(makeStyle(row));
    }
    return result;
}

// first() requires a list that is not empty, so a new kind needs its row in the table before this
// is called for it. For calendar the result is "dateNext".
WidgetStyle defaultStyle(WidgetKind kind)
{
    return styles(kind).first();
}

// The search stays within the kind, because ids repeat between kinds: "bars" is 3.8 wide for
// storage but 2.8 for aiUsage. Case counts, so "Bars" finds nothing and gives the default.
WidgetStyle style(WidgetKind kind, QStringView id)
{
    const QList<WidgetStyle> all = styles(kind);
    const auto found
        = std::find_if(all.cbegin(), all.cend(), [&](const WidgetStyle& s) { return s.id == id; });
    return found != all.cend() ? *found : all.first();
}

// A unit of 48 gives 60. A unit of 20 counts as 32 and gives 40.
double rowHeight(double unit)
{
    return std::round(effectiveUnit(unit) * widgetHeightFactor);
}

// A unit of 48 gives 76.8, rounded to 77. A unit of 20 counts as 32 and gives 51.2, rounded to 51.
double columnWidth(double unit)
{
    return std::round(effectiveUnit(unit) * widgetColumnFactor);
}

// The edge decides which of the style's two factors is used; the other has no effect. At a unit of
// 48 the clock's "digital" style is 120 by 60 on a horizontal edge and 77 by 62 on a side.
QSizeF size(double unit, const WidgetStyle& style, DockEdge edge)
{
    if (isHorizontal(edge)) {
        const double height = rowHeight(unit);
        return QSizeF(std::round(height * style.width), height);
    }
    // The height is taken from the rounded width, so the proportion holds for the width that is
    // really used: 77 times 0.8 is 61.6, rounded to 62, while the unrounded 76.8 would lead to 61.
    const double width = columnWidth(unit);
    return QSizeF(width, std::round(width * style.verticalHeight));
}

// Tries the sources from newest to oldest and always gives a style, whatever the settings hold.
WidgetStyle widgetStyle(const DockItem& item)
{
    if (!item.kind.is(DockItem::Kind::Case::widget))
        return defaultStyle(WidgetKind::clock);
    const WidgetKind kind = item.kind.widgetKind;
    // A "style" setting ends the search even when the kind has no such id: style() then gives the
    // default, and an old "size" beside it is not looked at.
    if (const auto chosen = item.settings.constFind(WidgetStyle::settingKey); chosen != item.settings.cend())
        return style(kind, *chosen);
    if (const auto stored = item.settings.constFind(WidgetStyle::legacySizeKey);
        stored != item.settings.cend()) {
        // Text that names none of the three sizes is ignored and leads to the default below.
        if (const auto oldSize = fromRawName<WidgetSize>(*stored)) {
            // The table gives each old size to one style of a kind, so at most one candidate
            // matches: "small" becomes "digital" for a clock and "count" for reminders.
            for (const WidgetStyle& candidate : styles(kind)) {
                if (candidate.legacy.contains(*oldSize))
                    return candidate;
            }
        }
    }
    return defaultStyle(kind);
}

} // namespace pelvane
