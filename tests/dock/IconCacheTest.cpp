/*
 * Checks IconCache against real files in a temporary directory: which picture a lookup returns,
 * and when it is answered from an earlier one. The fixture gives the cache a clock moved by hand
 * and a callback that names two configuration files and counts its calls, so configReads tells a
 * fresh reading from a reused one. Pictures are told apart by the colour of their centre pixel, or
 * by QIcon::cacheKey where the very same icon is expected. The test framework builds a new fixture
 * for each test, so every test starts with an empty cache and a count of zero.
 */
#include "dock/icons/IconCache.h"
#include "dock/icons/WorkspaceIcons.h"

#include "core/bar/RunningApp.h"
#include "support/ManualClock.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace pelvane {
namespace {

using namespace std::chrono_literals;

// The folders come first because QImage::save does not create them. The image format follows from
// the path's suffix. A failed save is reported but does not end the test.
QString writeImage(const QString& path, QColor color, QSize size = QSize(8, 8))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    EXPECT_TRUE(image.save(path));
    return path;
}

// Replaces the whole content, so a configuration can be rewritten within a test. The QFile closes
// when it goes out of scope, which puts the text on disk before the cache looks at it.
void writeText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// QIcon::pixmap may return less than the requested size, so the middle is worked out from the size
// received.
QColor centreColor(const QIcon& icon)
{
    const QImage image = icon.pixmap(QSize(8, 8)).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

class IconCacheTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ManualClock clock;
    int configReads = 0;
    QString homeConfig = dir.filePath(QStringLiteral("home/.config/ghostty/config"));
    QString supportConfig = dir.filePath(QStringLiteral("support/com.mitchellh.ghostty/config"));
    // Declared after the clock, the paths and the counter because its constructor arguments refer
    // to them. Members are destroyed in reverse order, so the cache goes first.
    IconCache cache {
        clock, [this] {
            ++configReads;
            // The order counts: if both files set an icon, the support file, listed last, decides.
            return QList<QUrl> {QUrl::fromLocalFile(homeConfig), QUrl::fromLocalFile(supportConfig)};
        }};

    // A Ghostty bundle with two of its alternative icons.
    QString ghosttyBundle(const QString& folder = QStringLiteral("Applications"))
    {
        // The folder parameter allows two bundles with the same name at different paths. Glass is
        // cyan and paper yellow, so the centre colour tells which setting took effect.
        const QString bundle = dir.filePath(folder + QStringLiteral("/Ghostty.app"));
        writeImage(bundle + QStringLiteral("/Contents/Resources/GlassImage.png"), Qt::cyan);
        writeImage(bundle + QStringLiteral("/Contents/Resources/PaperImage.png"), Qt::yellow);
        return bundle;
    }
};

TEST_F(IconCacheTest, WorkspaceIconsAreProducedOncePerPath)
{
    const QString file = dir.filePath(QStringLiteral("notes.txt"));
    writeText(file, "hello");
    const QUrl url = QUrl::fromLocalFile(file);
    const QIcon first = cache.icon(url);
    EXPECT_FALSE(first.isNull());
    // Copies of one QIcon share its cacheKey while a newly built icon gets another, so equal keys
    // prove that the icon was not produced again.
    EXPECT_EQ(cache.icon(url).cacheKey(), first.cacheKey());

    // The same file through a symbolic link is another path: another entry, the same picture.
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(file, link));
    const QIcon viaLink = cache.icon(QUrl::fromLocalFile(link));
    // Two entries may hold separately built icons, so the theme name is compared here and not the
    // cacheKey.
    EXPECT_EQ(viaLink.name(), first.name());

    // A missing file gets the generic icon, kept even after the file appears.
    const QString later = dir.filePath(QStringLiteral("later.png"));
    const QIcon missing = cache.icon(QUrl::fromLocalFile(later));
    EXPECT_FALSE(missing.isNull());
    writeImage(later, Qt::red);
    EXPECT_EQ(cache.icon(QUrl::fromLocalFile(later)).cacheKey(), missing.cacheKey());
}

