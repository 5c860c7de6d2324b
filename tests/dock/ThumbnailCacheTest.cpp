/*
 * Checks that the thumbnail cache stays within its bound, drops what was used longest ago and
 * forgets a process as a whole.
 */
#include "dock/previews/ThumbnailCache.h"

#include <gtest/gtest.h>

namespace pelvane {
namespace {

// The width marks the picture, so a test can tell which one the cache returned.
QImage picture(int width)
{
    QImage image(width, 1, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

TEST(ThumbnailCache, KeepsTheRecentlyUsedWithinItsBound)
{
    ThumbnailCache cache(3);
    cache.insert(QStringLiteral("1:a:0:0"), 1, picture(1));
    cache.insert(QStringLiteral("1:b:0:0"), 1, picture(2));
    cache.insert(QStringLiteral("2:c:0:0"), 2, picture(3));
    // Reading counts as use: it leaves b as the oldest, so the fourth picture pushes out b and not
    // a.
    EXPECT_EQ(cache.image(QStringLiteral("1:a:0:0")).width(), 1) << "a use keeps it";
    cache.insert(QStringLiteral("2:d:0:0"), 2, picture(4));
    EXPECT_EQ(cache.size(), 3);
    EXPECT_FALSE(cache.contains(QStringLiteral("1:b:0:0"))) << "the least recently used went";
    EXPECT_TRUE(cache.contains(QStringLiteral("1:a:0:0")));

    cache.insert(QStringLiteral("2:d:0:0"), 2, picture(5));
    EXPECT_EQ(cache.size(), 3) << "a replacement takes no room";
    EXPECT_EQ(cache.image(QStringLiteral("2:d:0:0")).width(), 5);

    // Both c and d belong to process 2, so only a remains.
    cache.removeProcess(2);
    EXPECT_EQ(cache.size(), 1);
    EXPECT_TRUE(cache.image(QStringLiteral("2:c:0:0")).isNull());
}

TEST(ThumbnailCache, ManyMovesOfOneWindowStayBounded)
{
    ThumbnailCache cache;
    // The position is part of the key, so each move adds an entry.
    for (int x = 0; x < 1000; ++x)
        cache.insert(QStringLiteral("7:Mail:%1:0").arg(x), 7, picture(1));
    EXPECT_EQ(cache.size(), ThumbnailCache::defaultCapacity);
    EXPECT_TRUE(cache.contains(QStringLiteral("7:Mail:999:0")));
}

} // namespace
} // namespace pelvane
