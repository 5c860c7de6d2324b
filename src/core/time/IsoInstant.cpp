/*
 * Converts between instants and their stored text. parse() cuts the text after character 19, gives
 * the front to parseWallTime() and the rest to parseZone(), then subtracts the offset to reach
 * UTC. Both helpers check lengths and separators before they call digits().
 */
#include "core/time/IsoInstant.h"

#include <QTimeZone>

namespace pelvane {

namespace {

// The `count` ASCII digits at `at` as a number; none when any is not a digit.
std::optional<int> digits(QStringView text, qsizetype at, qsizetype count)
{
    // The index is not checked against the text's size here, so callers must establish the length
    // first.
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

std::optional<QDateTime> IsoInstant::parse(QStringView text)
{
    // yyyy-MM-ddTHH:mm:ss is 19 characters; then "Z" (20) or ±hh:mm (25).
    if (text.size() != 20 && text.size() != 25)
        return std::nullopt;
    const auto wallTime = parseWallTime(text.first(19));
    // The length test leaves one or six characters here, so a 20-character text passes only when
    // it ends in "Z".
    const auto offset = parseZone(text.sliced(19), false);
    if (!wallTime || !offset)
        return std::nullopt;
    // The offset may carry the instant past the years the form has four digits for; it could not be
    // written again.
    const QDateTime instant = wallTime->addSecs(-*offset);
    // "9999-12-31T23:30:00-01:00" is a valid wall time but falls in the year 10000 in UTC, so it
    // is refused.
    const int year = instant.date().year();
    if (year < 1 || year > 9999)
        return std::nullopt;
    return instant;
}

std::optional<QDateTime> IsoInstant::parseWallTime(QStringView text)
{
    if (text.size() != 19)
        return std::nullopt;
    if (text[4] != u'-' || text[7] != u'-' || text[10] != u'T' || text[13] != u':' || text[16] != u':')
        return std::nullopt;
    const auto year = digits(text, 0, 4);
    const auto month = digits(text, 5, 2);
    const auto day = digits(text, 8, 2);
    const auto hour = digits(text, 11, 2);
    const auto minute = digits(text, 14, 2);
    const auto second = digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    // QDate refuses days such as 30 February; a leap second written as 60 is refused by the range
    // test.
    const QDate date(*year, *month, *day);
    if (!date.isValid() || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    return QDateTime(date, QTime(*hour, *minute, *second), Qt::UTC);
}

std::optional<int> IsoInstant::parseZone(QStringView text, bool colonOptional)
{
    if (text == u"Z")
        return 0;
    // The size is compared before text[3] is read, which keeps short texts from being indexed past
    // their end.
    const bool withColon = text.size() == 6 && text[3] == u':';
    if (!withColon && !(colonOptional && text.size() == 5))
        return std::nullopt;
    const char16_t sign = text[0].unicode();
    if (sign != u'+' && sign != u'-')
        return std::nullopt;
    const auto offsetHours = digits(text, 1, 2);
    const auto offsetMinutes = digits(text, withColon ? 4 : 3, 2);
    if (!offsetHours || !offsetMinutes || *offsetHours > 23 || *offsetMinutes > 59)
        return std::nullopt;
    // "-05:30" gives -(5 * 3600 + 30 * 60) = -19800.
    return (sign == u'-' ? -1 : 1) * (*offsetHours * 3600 + *offsetMinutes * 60);
}

QString IsoInstant::format(const QDateTime& instant)
{
    // The "Z" in the pattern is quoted literal text, so the value must be in UTC before it is
    // formatted.
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(instant.toSecsSinceEpoch(), Qt::UTC);
    return utc.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

} // namespace pelvane
