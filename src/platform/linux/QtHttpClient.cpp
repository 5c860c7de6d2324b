#include "platform/linux/QtHttpClient.h"

#include "platform/Scheduler.h"

#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <memory>

namespace pelvane {

namespace {

// Keeps no cookie and offers none.
class NoCookies final : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

// How much of a body the network thread reads ahead of what has been taken.
constexpr qint64 readAhead = 256 * 1024;

// Errors that still come with a real answer of the server (a 404 page, a 500 page).
bool isServerAnswer(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::NoError
        || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

} // namespace

struct QtHttpClient::Exchange {
    QPointer<QNetworkReply> reply;
    QPointer<const QObject> context;
    HttpClient::Completion done;
    HttpResponse response;
    ScheduledTask timeout;
    bool finished = false;

    void finish(HttpClient::Result result)
    {
        if (finished)
            return;
        finished = true;
        timeout.cancel();
        if (reply) {
            QObject::disconnect(reply, nullptr, reply, nullptr);
            reply->abort();
            reply->deleteLater();
        }
        if (context && done)
            done(std::move(result));
    }

    // Ends the exchange unanswered, as its client goes. What the completion holds is let go last,
    // once the exchange is out of the reply's and the scheduler's hands.
    void abandon()
    {
        finished = true;
        timeout.cancel();
        if (reply) {
            QObject::disconnect(reply, nullptr, reply, nullptr);
            reply->abort();
        }
        const auto completion = std::exchange(done, nullptr);
    }
};

QtHttpClient::QtHttpClient(Scheduler& scheduler)
    : m_scheduler(scheduler)
{
    m_network.setCookieJar(new NoCookies(&m_network));
    m_network.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QtHttpClient::~QtHttpClient()
{
    // The pending exchanges leave the list before any of them goes: what one lets go of may ask this
    // client for something.
    const auto pending = std::exchange(m_exchanges, {});
    for (const auto& weak : pending) {
        if (const auto exchange = weak.lock())
            exchange->abandon();
    }
}

void QtHttpClient::get(const HttpRequest& request, const QObject* context, Completion done)
{
    auto exchange = std::make_shared<Exchange>();
    exchange->context = context;
    exchange->done = std::move(done);
    std::erase_if(m_exchanges, [](const std::weak_ptr<Exchange>& weak) { return weak.expired(); });
    m_exchanges.push_back(exchange);
    if (!isFetchable(request.url)) {
        // Answered later like any request, so callers see one order of events.
        const QString text = request.url.toString();
        QMetaObject::invokeMethod(
            &m_network,
            [exchange, text] {
                exchange->finish(std::unexpected(Error {"not an http or https URL: " + text}));
            },
            Qt::QueuedConnection);
        return;
    }

    QNetworkRequest qrequest(request.url);
    for (const auto& [name, value] : request.headers)
        qrequest.setRawHeader(name, value);
    qrequest.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    qrequest.setMaximumRedirectsAllowed(maximumRedirects);
    qrequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    qrequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    qrequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    qrequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    QNetworkReply* reply = m_network.get(qrequest);
    exchange->reply = reply;
    const qint64 limit = std::max<qint64>(0, request.maximumBytes);
    // Without a bound the network thread reads a body that never ends as fast as it comes and gets
    // to nothing else (not even the abort below); bounded, it reads only as this side takes.
    reply->setReadBufferSize(readAhead);
    std::weak_ptr<Exchange> weak = exchange;

    exchange->timeout = m_scheduler.after(request.timeout,
        [exchange] { exchange->finish(std::unexpected(Error {QStringLiteral("the request timed out")})); });
    // The exchange lives as long as its reply's connections hold it, or the time-out does.
    const auto status = [reply]() -> std::optional<int> {
        const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        return code.isValid() ? std::optional(code.toInt()) : std::nullopt;
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [weak, reply, limit, status] {
        const auto exchange = weak.lock();
        if (!exchange || exchange->finished)
            return;
        QByteArray& body = exchange->response.body;
        body += reply->read(limit - body.size());
        // Exactly at the limit only more data, or the end, tells whether the body was cut.
        if (body.size() < limit || reply->bytesAvailable() == 0)
            return;
        exchange->response.truncated = true;
        exchange->response.status = status();
        exchange->finish(exchange->response);
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [exchange, reply, limit, status] {
        if (exchange->finished)
            return;
        const auto error = reply->error();
        const auto code = status();
        if (!code || !isServerAnswer(error)) {
            exchange->finish(std::unexpected(Error {reply->errorString()}));
            return;
        }
        QByteArray& body = exchange->response.body;
        body += reply->read(limit - body.size());
        exchange->response.truncated = reply->bytesAvailable() > 0;
        exchange->response.status = code;
        exchange->finish(exchange->response);
    });
}

} // namespace pelvane
