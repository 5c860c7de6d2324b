/*
 * Follows a link's favicon through the real HTTP client, from a loopback server to the pixels of a
 * tile. A tile starts with the globe, the shared FaviconStore fetches the page and then the icon
 * it names, and imageAdded tells that the art has changed. A second tile with a chosen symbol must
 * stay as it is.
 */
#include "dock/bar/EntryView.h"
#include "dock/bar/IconTile.h"
#include "dock/links/FaviconStore.h"
#include "model/DockModelFixture.h"
#include "platform/linux/QtHttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/Patience.h"
#include "support/Snapshot.h"

#include <QBuffer>
#include <QSignalSpy>

namespace pelvane::testing {
namespace {

class LinkTileTest : public DockModelTest {
protected:
    // Tiles find the store through this shared pointer. It is cleared in the destructor because
    // store is a member and dies with the fixture.
    LinkTileTest() { FaviconStore::setShared(&store); }
    ~LinkTileTest() override { FaviconStore::setShared(nullptr); }

    static QByteArray orangeIcon()
    {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(QColor(255, 128, 0));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    QtHttpClient http {scheduler};
    FaviconStore store {&http};
    LoopbackHttpServer server;
    QWidget bar;
};

TEST_F(LinkTileTest, ATileShowsItsSitesIconWhenItArrives)
{
    server.route("/", LoopbackHttpServer::reply(200, "text/html", R"(<link rel="icon" href="/site.png">)"));
    server.route("/site.png", LoopbackHttpServer::reply(200, "image/png", orangeIcon()));
    const DockItem link = makeItem(DockItem::Kind::link(server.url("/")));
    const DockItem symbol
        = makeItem(link.kind, {{QStringLiteral("linkIcon"), QStringLiteral("symbol:star")}});
    const auto model = makeModel({link, symbol});
    // Set up before the views, whose creation starts the fetch, so the signal cannot be missed.
    QSignalSpy added(&store, &FaviconStore::imageAdded);
    EntryView view(DockEntry {link}, *model, &bar);
    view.setSlot(QRectF(0, 0, 64, 64));
    EntryView chosen(DockEntry {symbol}, *model, &bar);
    // No event loop has run yet, so no reply can have arrived.
    EXPECT_EQ(view.tile()->fields().art, IconArt::link(QStringLiteral("globe")));

    ASSERT_TRUE(added.wait(patienceMs));
    EXPECT_EQ(view.tile()->fields().art.tag, IconArt::Case::favicon);
    EXPECT_EQ(chosen.tile()->fields().art, IconArt::link(QStringLiteral("star")));
    // One request for the page and one for /site.png; the tile with the symbol adds none.
    EXPECT_EQ(server.totalRequests(), 2);

    view.resize(view.sizeHint().expandedTo(QSize(80, 80)));
    const QImage image = renderWidget(view);
    saveSnapshot(image);
    int orange = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            orange += image.pixelColor(x, y) == QColor(255, 128, 0) ? 1 : 0;
    }
    // Counts exact matches, so blended edge pixels do not add to it.
    EXPECT_GT(orange, 100);
}

} // namespace
} // namespace pelvane::testing
