/*
 * Runs the favicon store against an HTTP server on the loopback interface and inspects both the
 * requests received and the icon file written. A lookup reads the page, tries the icons it links
 * to, falls back to /favicon.ico, and stores the first usable image. Routes are set before the
 * store is asked; the first request returns nothing, and a signal tells when an icon has arrived.
 * Time-outs run on a manual clock. The final tests call the image conversion directly, with bytes
 * built by the helpers at the top.
 */
#include "dock/links/FaviconStore.h"

#include "core/favicons/Favicon.h"
#include "platform/linux/QtHttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualScheduler.h"
#include "support/Patience.h"
#include "support/QtPrinters.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

using namespace std::chrono_literals;

// Encodes a plain image in one colour, so that a pixel of the stored icon tells which source was
// used.
QByteArray png(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An icon file of square 32-bit bitmaps, one per size, each filled with its colour.
QByteArray icoFile(const QList<QPair<int, QColor>>& sizes)
{
    // Byte order is fixed to little-endian whatever the host, by converting the parameter in place
    // and appending its raw bytes.
    const auto le16 = [](QByteArray& out, quint16 v) {
        out.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 2);
    };
    const auto le32 = [](QByteArray& out, quint32 v) {
        out.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 4);
    };
    QList<QByteArray> images;
    for (const auto& [size, color] : sizes) {
        QByteArray dib;
        // The bitmap header states twice the real height, because the colour rows and the mask
        // rows are counted together.
        for (const quint32 v : {40u, quint32(size), quint32(size * 2)})
            le32(dib, v);
        le16(dib, 1);
        le16(dib, 32);
        // Six zero fields complete the 40-byte header: 12 bytes, then 4, then these 24.
        for (int i = 0; i < 6; ++i)
            le32(dib, 0);
        // Pixels are stored blue first, with full alpha. Rows need no particular order, as the
        // colour is the same throughout.
        for (int pixel = 0; pixel < size * size; ++pixel)
            dib.append(char(color.blue()))
                .append(char(color.green()))
                .append(char(color.red()))
                .append(char(255));
        // The mask has one bit per pixel, with rows padded to 4 bytes: 64 bytes for size 16, and 8
        // times 48, or 384, for size 48.
        dib.append(QByteArray(((size + 31) / 32) * 4 * size, '\0'));
        images.append(dib);
    }
    QByteArray out;
    le16(out, 0);
    le16(out, 1);
    le16(out, quint16(sizes.size()));
    // Image data starts after the 6-byte header and one 16-byte entry per image. For three images
    // the first offset is 54; a 16-pixel image takes 40 + 1024 + 64 = 1128 bytes, so the second
    // starts at 1182.
    quint32 offset = 6 + 16 * quint32(sizes.size());
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        // Width and height get one byte each, so sizes must stay below 256.
        out.append(char(sizes[i].first)).append(char(sizes[i].first)).append('\0').append('\0');
        le16(out, 1);
        le16(out, 32);
        le32(out, quint32(images[i].size()));
        le32(out, offset);
        offset += quint32(images[i].size());
    }
    for (const QByteArray& image : images)
        out += image;
    return out;
}

// Mixes link forms: a mask icon, a scalable one, an address without a scheme and with an escaped
// ampersand, a title with > inside its quotes, and a relative address. HOST is replaced by the
// server's address in the fixture.
const char* const sitePage = R"(<!doctype html><html><head>
<link rel="mask-icon" href="/mask.png" color="#000">
<link rel="icon" type="image/svg+xml" sizes="any" href="/logo.svg">
<link rel="apple-touch-icon" sizes="180x180"
      href="//HOST/touch.png?a=1&amp;b=2">
<link title="x>y" rel="icon" href="/never.png">
<link rel="shortcut icon" href="small.png">
</head><body>hello</body></html>)";

// Member order matters: the scheduler needs the clock, the client the scheduler, and the store the
// client. The constructor body runs after all members exist, so it can use the server's port
// although server and page are declared last.
class FaviconStoreTest : public ::testing::Test {
protected:
    FaviconStoreTest() { page.replace("HOST", QByteArray("127.0.0.1:") + QByteArray::number(server.port())); }

    // The fixture does not create this folder, so storing an icon includes making it.
    QString folder() const { return dir.filePath(QStringLiteral("icons")); }
    QString cacheFile() const { return QDir(folder()).filePath(*Favicon::cacheFileName(server.url("/"))); }

