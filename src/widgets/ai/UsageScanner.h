#pragma once

#include "core/ai/ClaudeUsageSummary.h"

#include <QDateTime>

#include <functional>

namespace pelvane {

// Runs transcript scans away from the main thread for the usage service, one at a time.
class UsageScanner {
public:
    virtual ~UsageScanner() = default;

    // Scans as of `now` and hands the summary to `done` on the main thread later; never at once,
    // and never after the scanner is destroyed.
    virtual void scan(const QDateTime& now, std::function<void(ClaudeUsageSummary)> done) = 0;
};

} // namespace pelvane
