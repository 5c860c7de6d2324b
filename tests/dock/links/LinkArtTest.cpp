/*
 * Pins down the order in which linkArt picks the art for a dock item: an image file that exists,
 * then a "symbol:" choice, then the site's favicon, then the globe. The fixture's art() hands it
 * an icons folder inside a temporary directory and a store on a fake HTTP client, so a test
 * decides what is on disk and reads from http.requests whether a lookup went out.
 */
#include "dock/bar/LinkArt.h"

#include "core/favicons/Favicon.h"
#include "core/items/ItemSettingKeys.h"
#include "dock/icons/IconCache.h"
#include "dock/links/FaviconStore.h"
#include "support/FakeHttpClient.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

class LinkArtTest : public ::testing::Test {
protected:
    DockItem link(const QString& url, QMap<QString, QString> settings = {})
    {
        return DockItem {QUuid::createUuid(), DockItem::Kind::link(url), std::move(settings)};
    }
    // Creates the folder first, because the temporary directory starts empty and save() does not
    // make missing folders.
    QString writeImage(const QString& name, QColor color)
    {
        QDir().mkpath(folder());
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(color);
        const QString path = QDir(folder()).filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    QString folder() const { return dir.filePath(QStringLiteral("icons")); }
    IconArt art(const DockItem& item) { return linkArt(item, icons, favicons, folder()); }

    QTemporaryDir dir;
    ManualClock clock;
    // Takes clock, as favicons below takes http, so the declaration order matters: members are
    // built from top to bottom.
    IconCache icons {clock};
    FakeHttpClient http;
    FaviconStore favicons {&http};
};

TEST_F(LinkArtTest, FirstMatchWins)
{
    const QString site = QStringLiteral("https://example.com/page");
    const QString custom = writeImage(QStringLiteral("custom.png"), Qt::red);
    // Stored under the name the favicon of example.com has on disk, so the favicon cases find it
    // there without a request.
    writeImage(*Favicon::cacheFileName(site), Qt::blue);
    const QString symbol = QStringLiteral("symbol:star");
    const QString missing = dir.filePath(QStringLiteral("icons/gone.png"));
    const struct {
        const char* name;
        DockItem item;
        IconArt::Case tag;
        QString symbol;
    } cases[] = {
        {"custom image beats the symbol",
            link(site, {{itemSettingKeys::icon, custom}, {itemSettingKeys::linkIcon, symbol}}),
            IconArt::Case::image, {}},
        {"a missing image falls through to the symbol",
            link(site, {{itemSettingKeys::icon, missing}, {itemSettingKeys::linkIcon, symbol}}),
            IconArt::Case::link, QStringLiteral("star")},
        {"an empty symbol name is a choice",
            link(site, {{itemSettingKeys::linkIcon, QStringLiteral("symbol:")}}), IconArt::Case::link,
            QString()},
        {"another value is no choice", link(site, {{itemSettingKeys::linkIcon, QStringLiteral("star")}}),
            IconArt::Case::favicon, {}},
        {"a missing image falls through to the site's icon", link(site, {{itemSettingKeys::icon, missing}}),
            IconArt::Case::favicon, {}},
        {"no host shows the globe", link(QStringLiteral("mailto:a@b.c")), IconArt::Case::link,
            QStringLiteral("globe")},
        {"another kind shows the globe",
            DockItem {QUuid::createUuid(), DockItem::Kind::app(QStringLiteral("file:///x.desktop")), {}},
            IconArt::Case::link, QStringLiteral("globe")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IconArt result = art(c.item);
        EXPECT_EQ(result.tag, c.tag);
        // The symbol counts for link art alone; the image and favicon cases leave it empty in the
        // table.
        if (c.tag == IconArt::Case::link) {
            EXPECT_EQ(result.symbol, c.symbol);
        }
    }
    // The favicon cases were served from disk, and neither the mailto address nor the app item has
    // a site to ask.
    EXPECT_TRUE(http.requests.isEmpty());
}

TEST_F(LinkArtTest, OnlyALinkWithoutChoiceAsksTheNetwork)
{
    const QString custom = writeImage(QStringLiteral("custom.png"), Qt::red);
    const QString site = QStringLiteral("https://example.org/a");
    EXPECT_EQ(art(link(site, {{itemSettingKeys::linkIcon, QStringLiteral("symbol:book")}})).tag,
        IconArt::Case::link);
    EXPECT_EQ(art(link(site, {{itemSettingKeys::icon, custom}})).tag, IconArt::Case::image);
    EXPECT_TRUE(http.requests.isEmpty());

    // Nothing is on disk for example.org, so the globe stands in while the request goes out.
    EXPECT_EQ(art(link(site)), IconArt::link(QStringLiteral("globe")));
    ASSERT_EQ(http.requests.size(), 1);
    EXPECT_EQ(http.requests.first().url, QUrl(site));
    EXPECT_EQ(http.requests.first().headers.value(0).second, QByteArray("Mozilla/5.0"));
    // Another page of the same host is not fetched again.
    art(link(QStringLiteral("http://EXAMPLE.org:8080/b")));
    // Scheme, port, path and letter case all differ from the first address, yet both count as the
    // host example.org.
    EXPECT_EQ(http.requests.size(), 1);
}

} // namespace
} // namespace pelvane
