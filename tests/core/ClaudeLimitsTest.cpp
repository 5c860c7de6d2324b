/*
 * Checks how ClaudeLimits::parse reads a five-hour and a seven-day window from JSON, each a used
 * share from 0 to 1 with a reset time, and when a window counts as reset. Each window is judged by
 * itself: an unusable one is dropped while the other stays, and the whole result is nullopt when
 * neither can be used. The update time comes from the caller, not from the JSON.
 */
#include "core/ai/ClaudeLimits.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace pelvane;

namespace {

const QDateTime written = QDateTime::fromSecsSinceEpoch(1770000000, Qt::UTC);

// Going through milliseconds keeps the fraction: 1770003600.25 becomes 1770003600250, where whole
// seconds would lose the quarter.
QDateTime seconds(double value)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(value * 1000), Qt::UTC);
}

TEST(ClaudeLimits, ReadsTheTwoWindows)
{
    using Window = ClaudeLimits::Window;
    // Percentages are divided by 100 and clamped: 80.5 gives 0.805, 250 gives 1 and -3 gives 0. A
    // number in quotes, a missing resets_at or one beyond any date, such as 1e300, drops that
    // window only.
    const struct {
        const char* json;
        std::optional<Window> session;
        std::optional<Window> week;
    } cases[] = {
        {R"({"five_hour":{"used_percentage":25,"resets_at":1770003600}})", Window {0.25, seconds(1770003600)},
            std::nullopt},
        {R"({"seven_day":{"used_percentage":80.5,"resets_at":1770003600.25},"other":[1]})", std::nullopt,
            Window {0.805, seconds(1770003600.25)}},
        {R"({"five_hour":{"used_percentage":250,"resets_at":1},"seven_day":{"used_percentage":-3,"resets_at":2}})",
            Window {1, seconds(1)}, Window {0, seconds(2)}},
        {R"({"five_hour":{"used_percentage":"25","resets_at":1},"seven_day":{"used_percentage":5,"resets_at":2}})",
            std::nullopt, Window {0.05, seconds(2)}},
        {R"({"five_hour":{"used_percentage":25},"seven_day":{"used_percentage":5,"resets_at":2}})",
            std::nullopt, Window {0.05, seconds(2)}},
        {R"({"five_hour":{"used_percentage":25,"resets_at":1e300},"seven_day":{"used_percentage":5,"resets_at":2}})",
            std::nullopt, Window {0.05, seconds(2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto limits = ClaudeLimits::parse(QByteArrayView(c.json), written);
        ASSERT_TRUE(limits);
        EXPECT_EQ(limits->session, c.session);
        EXPECT_EQ(limits->week, c.week);
        EXPECT_EQ(limits->updatedAt, written);
    }
}

TEST(ClaudeLimits, UnusableFilesGiveNone)
{
    // The trailing comma makes the whole text invalid JSON, so the otherwise good window in it
    // does not count.
    const char* cases[] = {
        "[]",
        "",
        "not json",
        "{}",
        R"({"five_hour":{"used_percentage":"25","resets_at":1}})",
        R"({"five_hour":{"used_percentage":25}})",
        R"({"five_hour":{"used_percentage":25,"resets_at":-1e300}})",
        R"({"five_hour":{"used_percentage":25,"resets_at":1},})",
        R"({"five_hour":[]})",
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        EXPECT_EQ(ClaudeLimits::parse(QByteArrayView(json), written), std::nullopt);
    }
}

TEST(ClaudeLimits, AWindowIsUnusedFromItsReset)
{
    // The reset moment itself belongs to the new period: one second earlier the share is still
    // 0.4, and at that moment it is 0 with the reset time unchanged.
    const ClaudeLimits::Window window {0.4, written};
    EXPECT_EQ(window.current(written.addSecs(-1)), window);
    EXPECT_FALSE(window.hasReset(written.addSecs(-1)));
    EXPECT_EQ(window.current(written), (ClaudeLimits::Window {0, written}));
    EXPECT_TRUE(window.hasReset(written));
}

TEST(ClaudeLimits, TheUpdateTimeIsPartOfTheValue)
{
    const QByteArray json = R"({"five_hour":{"used_percentage":25,"resets_at":1770003600}})";
    // The same bytes read with a later time must differ, so a file written again with equal
    // numbers still shows as a change.
    EXPECT_NE(ClaudeLimits::parse(json, written), ClaudeLimits::parse(json, written.addSecs(1)));
    EXPECT_EQ(ClaudeLimits::parse(json, written), ClaudeLimits::parse(json, written));
}

} // namespace
