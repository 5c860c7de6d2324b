/*
 * Checks which picture WorkspaceIcons finds for a theme name, a file path or a desktop entry. The
 * fixture builds a small theme of flat colours in a temporary directory, and the tests compare the
 * colour of one pixel to tell which source was used. The theme name and search paths of QIcon hold
 * for the whole process, so they are saved before each test and put back after it.
 */
#include "dock/icons/WorkspaceIcons.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

// A private icon theme, made the current one while the test runs.
class WorkspaceIconsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString previousTheme;
    QStringList previousPaths;

    void SetUp() override
    {
        // Comes before the saving, so that whatever it sets is part of the state restored later
        // and cannot replace the Probe theme.
        WorkspaceIcons::ensureIconTheme();
        previousTheme = QIcon::themeName();
        previousPaths = QIcon::themeSearchPaths();
        const QString theme = dir.filePath(QStringLiteral("icons/Probe"));
        QDir().mkpath(theme + QStringLiteral("/16x16/apps"));
        QFile index(theme + QStringLiteral("/index.theme"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(
            "[Icon Theme]\nName=Probe\nDirectories=16x16/apps\n\n[16x16/apps]\nSize=16\nType=Fixed\n");
        // Closing writes the index to disk before the theme is made current and read.
        index.close();
        themeIcon(QStringLiteral("probe-mail"), Qt::red);
        themeIcon(QStringLiteral("probe-notes"), Qt::blue);
        // The helper appends ".png", so the file is probe-notes.svg.png and the icon's name in the
        // theme is "probe-notes.svg", extension included.
        themeIcon(QStringLiteral("probe-notes.svg"), Qt::green);
        // The private directory goes in front, and the previous paths stay available behind it.
        QIcon::setThemeSearchPaths(QStringList {dir.filePath(QStringLiteral("icons"))} + previousPaths);
        QIcon::setThemeName(QStringLiteral("Probe"));
    }
    void TearDown() override
    {
        QIcon::setThemeSearchPaths(previousPaths);
        QIcon::setThemeName(previousTheme);
    }

    void themeIcon(const QString& name, QColor color)
    {
        image(dir.filePath(QStringLiteral("icons/Probe/16x16/apps/") + name + QStringLiteral(".png")), color);
    }
    static void image(const QString& path, QColor color)
    {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(path));
    }
    QString desktopEntry(const QString& name, const QByteArray& contents)
    {
        // The file is closed when this function returns, so the contents are on disk by the time
        // the caller uses the path.
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }
    // The colour an icon shows; invalid for a null icon.
    static QColor colour(const QIcon& icon)
    {
        return icon.isNull() ? QColor() : icon.pixmap(16, 16).toImage().pixelColor(8, 8);
    }
};

TEST_F(WorkspaceIconsTest, NamedIconsTakeAPathAsAFileAndANameFromTheThemeExactNameFirst)
{
    const QString picture = dir.filePath(QStringLiteral("probe-mail.png"));
    // Yellow occurs nowhere in the theme, while the theme's icon of the same base name is red, so
    // the colour shows whether the path or the name was followed.
    image(picture, Qt::yellow);

    // "probe-mail.png" has no exact match in the theme and falls back to "probe-mail", red.
    // "probe-notes.svg" has one, so it is green and not the blue of "probe-notes". An invalid
    // colour stands for a null icon.
    const struct {
        const char* name;
        QString named;
        QColor expected;
    } cases[] = {
        {"a theme name", QStringLiteral("probe-mail"), Qt::red},
        {"a name with an extension themes do not use", QStringLiteral("probe-mail.png"), Qt::red},
        {"the exact name before the one without its extension", QStringLiteral("probe-notes.svg"), Qt::green},
        {"an absolute path is the file, not the theme", picture, Qt::yellow},
        {"a missing file is no icon, even with a theme icon of its name",
            dir.filePath(QStringLiteral("gone/probe-mail.png")), QColor()},
        {"an unknown name", QStringLiteral("probe-nothing"), QColor()},
        {"no name", QString(), QColor()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(colour(WorkspaceIcons::namedIcon(c.named)), c.expected);
    }
}

TEST_F(WorkspaceIconsTest, ADesktopEntryShowsTheIconOfItsMainGroup)
{
    // Blue would mean a wrong line was read: the Icon of the action group, which comes first, or
    // the one in the comment. The right line has spaces around its equals sign, which must not end
    // up in the name.
    const QString named = desktopEntry(QStringLiteral("mail.desktop"),
        "[Desktop Action compose]\nIcon=probe-notes\n\n[Desktop Entry]\n# Icon=probe-notes\nName=Mail\n"
        "Icon = probe-mail\n");
    EXPECT_EQ(colour(WorkspaceIcons::iconForFile(named)), QColor(Qt::red));

    // Without a usable icon it still shows one: the generic application's.
    const QString unnamed
        = desktopEntry(QStringLiteral("bare.desktop"), "[Desktop Entry]\nName=Bare\nIcon=probe-nothing\n");
    EXPECT_FALSE(WorkspaceIcons::iconForFile(unnamed).isNull());
}

} // namespace
} // namespace pelvane
