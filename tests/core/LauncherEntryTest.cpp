/*
 * Checks the state an application announces for its launcher icon and the badge made from it.
 * Announcements are property maps applied one after another to the same entry. Each changes just
 * the properties it carries, or is refused as a whole and leaves the entry as it was. The badge is
 * worked out from that state: a visible count first, then a mark for urgency, else nothing. A last
 * test takes the desktop file id out of an application URI.
 */
#include "core/badges/LauncherEntry.h"

#include <gtest/gtest.h>

#include <limits>

namespace pelvane {
namespace {

// Both properties are needed for a badge, because a count stays hidden until it is announced as
// visible.
QVariantMap shown(qint64 count)
{
    return {{QStringLiteral("count"), count}, {QStringLiteral("count-visible"), true}};
}

TEST(LauncherEntry, AnAnnouncementChangesOnlyWhatItCarries)
{
    LauncherEntry entry;
    EXPECT_EQ(entry.badge(), std::nullopt);

    ASSERT_TRUE(entry.apply(shown(3)));
    EXPECT_EQ(entry.badge(), QStringLiteral("3"));
    ASSERT_TRUE(entry.apply({{QStringLiteral("count"), qint64(12)}}));
    EXPECT_EQ(entry.badge(), QStringLiteral("12")) << "still shown: only the count came";
    // Progress is stored on the entry but has no part in the badge.
    ASSERT_TRUE(entry.apply({{QStringLiteral("progress"), 0.4}, {QStringLiteral("progress-visible"), true}}));
    EXPECT_EQ(entry.badge(), QStringLiteral("12"));
    EXPECT_EQ(entry.progress, 0.4);
    ASSERT_TRUE(entry.apply({{QStringLiteral("count-visible"), false}}));
    EXPECT_EQ(entry.badge(), std::nullopt);
    EXPECT_EQ(entry.count, 12) << "kept for when it is shown again";
    ASSERT_TRUE(entry.apply({{QStringLiteral("count-visible"), true}}));
    EXPECT_EQ(entry.badge(), QStringLiteral("12"));
    // Properties this program does not read are no fault.
    ASSERT_TRUE(entry.apply({{QStringLiteral("quicklist"), QStringLiteral("/menu")}}));
    // An empty announcement is valid and changes nothing.
    ASSERT_TRUE(entry.apply({}));
    EXPECT_EQ(entry.badge(), QStringLiteral("12"));
}

TEST(LauncherEntry, AttentionShowsAMarkWhenNoCountIsShown)
{
    // A visible count is shown even when it is 0, and it wins over urgency. A hidden count does
    // not, so urgency then gives "!". The largest count is written out in full, without being
    // shortened.
    const struct {
        const char* name;
        QVariantMap properties;
        std::optional<QString> badge;
    } cases[] = {
        {"urgent alone", {{QStringLiteral("urgent"), true}}, QStringLiteral("!")},
        {"urgent with a hidden count",
            {{QStringLiteral("urgent"), true}, {QStringLiteral("count"), qint64(4)}}, QStringLiteral("!")},
        {"a shown count wins",
            {{QStringLiteral("urgent"), true}, {QStringLiteral("count"), qint64(4)},
                {QStringLiteral("count-visible"), true}},
            QStringLiteral("4")},
        {"no longer urgent", {{QStringLiteral("urgent"), false}}, std::nullopt},
        {"progress alone", {{QStringLiteral("progress"), 0.5}, {QStringLiteral("progress-visible"), true}},
            std::nullopt},
        {"a shown count of nothing", shown(0), QStringLiteral("0")},
        {"the largest count", shown(LauncherEntry::largestCount), QStringLiteral("999999")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new entry for each row, since an entry keeps its state and an earlier "urgent" would
        // carry over.
        LauncherEntry entry;
        ASSERT_TRUE(entry.apply(c.properties));
        EXPECT_EQ(entry.badge(), c.badge);
    }
}

TEST(LauncherEntry, AMalformedAnnouncementChangesNothing)
{
    // Types are taken strictly: 5.0 is a whole number but still a double, and 1 is not accepted
    // for true. The range ends at largestCount, and one more is refused. The largest unsigned
    // 64-bit number would become -1 as a signed one, so it must not slip through a conversion.
    const struct {
        const char* name;
        QVariantMap properties;
    } cases[] = {
        {"count as text", {{QStringLiteral("count"), QStringLiteral("5")}}},
        {"count as a fraction", {{QStringLiteral("count"), 5.0}}},
        {"negative count", {{QStringLiteral("count"), qint64(-1)}}},
        {"absurd count", {{QStringLiteral("count"), LauncherEntry::largestCount + 1}}},
        {"absurd unsigned count", {{QStringLiteral("count"), std::numeric_limits<qulonglong>::max()}}},
        {"visibility as a number", {{QStringLiteral("count-visible"), 1}}},
        {"urgency as text", {{QStringLiteral("urgent"), QStringLiteral("true")}}},
        {"progress not a number", {{QStringLiteral("progress"), std::numeric_limits<double>::quiet_NaN()}}},
        {"progress as text", {{QStringLiteral("progress"), QStringLiteral("0.5")}}},
        // One bad property spoils the whole announcement, the good ones with it.
        {"a good count beside a bad flag",
            {{QStringLiteral("count"), qint64(9)}, {QStringLiteral("count-visible"), QStringLiteral("yes")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherEntry entry;
        // Starting from a visible count of 2 makes a partial change show. In the last row, a count
        // stored before the bad flag was noticed would turn the badge into "9".
        ASSERT_TRUE(entry.apply(shown(2)));
        // A copy taken before the refused call, so the comparison covers the whole entry and not
        // just its badge.
        const LauncherEntry before = entry;
        EXPECT_FALSE(entry.apply(c.properties));
        EXPECT_EQ(entry, before);
        EXPECT_EQ(entry.badge(), QStringLiteral("2"));
    }
    // Any width of integer is a count.
    LauncherEntry entry;
    EXPECT_TRUE(entry.apply({{QStringLiteral("count"), 7}, {QStringLiteral("count-visible"), true}}));
    EXPECT_EQ(entry.badge(), QStringLiteral("7"));
    // This announcement carries no visibility. The count shows because the one before it made it
    // visible.
    EXPECT_TRUE(entry.apply({{QStringLiteral("count"), 8u}}));
    EXPECT_EQ(entry.badge(), QStringLiteral("8"));
}

TEST(LauncherEntry, DesktopFileIdOfAnApplicationUri)
{
    // The scheme is matched by exact case and removed, and the ".desktop" ending stays part of the
    // id, so the first row keeps it twice. Something must stand before that ending. A slash is
    // refused, which keeps the id a single file name and not a path into another folder.
    const struct {
        const char* uri;
        std::optional<QString> id;
    } cases[] = {
        {"application://org.telegram.desktop.desktop", QStringLiteral("org.telegram.desktop.desktop")},
        {"application://thunderbird.desktop", QStringLiteral("thunderbird.desktop")},
        {"application://thunderbird", std::nullopt},
        {"application://.desktop", std::nullopt},
        {"application://", std::nullopt},
        {"application://../../etc/evil.desktop", std::nullopt},
        {"application://sub/evil.desktop", std::nullopt},
        {"file:///usr/share/applications/thunderbird.desktop", std::nullopt},
        {"Application://thunderbird.desktop", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        EXPECT_EQ(LauncherEntry::desktopFileId(QString::fromUtf8(c.uri)), c.id);
    }
    // The name comes to 308 characters, more than the 255 bytes that common Linux file systems
    // allow for one.
    EXPECT_EQ(LauncherEntry::desktopFileId(
                  QStringLiteral("application://") + QString(300, u'a') + QStringLiteral(".desktop")),
        std::nullopt);
}

} // namespace
} // namespace pelvane