TEST_F(IconCacheTest, FoldersAndDesktopEntriesUseTheIconTheme)
{
    EXPECT_EQ(cache.icon(QUrl::fromLocalFile(dir.path())).name(), QStringLiteral("folder"));

    const QString entry = dir.filePath(QStringLiteral("viewer.desktop"));
    // The action group's own Icon line is a trap: a reader that ignored groups and took the last
    // Icon would answer "folder".
    writeText(entry,
        "[Desktop Entry]\nType=Application\nName=Viewer\nIcon[de]=user-home\nIcon=user-home\n"
        "[Desktop Action New]\nIcon=folder\n");
    EXPECT_EQ(cache.icon(QUrl::fromLocalFile(entry)).name(), QStringLiteral("user-home"));

    // An icon given by absolute path is read as an image; an unknown one gets the generic icon.
    const QString picture = writeImage(dir.filePath(QStringLiteral("art/viewer.png")), Qt::green);
    const QString byPath = dir.filePath(QStringLiteral("bypath.desktop"));
    writeText(byPath, "[Desktop Entry]\nIcon=" + picture.toUtf8() + "\n");
    EXPECT_EQ(centreColor(cache.icon(QUrl::fromLocalFile(byPath))), QColor(Qt::green));
    const QString unknown = dir.filePath(QStringLiteral("unknown.desktop"));
    writeText(unknown, "[Desktop Entry]\nIcon=no-such-icon-anywhere\n");
    EXPECT_EQ(cache.icon(QUrl::fromLocalFile(unknown)).name(), QStringLiteral("application-x-executable"));
}

TEST_F(IconCacheTest, CustomImagesAreKeptOnceReadAndRetriedUntilThen)
{
    const QString path = dir.filePath(QStringLiteral("icons/custom.png"));
    EXPECT_EQ(cache.custom(path), std::nullopt);

    writeImage(path, Qt::red);
    const auto loaded = cache.custom(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(centreColor(*loaded), QColor(Qt::red));

    // With the file gone, an equal cacheKey can only come from the copy in memory.
    ASSERT_TRUE(QFile::remove(path));
    const auto kept = cache.custom(path);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->cacheKey(), loaded->cacheKey());
}

TEST_F(IconCacheTest, CustomImagesReadOnlyPlainFilesOfSensibleSize)
{
    // A FIFO would block the reader until someone writes to it.
    const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(cache.custom(fifo), std::nullopt);

    const QString notAnImage = dir.filePath(QStringLiteral("text.png"));
    writeText(notAnImage, "not an image");
    EXPECT_EQ(cache.custom(notAnImage), std::nullopt);

    // A file beyond the size limit is not read at all.
    const QString huge = dir.filePath(QStringLiteral("huge.png"));
    writeImage(huge, Qt::blue);
    QFile file(huge);
    // The file still begins with a valid PNG and is only padded to 67,108,864 bytes, so its size
    // is the one reason left to refuse it.
    ASSERT_TRUE(file.resize(64 * 1024 * 1024));
    EXPECT_EQ(cache.custom(huge), std::nullopt);

    EXPECT_EQ(cache.custom(dir.path()), std::nullopt);
    EXPECT_EQ(cache.custom(QStringLiteral("relative/icon.png")), std::nullopt);
    EXPECT_EQ(cache.custom(QString()), std::nullopt);
}

TEST_F(IconCacheTest, OnlyGhosttyHasARuntimeIcon)
{
    writeText(homeConfig, "macos-icon = glass\n");
    const QString other = dir.filePath(QStringLiteral("Applications/Ghostty Copy.app"));
    writeImage(other + QStringLiteral("/Contents/Resources/GlassImage.png"), Qt::cyan);
    // The setting and the matching image both exist here, so only the bundle's name can rule it
    // out. The count of zero below shows that this is decided before any configuration is read.
    EXPECT_EQ(cache.runtimeIcon(QUrl::fromLocalFile(other)), std::nullopt);
    EXPECT_EQ(
        cache.runtimeIcon(QUrl::fromLocalFile(dir.filePath(QStringLiteral("ghostty.app")))), std::nullopt);
    EXPECT_EQ(configReads, 0);

    // The trailing slash of a folder URL must not hide the bundle's name.
    const auto icon = cache.runtimeIcon(QUrl::fromLocalFile(ghosttyBundle() + QStringLiteral("/")));
    ASSERT_TRUE(icon);
    EXPECT_EQ(centreColor(*icon), QColor(Qt::cyan));
}

