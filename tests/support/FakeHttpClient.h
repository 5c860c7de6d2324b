#pragma once

#include "platform/HttpClient.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace pelvane {

// An HTTP client for tests: it records every request and holds it until the test answers it, fails
// it, or lets `script` answer it. A held request whose context has gone is answered to nobody.
// Held requests are reached by their place among those still held (`answer`), or by their place in
// `requests`, the order they were sent in (`answerRequest`, `failRequest`).
class FakeHttpClient final : public HttpClient {
public:
    // What a script gives for a request; none leaves it held.
    using Script = std::function<std::optional<Result>(const HttpRequest&)>;

    void get(const HttpRequest& request, const QObject* context, Completion done) override
    {
        requests.append(request);
        m_held.append({request, context, std::move(done), m_sent++});
    }

    // Requests sent and not yet answered, oldest first.
    QList<HttpRequest> held() const
    {
        QList<HttpRequest> result;
        for (const Held& entry : m_held)
            result.append(entry.request);
        return result;
    }
    qsizetype heldCount() const { return m_held.size(); }

    static Result response(int status, QByteArray body, bool truncated = false)
    {
        return HttpResponse {status, std::move(body), truncated};
    }
    static Result failure(QString description = QStringLiteral("no connection"))
    {
        return std::unexpected(Error {std::move(description)});
    }

    // Answers the held request at `index` (oldest first).
    void answer(qsizetype index, Result result)
    {
        Held entry = m_held.takeAt(index);
        if (entry.context && entry.done)
            entry.done(std::move(result));
    }
    // Answers the oldest held request whose URL contains `part`; false when there is none.
    bool answer(const QString& part, Result result)
    {
        for (qsizetype i = 0; i < m_held.size(); ++i) {
            if (m_held[i].request.url.toEncoded().contains(part.toUtf8())) {
                answer(i, std::move(result));
                return true;
            }
        }
        return false;
    }
    // Answers the request at `index` of `requests`, once: a request answered before, or never sent,
    // is left alone.
    void answerRequest(qsizetype index, Result result)
    {
        for (qsizetype i = 0; i < m_held.size(); ++i) {
            if (m_held[i].sent == index) {
                answer(i, std::move(result));
                return;
            }
        }
    }
    // The server's status and body as the answer to the request at `index` of `requests`.
    void answerRequest(qsizetype index, int status, QByteArray body, bool truncated = false)
    {
        answerRequest(index, response(status, std::move(body), truncated));
    }
    // A transport failure for the request at `index` of `requests`.
    void failRequest(qsizetype index, const QString& description)
    {
        answerRequest(index, failure(description));
    }
    // Lets `script` answer what it can of the held requests, those its answers cause included;
    // returns how many it answered.
    int answerScripted()
    {
        int answered = 0;
        for (bool progress = true; progress && script;) {
            progress = false;
            for (qsizetype i = 0; i < m_held.size(); ++i) {
                if (auto result = script(m_held[i].request)) {
                    answer(i, std::move(*result));
                    ++answered;
                    progress = true;
                    break;
                }
            }
        }
        return answered;
    }

    QList<HttpRequest> requests;
    Script script;

private:
    struct Held {
        HttpRequest request;
        QPointer<const QObject> context;
        Completion done;
        qsizetype sent = 0;
    };
    QList<Held> m_held;
    qsizetype m_sent = 0;
};

} // namespace pelvane
