#pragma once

#include "core/ai/ClaudeUsageScanner.h"
#include "widgets/ai/UsageScanner.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>

namespace pelvane {

// The transcript scanner on a worker thread of its own, started with the first scan. Destroying it
// ends a running scan at its next chunk, stops and joins the thread, and drops results not yet
// delivered.
class ThreadedUsageScanner final : public UsageScanner {
public:
    explicit ThreadedUsageScanner(QStringList roots = ClaudeUsageScanner::defaultRoots());
    ~ThreadedUsageScanner() override;

    void scan(const QDateTime& now, std::function<void(ClaudeUsageSummary)> done) override;

private:
    std::atomic<bool> m_stop {false};
    ClaudeUsageScanner m_scanner;
    QThread m_thread;
    std::unique_ptr<QObject> m_worker; // lives in m_thread
    QObject m_receiver; // where results arrive, in the main thread
};

} // namespace pelvane
