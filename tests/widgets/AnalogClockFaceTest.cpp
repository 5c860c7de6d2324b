#include "widgets/kit/AnalogClockFace.h"

#include "support/Snapshot.h"

#include <QImage>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

using Angles = AnalogClockFace::HandAngles;

TEST(AnalogClockFace, HandsReadTheInstantInTheFacesZone)
{
    const QTimeZone utc = QTimeZone::utc();
    const QTimeZone tokyo("Asia/Tokyo");
    ASSERT_TRUE(tokyo.isValid());
    const QDateTime instant(QDate(2024, 3, 5), QTime(3, 30), utc);
    const struct {
        QDateTime date;
        QTimeZone zone;
        Angles angles;
    } cases[] = {
        {instant, utc, {105, 180}},
        // Same instant, 12:30 in Tokyo.
        {instant, tokyo, {15, 180}},
        {QDateTime(QDate(2024, 3, 5), QTime(15, 30), utc), utc, {105, 180}},
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0), utc), utc, {0, 0}},
        {QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59), utc), utc, {359.5, 354}},
        // A zone or date that cannot be read shows 0:00 rather than hands turned backwards.
        {instant, QTimeZone("No/Such_Zone"), {0, 0}},
        {QDateTime(), utc, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString() + " " + c.zone.id().toStdString());
        const Angles angles = AnalogClockFace::handAngles(c.date, c.zone);
        EXPECT_DOUBLE_EQ(angles.hour, c.angles.hour);
        EXPECT_DOUBLE_EQ(angles.minute, c.angles.minute);
    }
}

TEST(AnalogClockFace, DrawsTheHandsWhereTheyPoint)
{
    const QTimeZone utc = QTimeZone::utc();
    AnalogClockFace face(QDateTime(QDate(2024, 3, 5), QTime(3, 30), utc), 100, utc);
    const QImage image = renderWidget(face);
    saveSnapshot(image, QStringLiteral("dial-0330"));
    EXPECT_EQ(image.size(), QSize(100, 100));
    // The minute hand points straight down, the hour hand between 3 and 4; nothing points up
    // between the hub and the 12 o'clock tick.
    EXPECT_GT(qAlpha(image.pixel(50, 75)), 180);
    EXPECT_LT(qAlpha(image.pixel(50, 25)), 40);
    EXPECT_GT(qAlpha(image.pixel(64, 54)), 180);
    // The quarter ticks are brighter than the others.
    EXPECT_GT(qAlpha(image.pixel(50, 14)), qAlpha(image.pixel(68, 19)) + 40);
    // Outside the round face nothing is drawn.
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
}

} // namespace
} // namespace pelvane
