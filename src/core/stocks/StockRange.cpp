/*
 * Keeps the facts of each chart range in one table. The accessors reach it through row, which
 * indexes it directly, while fromRawValue searches it by stored text. Labels and captions are held
 * untranslated and looked up in the current language when asked for.
 */
#include "core/stocks/StockRange.h"

#include "core/Texts.h"

namespace pelvane {

namespace {

struct RangeRow {
    StockRange range;
    const char* rawValue;
    const char* interval;
    const char* label;
    const char* caption;
    bool showsTime;
};

// The rows must stand in the order of the enumeration's values, because row uses the value as an
// index. QT_TRANSLATE_NOOP only marks a literal for extraction and leaves it unchanged. The time
// is shown for the rows whose interval is shorter than a day.
const RangeRow rows[] = {
    {StockRange::oneDay, "1d", "5m", QT_TRANSLATE_NOOP("pelvane", "1D"),
        QT_TRANSLATE_NOOP("pelvane", "Today"), true},
    {StockRange::fiveDays, "5d", "15m", QT_TRANSLATE_NOOP("pelvane", "5D"),
        QT_TRANSLATE_NOOP("pelvane", "Past 5 days"), true},
    {StockRange::oneMonth, "1mo", "60m", QT_TRANSLATE_NOOP("pelvane", "1M"),
        QT_TRANSLATE_NOOP("pelvane", "Past month"), true},
    {StockRange::sixMonths, "6mo", "1d", QT_TRANSLATE_NOOP("pelvane", "6M"),
        QT_TRANSLATE_NOOP("pelvane", "Past 6 months"), false},
    {StockRange::yearToDate, "ytd", "1d", QT_TRANSLATE_NOOP("pelvane", "YTD"),
        QT_TRANSLATE_NOOP("pelvane", "Year to date"), false},
    {StockRange::oneYear, "1y", "1d", QT_TRANSLATE_NOOP("pelvane", "1Y"),
        QT_TRANSLATE_NOOP("pelvane", "Past year"), false},
    {StockRange::fiveYears, "5y", "1wk", QT_TRANSLATE_NOOP("pelvane", "5Y"),
        QT_TRANSLATE_NOOP("pelvane", "Past 5 years"), false},
};

// The range's numeric value must be a position in the table, 0 to 6.
const RangeRow& row(StockRange range)
{
    return rows[static_cast<int>(range)];
}

} // namespace

namespace StockRanges {

const QList<StockRange>& allCases()
{
    // This list is separate from the table, so a new range needs an entry in both.
    static const QList<StockRange> cases {StockRange::oneDay, StockRange::fiveDays, StockRange::oneMonth,
        StockRange::sixMonths, StockRange::yearToDate, StockRange::oneYear, StockRange::fiveYears};
    return cases;
}

QString rawValue(StockRange range)
{
    return QString::fromLatin1(row(range).rawValue);
}

std::optional<StockRange> fromRawValue(const QString& value)
{
    // The match is case-sensitive and against rawValue alone: "1d" gives oneDay although it is
    // also the interval of longer ranges.
    for (const RangeRow& candidate : rows)
        if (value == QLatin1String(candidate.rawValue))
            return candidate.range;
    return std::nullopt;
}

QString interval(StockRange range)
{
    return QString::fromLatin1(row(range).interval);
}

QString label(StockRange range)
{
    return Text::localized(row(range).label);
}

QString caption(StockRange range)
{
    return Text::localized(row(range).caption);
}

bool showsTime(StockRange range)
{
    return row(range).showsTime;
}

} // namespace StockRanges

} // namespace pelvane
