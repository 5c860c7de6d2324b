/*
 * Checks the reading and writing of instants as ISO 8601 text. Reading accepts one strict form
 * with whole seconds and a zone, and writing gives that form in UTC, so written text can be read
 * back as the same second.
 */
#include "core/time/IsoInstant.h"

#include "support/QtPrinters.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace pelvane;

namespace {

TEST(IsoInstant, ReadsOnlyTheFullFormWithAZone)
{
    const QDateTime morning(QDate(2025, 6, 1), QTime(8, 30), Qt::UTC);
    // An offset is taken off to reach UTC: 10:30 at +02:00 and 03:00 at -05:30 are both 08:30. The
    // form is checked character by character: a sign in the year, wide digits, small letters or an
    // offset without its colon make the text unreadable, and so does a day the calendar lacks,
    // such as 29 February 2025.
    const struct {
        const char* text;
        std::optional<QDateTime> instant;
    } cases[] = {
        {"2025-06-01T08:30:00Z", morning},
        {"2025-06-01T10:30:00+02:00", morning},
        {"2025-06-01T03:00:00-05:30", morning},
        {"2024-02-29T00:00:00Z", QDateTime(QDate(2024, 2, 29), QTime(0, 0), Qt::UTC)},
        {"2025-06-01T08:30:00", std::nullopt}, // no zone: Qt would take local time
        {"2025-06-01", std::nullopt},
        {" 2025-06-01T08:30:00Z", std::nullopt},
        {"2025-06-01T08:30:00Z ", std::nullopt},
        {"2025-13-01T08:30:00Z", std::nullopt},
        {"2025-02-29T08:30:00Z", std::nullopt},
        {"2025-06-01T24:00:00Z", std::nullopt},
        {"2025-06-01T08:60:00Z", std::nullopt},
        {"2025-06-01T08:30:00.500Z", std::nullopt}, // fractional seconds are not a stored form
        {"2025-06-01t08:30:00z", std::nullopt},
        {"2025-06-01 08:30:00Z", std::nullopt},
        {"2025-06-01T08:30:00+0200", std::nullopt},
        {"2025-06-01T08:30:00+24:00", std::nullopt},
        {"+025-06-01T08:30:00Z", std::nullopt},
        {"２０25-06-01T08:30:00Z", std::nullopt},
        {"9999-12-31T23:59:59Z", QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC)},
        {"0001-01-01T00:00:00Z", QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC)},
        // Valid texts whose instant in UTC lies in the year 10000 or before the year 1: written again
        // they would have five digits or a sign, and read as nothing.
        {"9999-12-31T23:59:59-00:01", std::nullopt},
        {"0001-01-01T00:00:00+00:01", std::nullopt},
        {"tomorrow", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto read = IsoInstant::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(read.has_value(), c.instant.has_value()) << c.text;
        // Both sides are tested before they are unwrapped, so a mismatch found above is reported
        // and the loop goes on to the next case.
        if (read && c.instant) {
            EXPECT_EQ(read->toMSecsSinceEpoch(), c.instant->toMSecsSinceEpoch()) << c.text;
        }
    }
}

TEST(IsoInstant, WritesUtcWholeSecondsThatReadBack)
{
    // The 999 milliseconds tell cutting off from rounding: the text must end in 15 seconds, not
    // 16.
    const QDateTime berlin = QDateTime(QDate(2025, 6, 1), QTime(10, 30, 15, 999), QTimeZone("Europe/Berlin"));
    const QString text = IsoInstant::format(berlin);
    EXPECT_EQ(text, QStringLiteral("2025-06-01T08:30:15Z"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}Z$"))
                    .match(text)
                    .hasMatch());
    // Compared in whole seconds, because the fraction is lost in writing.
    EXPECT_EQ(IsoInstant::parse(text)->toSecsSinceEpoch(), berlin.toSecsSinceEpoch());
}

} // namespace
