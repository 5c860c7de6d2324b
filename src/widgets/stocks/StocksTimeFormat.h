#pragma once

#include "core/stocks/StockRange.h"

#include <QDateTime>
#include <QString>

namespace pelvane {

// The times the stock detail page shows, written by the locale's own patterns (ICU's best pattern for
// a skeleton) in the current locale and the local time zone: hour and minute for one day; day, month,
// hour and minute for five days, a month and "As of"; day, month and year for the longer ranges.
namespace StocksTimeFormat {

// The time of a chart point of this range.
QString point(const QDateTime& time, StockRange range);
// The time of the last market price.
QString marketTime(const QDateTime& time);
// `time` written by the best pattern of the current locale for an ICU skeleton ("jmm", "dMMMy").
QString withSkeleton(const QDateTime& time, const QString& skeleton);

} // namespace StocksTimeFormat

} // namespace pelvane
