#include "platform/LocalTimeZone.h"

#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

using namespace pelvane;

// The kept zone is the one the C library uses: a time converted with it reads as QDateTime's own
// local time, and a zone named by TZ afterwards is followed at once.
TEST(LocalTimeZone, ConvertsAsTheSystemsLocalTimeAndFollowsAnotherZone)
{
    const QDateTime instant = QDateTime::fromString(QStringLiteral("2026-03-29T00:30:00Z"), Qt::ISODate);
    const struct {
        const char* zone;
        const char* local;
    } cases[] = {
        {"Europe/Berlin", "2026-03-29T01:30:00"},
        {"America/New_York", "2026-03-28T20:30:00"},
        {"Asia/Kolkata", "2026-03-29T06:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        const ScopedTimeZone zone(c.zone);
        const QDateTime local = LocalTimeZone::toLocal(instant);
        EXPECT_EQ(local, instant);
        EXPECT_EQ(local.toString(Qt::ISODate).left(19), QLatin1String(c.local));
        EXPECT_EQ(local.toString(Qt::ISODate).left(19), instant.toLocalTime().toString(Qt::ISODate).left(19));
        EXPECT_EQ(LocalTimeZone::zone().id(), QByteArray(c.zone));
    }
}
