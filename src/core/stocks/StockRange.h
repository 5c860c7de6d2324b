#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace pelvane {

// The span of a chart.
enum class StockRange { oneDay, fiveDays, oneMonth, sixMonths, yearToDate, oneYear, fiveYears };

namespace StockRanges {

const QList<StockRange>& allCases();
// The request's "range" value, also the stored "chartRange".
QString rawValue(StockRange range);
// The exact stored value, case included; none for anything else ("1D" is none).
std::optional<StockRange> fromRawValue(const QString& value);
// The request's "interval" value.
QString interval(StockRange range);
// The range picker's short text.
QString label(StockRange range);
// The text naming the span.
QString caption(StockRange range);
// Whether a point is shown with its time of day rather than its date alone.
bool showsTime(StockRange range);

} // namespace StockRanges

} // namespace pelvane