TEST_F(IconCacheTest, GhosttyReadingIsReusedForThirtySeconds)
{
    const QUrl bundle = QUrl::fromLocalFile(ghosttyBundle());
    writeText(homeConfig, "macos-icon = glass\n");
    ASSERT_EQ(centreColor(*cache.runtimeIcon(bundle)), QColor(Qt::cyan));
    EXPECT_EQ(configReads, 1);

    writeText(homeConfig, "macos-icon = paper\n");
    // One millisecond short of the limit, so the old glass reading still answers although the file
    // already says paper.
    clock.advance(29'999ms);
    EXPECT_EQ(centreColor(*cache.runtimeIcon(bundle)), QColor(Qt::cyan));
    // A clock set back counts as fresh.
    clock.setNow(clock.now().addSecs(-3600));
    EXPECT_EQ(centreColor(*cache.runtimeIcon(bundle)), QColor(Qt::cyan));
    EXPECT_EQ(configReads, 1);

    // This returns to an age of 29,999 ms. The next millisecond makes it exactly 30 s, and at that
    // age the files are read again.
    clock.setNow(clock.now().addSecs(3600));
    clock.advance(1ms);
    EXPECT_EQ(centreColor(*cache.runtimeIcon(bundle)), QColor(Qt::yellow));
    EXPECT_EQ(configReads, 2);

    // A reading without an image is kept just the same.
    writeText(homeConfig, "macos-icon = chrome\n");
    clock.advance(30s);
    EXPECT_EQ(cache.runtimeIcon(bundle), std::nullopt);
    writeText(homeConfig, "macos-icon = glass\n");
    // The third reading is only 10 s old, so its empty answer stands although the file now names
    // an existing image.
    clock.advance(10s);
    EXPECT_EQ(cache.runtimeIcon(bundle), std::nullopt);
    EXPECT_EQ(configReads, 3);
}

TEST_F(IconCacheTest, GhosttySlotIsSharedAndTheSupportFileWins)
{
    writeText(homeConfig, "macos-icon = glass\n");
    writeText(supportConfig, "macos-icon = paper\r\n");
    const auto first = cache.runtimeIcon(QUrl::fromLocalFile(ghosttyBundle(QStringLiteral("A"))));
    ASSERT_TRUE(first);
    EXPECT_EQ(centreColor(*first), QColor(Qt::yellow));
    // Another bundle of the same name gets the same reading without reading again.
    const auto second = cache.runtimeIcon(QUrl::fromLocalFile(ghosttyBundle(QStringLiteral("B"))));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->cacheKey(), first->cacheKey());
    EXPECT_EQ(configReads, 1);
}

TEST_F(IconCacheTest, GhosttyWithoutTheImageOrSettingHasNoOverride)
{
    const QUrl bundle = QUrl::fromLocalFile(ghosttyBundle());
    EXPECT_EQ(cache.runtimeIcon(bundle), std::nullopt); // no configuration at all
    writeText(homeConfig, "macos-icon = retro\n"); // the bundle has no RetroImage
    // The first reading is 30 s old by now, so the files are looked at again, which makes two
    // readings.
    clock.advance(30s);
    EXPECT_EQ(cache.runtimeIcon(bundle), std::nullopt);
    EXPECT_EQ(configReads, 2);
}

TEST_F(IconCacheTest, RunningApplications)
{
    // No bundle and no icon of its own, or one no theme has: the generic application icon.
    const QIcon generic = WorkspaceIcons::applicationIcon();
    EXPECT_FALSE(generic.isNull());
    // Pixels are compared because equal pictures can belong to icons with different cache keys.
    const auto art = [](const QIcon& icon) { return icon.pixmap(32).toImage(); };
    EXPECT_EQ(
        art(cache.icon(RunningApp {42, QStringLiteral("tool"), std::nullopt, QString()})), art(generic));
    EXPECT_EQ(art(cache.icon(
                  RunningApp {43, QStringLiteral("tool"), std::nullopt, QStringLiteral("no-such-icon")})),
        art(generic));

    const QString own = writeImage(dir.filePath(QStringLiteral("own.png")), Qt::magenta);
    // No plain.desktop is ever written; the application's own picture is used, and no
    // configuration is read for it.
    const RunningApp plain {
        7, QStringLiteral("Plain"), QUrl::fromLocalFile(dir.filePath("plain.desktop")).toString(), own};
    EXPECT_EQ(centreColor(cache.icon(plain)), QColor(Qt::magenta));
    EXPECT_EQ(configReads, 0);

    writeText(homeConfig, "macos-icon = glass\n");
    const RunningApp ghostty {
        8, QStringLiteral("Ghostty"), QUrl::fromLocalFile(ghosttyBundle()).toString(), own};
    // The runtime icon goes before the application's own picture.
    EXPECT_EQ(centreColor(cache.icon(ghostty)), QColor(Qt::cyan));
    // Once the emptied configuration is read again there is no override left, and the own picture
    // shows.
    writeText(homeConfig, "");
    clock.advance(30s);
    EXPECT_EQ(centreColor(cache.icon(ghostty)), QColor(Qt::magenta));
}

} // namespace
} // namespace pelvane
