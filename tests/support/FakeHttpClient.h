#pragma once

#include "platform/HttpClient.h"

#include <QList>

namespace pelvane {

// An HTTP client for tests: it records every request and answers none.
class FakeHttpClient final : public HttpClient {
public:
    void get(const HttpRequest& request, const QObject*, Completion) override { requests.append(request); }

    QList<HttpRequest> requests;
};

} // namespace pelvane
