#pragma once

#include "platform/HttpClient.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace pelvane {

// An HTTP client for tests that keeps every request at its index: it answers none until a test
// answers one by the order it was sent in.
class RecordedHttpClient final : public HttpClient {
public:
    void get(const HttpRequest& request, const QObject* context, Completion done) override
    {
        requests.append(request);
        m_pending.append({QPointer<const QObject>(context), std::move(done)});
    }

    // Answers the request recorded at `index` (once; later answers to it do nothing), as the real
    // client does: never once its context is gone.
    void answer(qsizetype index, Result result)
    {
        if (index < 0 || index >= m_pending.size())
            return;
        Pending& pending = m_pending[index];
        Completion done = std::move(pending.done);
        pending.done = nullptr;
        if (done && pending.context)
            done(std::move(result));
    }
    // A status and body as the server's answer.
    void answer(qsizetype index, int status, QByteArray body, bool truncated = false)
    {
        answer(index, Result(HttpResponse {status, std::move(body), truncated}));
    }
    // A transport failure.
    void fail(qsizetype index, const QString& description)
    {
        answer(index, Result(std::unexpected(Error {description})));
    }
    // Requests not answered yet.
    int unanswered() const
    {
        int count = 0;
        for (const Pending& pending : m_pending)
            count += pending.done ? 1 : 0;
        return count;
    }

    QList<HttpRequest> requests;

private:
    struct Pending {
        QPointer<const QObject> context;
        Completion done;
    };
    QList<Pending> m_pending;
};

} // namespace pelvane
