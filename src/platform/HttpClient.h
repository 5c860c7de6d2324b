#pragma once

#include "core/Error.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

#include <chrono>
#include <expected>
#include <functional>
#include <optional>

class QObject;

namespace pelvane {

// One GET request. The whole request, redirects and body included, must finish within `timeout`;
// reading stops after `maximumBytes` of body.
struct HttpRequest {
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    std::chrono::milliseconds timeout {10'000};
    qint64 maximumBytes = 1024 * 1024;
};

// What a server answered: its status (none when the answer is not HTTP) and the body, cut to the
// request's limit when `truncated`.
struct HttpResponse {
    std::optional<int> status;
    QByteArray body;
    bool truncated = false;
};

// Fetches over HTTP and HTTPS only: any other scheme is refused without touching the network or the
// disk, redirects are followed at most `maximumRedirects` times and never to a less safe scheme,
// no cookies are kept or sent and nothing is cached. Main thread only.
class HttpClient {
public:
    using Result = std::expected<HttpResponse, Error>;
    using Completion = std::function<void(Result)>;

    static constexpr int maximumRedirects = 5;

    virtual ~HttpClient() = default;

    // Sends the request; `done` runs later, once, on the main thread, with the response (whatever
    // its status) or the transport failure. It never runs once `context` is destroyed.
    virtual void get(const HttpRequest& request, const QObject* context, Completion done) = 0;

    // Whether a URL is one this client fetches at all.
    static bool isFetchable(const QUrl& url)
    {
        return url.isValid() && !url.host().isEmpty()
            && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    }
};

} // namespace pelvane
