/*
 * Writes times through ICU in the order and style of the current locale. A skeleton names only the
 * wanted fields; ICU finds the locale's pattern for them, and a formatter for the system time zone
 * applies it. An invalid time or a failed ICU step gives an empty string. The other functions only
 * choose the skeleton.
 */
#include "widgets/stocks/StocksTimeFormat.h"

#include <QLocale>
#include <QTimeZone>

#include <unicode/udat.h>
#include <unicode/udatpg.h>

#include <memory>

namespace pelvane {

namespace StocksTimeFormat {

QString withSkeleton(const QDateTime& time, const QString& skeleton)
{
    if (!time.isValid())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray locale = QLocale().name().toLatin1();
    const std::unique_ptr<UDateTimePatternGenerator, decltype(&udatpg_close)> generator(
        udatpg_open(locale.constData(), &status), &udatpg_close);
    if (U_FAILURE(status))
        return {};
    // A pattern longer than this makes ICU report a failure, and the result is then empty rather
    // than cut.
    UChar pattern[128];
    const int32_t patternLength
        = udatpg_getBestPattern(generator.get(), reinterpret_cast<const UChar*>(skeleton.utf16()),
            int32_t(skeleton.size()), pattern, int32_t(std::size(pattern)), &status);
    if (U_FAILURE(status))
        return {};
    // The zone is named on every call: ICU keeps its own default, which would not follow a change.
    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    const std::unique_ptr<UDateFormat, decltype(&udat_close)> format(
        udat_open(UDAT_PATTERN, UDAT_PATTERN, locale.constData(),
            reinterpret_cast<const UChar*>(zone.utf16()), int32_t(zone.size()), pattern, patternLength,
            &status),
        &udat_close);
    if (U_FAILURE(status))
        return {};
    UChar buffer[128];
    const int32_t length = udat_format(
        format.get(), UDate(time.toMSecsSinceEpoch()), buffer, int32_t(std::size(buffer)), nullptr, &status);
    if (U_FAILURE(status))
        return {};
    // Built from the returned length, since a text that fills the buffer has no terminating zero.
    return QString(reinterpret_cast<const QChar*>(buffer), length);
}

QString point(const QDateTime& time, StockRange range)
{
    // The "j" stands for the locale's own hour style: "jmm" gives a 12-hour time with a day period
    // in US English and a 24-hour time in German.
    if (range == StockRange::oneDay)
        return withSkeleton(time, QStringLiteral("jmm"));
    if (StockRanges::showsTime(range))
        return withSkeleton(time, QStringLiteral("dMMMjmm"));
    return withSkeleton(time, QStringLiteral("dMMMy"));
}

QString marketTime(const QDateTime& time)
{
    return withSkeleton(time, QStringLiteral("dMMMjmm"));
}

} // namespace StocksTimeFormat

} // namespace pelvane