    // Asks for the icon of a page and waits until it arrives or every request it made is answered.
    std::optional<QIcon> fetched(const QString& url)
    {
        // The spy exists before the request, so a signal cannot slip by unseen. Whether the wait
        // succeeded is ignored; the second request for the image gives the answer.
        QSignalSpy added(&store, &FaviconStore::imageAdded);
        if (auto icon = store.image(url, folder()))
            return icon;
        added.wait(patienceMs);
        return store.image(url, folder());
    }

    QTemporaryDir dir;
    ManualClock clock;
    ManualScheduler scheduler {clock};
    QtHttpClient http {scheduler};
    FaviconStore store {&http};
    LoopbackHttpServer server;
    QByteArray page = sitePage;
};

TEST_F(FaviconStoreTest, TriesTheCandidatesInOrderAndStoresA128PixelPng)
{
    server.route("/", LoopbackHttpServer::reply(404, "text/html", page)); // a 404 page is read all the same
    server.route("/touch.png?a=1&b=2",
        LoopbackHttpServer::reply(404, "text/html", "<p>no</p>")); // an error status is skipped
    server.route("/logo.svg",
        LoopbackHttpServer::reply(200, "text/html", "<html>not an image</html>")); // HTML is no image
    server.route("/small.png", LoopbackHttpServer::reply(200, "image/png", png(16, 16, Qt::red)));

    // The touch icon fails with 404, then the 16-pixel one succeeds and ends the search.
    const auto icon = fetched(server.url("/"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(server.requests("/touch.png?a=1&b=2"), 1);
    EXPECT_EQ(server.requests("/small.png"), 1);
    EXPECT_EQ(server.requests("/logo.svg"), 0); // the SVG comes after the 16-point icon
    EXPECT_EQ(server.requests("/mask.png") + server.requests("/never.png"), 0);

    // Reads the file on disk rather than the returned icon: the 16-pixel source must have been
    // scaled up and written as PNG.
    QImageReader reader(cacheFile());
    EXPECT_EQ(QByteArray(reader.format()), QByteArray("png"));
    const QImage stored = reader.read();
    EXPECT_EQ(stored.size(), QSize(128, 128));
    EXPECT_TRUE(stored.hasAlphaChannel());
    EXPECT_EQ(stored.pixelColor(64, 64), QColor(Qt::red));
}

TEST_F(FaviconStoreTest, OneLookupPerHostPerRun)
{
    // A page without icon links leads straight to /favicon.ico.
    server.route("/", LoopbackHttpServer::reply(200, "text/html", "<p>no links</p>"));
    server.route("/favicon.ico", LoopbackHttpServer::reply(200, "image/png", png(32, 32, Qt::blue)));
    ASSERT_TRUE(fetched(server.url("/")));
    const int requests = server.totalRequests();
    EXPECT_TRUE(store.image(server.url("/other/page"), folder()));
    // Gives a request started by mistake the chance to go out before the count is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(server.totalRequests(), requests);

    // A new run shows the file on disk at once, without asking the network.
    FaviconStore later(&http);
    // The second store has nothing in memory, so an immediate icon can only come from the file the
    // first one wrote.
    EXPECT_TRUE(later.image(server.url("/"), folder()));
    EXPECT_EQ(server.totalRequests(), requests);
}

TEST_F(FaviconStoreTest, AFailedLookupIsNotRepeatedInTheSameRun)
{
    EXPECT_FALSE(store.image(server.url("/"), folder()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests("/favicon.ico") == 1; }, patienceMs));
    const int requests = server.totalRequests();
    // From here on a second lookup would find an icon, so an unchanged request count shows that
    // none was made.
    server.route("/favicon.ico", LoopbackHttpServer::reply(200, "image/png", png(32, 32, Qt::blue)));
    EXPECT_FALSE(store.image(server.url("/"), folder()));
    QCoreApplication::processEvents();
    EXPECT_EQ(server.totalRequests(), requests);
    EXPECT_FALSE(QFile::exists(cacheFile()));
}

TEST_F(FaviconStoreTest, TheLargestImageOfAnIconFileIsUsed)
{
    server.route("/", LoopbackHttpServer::reply(200, "text/html", ""));
    server.route("/favicon.ico",
        LoopbackHttpServer::reply(
            200, "image/x-icon", icoFile({{16, Qt::red}, {48, Qt::green}, {32, Qt::blue}})));
    const auto icon = fetched(server.url("/"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(QImage(cacheFile()).pixelColor(64, 64), QColor(Qt::green));
}

TEST_F(FaviconStoreTest, APageIsReadUpToItsLimitOnly)
{
    // The limit cuts a two-byte character in half; a link tag after it is never seen.
    QByteArray body(FaviconStore::pageBytes - 1, ' ');
    // The first byte of the character is the last one within the limit and the second falls just
    // outside, together with the link.
    body += "\xC3\xA9<link rel=\"icon\" href=\"/late.png\">";
    body += QByteArray(1024 * 1024, ' ');
    server.route("/", LoopbackHttpServer::reply(200, "text/html", body));
    server.route("/late.png", LoopbackHttpServer::reply(200, "image/png", png(16, 16, Qt::red)));
    server.route("/favicon.ico", LoopbackHttpServer::reply(200, "image/png", png(16, 16, Qt::blue)));
    ASSERT_TRUE(fetched(server.url("/")));
    EXPECT_EQ(server.requests("/late.png"), 0);
    // Checks the test data itself: decoding the part within the limit gives exactly one
    // replacement character, so the cut does split the character.
    EXPECT_EQ(QString::fromUtf8(body.left(FaviconStore::pageBytes)).count(QChar::ReplacementCharacter), 1);
}

TEST_F(FaviconStoreTest, AnEndlessIconIsAbortedAtItsCap)
{
    server.route(
        "/", LoopbackHttpServer::reply(200, "text/html", R"(<link rel="icon" href="/endless.png">)"));
    // This reply does not end by itself, so the lookup moves on to the fallback only if the store
    // stops reading.
    server.route("/endless.png", LoopbackHttpServer::endless("image/png"));
    server.route("/favicon.ico", LoopbackHttpServer::reply(200, "image/png", png(16, 16, Qt::blue)));
    const auto icon = fetched(server.url("/"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(QImage(cacheFile()).pixelColor(64, 64), QColor(Qt::blue));
}

TEST_F(FaviconStoreTest, AHungServerGivesUpAtTheTimeOut)
{
    server.route("/", LoopbackHttpServer::hanging());
    server.route("/favicon.ico", LoopbackHttpServer::reply(200, "image/png", png(16, 16, Qt::blue)));
    // Written out instead of using the fixture's helper, because the clock has to be advanced
    // between asking and waiting.
    QSignalSpy added(&store, &FaviconStore::imageAdded);
    EXPECT_FALSE(store.image(server.url("/"), folder()));
    // The request must have reached the server before the clock moves, so that its time-out is
    // already running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests("/") == 1; }, patienceMs));
    // Moves the manual clock past the limit at once; the page is given up and the fallback icon is
    // fetched.
    scheduler.advance(FaviconStore::timeout);
    ASSERT_TRUE(added.wait(patienceMs));
    EXPECT_TRUE(store.image(server.url("/"), folder()));
}

TEST_F(FaviconStoreTest, OnlyWebPagesAreFetched)
{
    // The file and ftp addresses name a host too, so a host is not enough: the scheme decides.
    for (const QString& page : {QStringLiteral("file://localhost/etc/hostname"),
             QStringLiteral("mailto:a@b.c"), QStringLiteral("ftp://127.0.0.1/")}) {
        SCOPED_TRACE(page.toStdString());
        EXPECT_FALSE(store.image(page, folder()));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(server.totalRequests(), 0);
}

TEST(FaviconSquareIcon, AnyImageBecomesA128PixelRgbaSquare)
{
    // The source is twice as wide as high, yet the result is square.
    const auto wide = FaviconStore::squareIcon(png(256, 128, Qt::red));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->size(), QSize(128, 128));
    EXPECT_EQ(wide->format(), QImage::Format_RGBA8888);
    // Bytes that are no image, and no bytes at all, give no icon rather than a blank one.
    EXPECT_FALSE(FaviconStore::squareIcon("<html></html>"));
    EXPECT_FALSE(FaviconStore::squareIcon({}));
}

TEST(FaviconSquareIcon, OnlyTheFirstImagesOfAFileAreLookedAt)
{
    // A header may claim tens of thousands of images in a few bytes: going through all of them held
    // up the Dock for seconds. A larger image past the first ones is not taken.
    QList<QPair<int, QColor>> sizes(FaviconStore::maximumImages, {8, Qt::blue});
    // One image past the limit, and the largest in the file: were it considered, the icon would be
    // red.
    sizes.append({64, Qt::red});
    const auto icon = FaviconStore::squareIcon(icoFile(sizes));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->pixelColor(64, 64), QColor(Qt::blue));

    // The header of an icon file that claims 50100 images and holds none.
    EXPECT_FALSE(
        FaviconStore::squareIcon(QByteArray::fromHex("00000100b4c3de7e2d0001002000ff3c002d1dff2dff")));
}

} // namespace
} // namespace pelvane
