#pragma once

#include "platform/HttpClient.h"

#include <QNetworkAccessManager>

#include <memory>
#include <vector>

namespace pelvane {

class Scheduler;

// The HTTP client on QNetworkAccessManager. Time-outs run on the given scheduler.
class QtHttpClient final : public HttpClient {
public:
    explicit QtHttpClient(Scheduler& scheduler);
    ~QtHttpClient() override;

    void get(const HttpRequest& request, const QObject* context, Completion done) override;

private:
    struct Exchange;

    Scheduler& m_scheduler;
    QNetworkAccessManager m_network;
    // Every exchange not yet over (and a few that are, until the next request sweeps them out).
    std::vector<std::weak_ptr<Exchange>> m_exchanges;
};

} // namespace pelvane
