#pragma once

#include "platform/SaveFailureLog.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

namespace pelvane {

class HttpClient;

// The web sites' icons that link tiles show, one per host: kept in memory for the run and on disk
// as 128 x 128 PNG files, and looked for (a disk load, else one fetch) at most once per host per
// run. The application installs one shared store; without it the store never fetches. Main thread.
class FaviconStore final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds timeout {10'000};
    static constexpr qint64 pageBytes = 256'000;
    static constexpr qint64 iconBytes = 2 * 1024 * 1024;
    static constexpr int pixelSize = 128;
    // The images of one icon file that are looked at, first to last.
    static constexpr int maximumImages = 32;
    static constexpr const char* userAgent = "Mozilla/5.0";

    // Without a client nothing is fetched; icons already on disk still show.
    explicit FaviconStore(HttpClient* http, QObject* parent = nullptr);
    ~FaviconStore() override;

    // The installed store, else one that never fetches.
    static FaviconStore& shared();
    static void setShared(FaviconStore* store);

    // The icon of the link's host, at once; none while it is not known. The first lookup of a host
    // reads its file in `folder`, and when there is none starts a fetch from the link's page (http
    // and https links only) whose icon is announced by imageAdded().
    std::optional<QIcon> image(const QString& page, const QString& folder);

    const QHash<QString, QIcon>& images() const { return m_images; }

    // The icon a fetched body holds, as stored: the largest of the file's first `maximumImages`
    // images scaled to the square, 8-bit RGBA; none when it does not decode.
    static std::optional<QImage> squareIcon(const QByteArray& body);

signals:
    // A new icon, under its cache file name.
    void imageAdded(const QString& name);

private:
    struct Fetch;

    void fetch(const QString& page, const QString& name, const QString& destination);
    void tryNext(const std::shared_ptr<Fetch>& fetch);
    bool store(const Fetch& fetch, const QByteArray& body);

    HttpClient* m_http;
    QHash<QString, QIcon> m_images;
    QSet<QString> m_attempted;
    SaveFailureLog m_writeFailures {QStringLiteral("a link's icon")};
};

} // namespace pelvane
