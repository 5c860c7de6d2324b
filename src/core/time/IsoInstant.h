#pragma once

#include <QDateTime>
#include <QStringView>

#include <optional>

namespace pelvane {

// Instants stored as text, in the one ISO 8601 form "2025-06-01T08:30:00Z": date, "T", hours,
// minutes and whole seconds, then "Z" or an offset "+02:00"/"-05:30". Reading is strict: the text
// is not trimmed, every field has its fixed digits and range, the date must exist, and a text
// without a zone, a date alone, fractional seconds or lower-case letters read as no instant (Qt's
// own ISO reader takes a zoneless text as local time). An instant whose time in UTC falls before the
// year 1 or after 9999 is none as well: the form could not write it again.
struct IsoInstant {
    static std::optional<QDateTime> parse(QStringView text);
    // In UTC with whole seconds (any fraction dropped) and "Z".
    static QString format(const QDateTime& instant);

    // The pieces of the strict form, for readers of related forms. The 19 characters
    // "yyyy-MM-ddTHH:mm:ss" as that wall time taken in UTC; none for any other text.
    static std::optional<QDateTime> parseWallTime(QStringView text);
    // A whole zone designator as seconds east of UTC: "Z" or "±hh:mm", and "±hhmm" too when
    // `colonOptional`; none for any other text.
    static std::optional<int> parseZone(QStringView text, bool colonOptional);
};

} // namespace pelvane
