#include "dock/links/FaviconStore.h"

#include "core/favicons/Favicon.h"
#include "core/files/AtomicFile.h"
#include "dock/icons/ImageFile.h"
#include "platform/HttpClient.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPixmap>

namespace pelvane {

namespace {

FaviconStore*& installed()
{
    static FaviconStore* store = nullptr;
    return store;
}

// The bytes of a downloaded icon file, read by an image reader. A broken or forged file points the
// reader at places past its end: such a seek fails here quietly, where a QBuffer warns about each one,
// and the reader takes the image there as unreadable all the same.
class IconBytes final : public QBuffer {
public:
    explicit IconBytes(const QByteArray& bytes)
    {
        setData(bytes);
        open(QIODevice::ReadOnly);
    }

    bool seek(qint64 pos) override { return pos >= 0 && pos <= size() && QBuffer::seek(pos); }
};

} // namespace

struct FaviconStore::Fetch {
    QString name;
    QString destination;
    QList<QUrl> candidates;
    qsizetype next = 0;
};

FaviconStore::FaviconStore(HttpClient* http, QObject* parent)
    : QObject(parent)
    , m_http(http)
{ }

FaviconStore::~FaviconStore() = default;

FaviconStore& FaviconStore::shared()
{
    if (FaviconStore* store = installed())
        return *store;
    // Never destroyed, like the icons it would hold.
    static FaviconStore* offline = new FaviconStore(nullptr);
    return *offline;
}

void FaviconStore::setShared(FaviconStore* store)
{
    installed() = store;
}

std::optional<QIcon> FaviconStore::image(const QString& page, const QString& folder)
{
    const auto name = Favicon::cacheFileName(page);
    if (!name)
        return std::nullopt;
    if (const auto found = m_images.constFind(*name); found != m_images.cend())
        return *found;
    // A "file://host/…" link has a host too; only web pages are fetched as pages.
    if (!HttpClient::isFetchable(QUrl(page)) || m_attempted.contains(*name))
        return std::nullopt;
    m_attempted.insert(*name);
    const QString file = QDir(folder).filePath(*name);
    if (const auto image = ImageFile::load(file)) {
        const QIcon icon(QPixmap::fromImage(*image));
        m_images.insert(*name, icon);
        return icon;
    }
    fetch(page, *name, file);
    return std::nullopt;
}

void FaviconStore::fetch(const QString& page, const QString& name, const QString& destination)
{
    if (!m_http)
        return;
    HttpRequest request {QUrl(page), {{"User-Agent", userAgent}}, timeout, pageBytes};
    m_http->get(request, this, [this, page, name, destination](HttpClient::Result result) {
        // Any answer, whatever its status, is read; a failure leaves the site's "/favicon.ico".
        const QString html = result ? QString::fromUtf8(result->body) : QString();
        auto state = std::make_shared<Fetch>(Fetch {name, destination, Favicon::candidates(html, page)});
        tryNext(state);
    });
}

void FaviconStore::tryNext(const std::shared_ptr<Fetch>& state)
{
    if (state->next >= state->candidates.size())
        return;
    HttpRequest request {state->candidates.at(state->next++), {}, timeout, iconBytes};
    m_http->get(request, this, [this, state](HttpClient::Result result) {
        const bool usable = result && !result->truncated && result->status.value_or(0) <= 399;
        if (!usable || !store(*state, result->body))
            tryNext(state);
    });
}

bool FaviconStore::store(const Fetch& fetch, const QByteArray& body)
{
    const auto square = squareIcon(body);
    if (!square)
        return false;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "png").write(*square))
        return false;
    // The disk copy is a convenience: failing to write it still shows the icon in this run.
    QDir().mkpath(QFileInfo(fetch.destination).absolutePath());
    m_writeFailures.note(AtomicFile::write(fetch.destination, png));
    QImage published = QImage::fromData(png, "PNG");
    if (published.isNull())
        published = *square;
    m_images.insert(fetch.name, QIcon(QPixmap::fromImage(published)));
    emit imageAdded(fetch.name);
    return true;
}

std::optional<QImage> FaviconStore::squareIcon(const QByteArray& body)
{
    IconBytes bytes(body);
    QImageReader reader(&bytes);
    QImage largest;
    // An icon file holds several sizes; the largest is the one worth scaling. Its header may claim
    // up to 65535 of them in a few bytes: only the first ones are looked at, so that such a file
    // cannot hold up the Dock.
    const int count = std::clamp(reader.imageCount(), 1, maximumImages);
    for (int index = 0; index < count; ++index) {
        if (index > 0 && !reader.jumpToImage(index))
            break;
        const QImage image = reader.read();
        if (image.isNull())
            continue;
        if (largest.isNull()
            || qint64(image.width()) * image.height() > qint64(largest.width()) * largest.height())
            largest = image;
    }
    if (largest.isNull())
        return std::nullopt;
    return largest.convertToFormat(QImage::Format_RGBA8888)
        .scaled(pixelSize, pixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace pelvane
