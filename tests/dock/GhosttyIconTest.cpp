#include "dock/icons/GhosttyIcon.h"

#include <QDir>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

TEST(GhosttyIcon, ReadsTheLastIconAssignment)
{
    const struct {
        const char* config;
        std::optional<const char*> image;
    } cases[] = {
        {"macos-icon = glass\n", "GlassImage"},
        {"macos-icon=xray", "XrayImage"},
        {"font-size = 13\nmacos-icon = retro\ntheme = dark\n", "RetroImage"},
        // The last assignment decides alone, even when it is not valid.
        {"macos-icon = glass\nmacos-icon = chrome\n", std::nullopt},
        {"macos-icon = chrome\nmacos-icon = paper\n", "PaperImage"},
        // Comments are skipped, also when indented.
        {"macos-icon = glass\n# macos-icon = paper\n", "GlassImage"},
        {"macos-icon = glass\n   #macos-icon = paper\n", "GlassImage"},
        // Blanks around key, "=" and value, and quotes around the value, do not matter.
        {"  \tmacos-icon\t=  \"holographic\"  \n", "HolographicImage"},
        {"macos-icon=\"\"microchip\"\"", "MicrochipImage"},
        // Values are case-sensitive.
        {"macos-icon = Glass\n", std::nullopt},
        // Nothing after "=" is no assignment, so the earlier line decides; blanks after "=" are an
        // assignment with an empty value.
        {"macos-icon = blueprint\nmacos-icon=\n", "BlueprintImage"},
        {"macos-icon = blueprint\nmacos-icon=   \n", std::nullopt},
        // Leading "=" are ignored; a doubled "=" belongs to the value.
        {"==macos-icon=chalkboard", "ChalkboardImage"},
        {"macos-icon==chalkboard", std::nullopt},
        {"macos-icons = glass\n", std::nullopt},
        {"", std::nullopt},
        {"\n\n\n", std::nullopt},
        // CR LF line ends work like LF.
        {"font-size = 13\r\nmacos-icon = glass\r\ntheme = dark\r\n", "GlassImage"},
        {"macos-icon = glass\r\nmacos-icon = paper\r\n", "PaperImage"},
        {"macos-icon = glass\r\n\r\n# macos-icon = paper\r\n", "GlassImage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        const auto name = GhosttyIcon::imageName(QString::fromUtf8(c.config));
        if (c.image)
            EXPECT_EQ(name, QString::fromLatin1(*c.image));
        else
            EXPECT_EQ(name, std::nullopt);
    }
}

TEST(GhosttyIcon, ConfigurationPlacesInReadingOrder)
{
    const QList<QUrl> urls = GhosttyIcon::configURLs();
    ASSERT_EQ(urls.size(), 2);
    EXPECT_EQ(urls[0].toLocalFile(), QDir::homePath() + QStringLiteral("/.config/ghostty/config"));
    EXPECT_TRUE(urls[1].toLocalFile().endsWith(QStringLiteral("/com.mitchellh.ghostty/config")));
    EXPECT_TRUE(urls[1].isLocalFile());
}

} // namespace
} // namespace pelvane
