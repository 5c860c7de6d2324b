#pragma once

#include "platform/HttpClient.h"

#include <QNetworkAccessManager>

namespace pelvane {

class Scheduler;

// The HTTP client on QNetworkAccessManager. Time-outs run on the given scheduler.
class QtHttpClient final : public HttpClient {
public:
    explicit QtHttpClient(Scheduler& scheduler);
    ~QtHttpClient() override;

    void get(const HttpRequest& request, const QObject* context, Completion done) override;

private:
    Scheduler& m_scheduler;
    QNetworkAccessManager m_network;
};

} // namespace pelvane
