#pragma once

#include "widgets/ai/UsageScanner.h"

#include <functional>
#include <vector>

namespace pelvane {

// Scans that the test completes by hand: each one waits in `pending` until its completion is called.
class PendingUsageScanner final : public UsageScanner {
public:
    std::vector<std::function<void(ClaudeUsageSummary)>>* pending;

    explicit PendingUsageScanner(std::vector<std::function<void(ClaudeUsageSummary)>>* pending)
        : pending(pending)
    { }
    void scan(const QDateTime&, std::function<void(ClaudeUsageSummary)> done) override
    {
        pending->push_back(std::move(done));
    }
};

} // namespace pelvane
