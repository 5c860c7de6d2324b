/*
 * Posts each scan to a worker object living in the thread and posts the summary back to a receiver
 * living where the scanner was built. Both hops are queued, so scans run one after another and
 * `done` never runs inside scan().
 */
#include "widgets/ai/ThreadedUsageScanner.h"

#include <QMetaObject>

namespace pelvane {

ThreadedUsageScanner::ThreadedUsageScanner(QStringList roots)
    : m_scanner(std::move(roots))
    , m_worker(std::make_unique<QObject>())
{
    m_scanner.setStopFlag(&m_stop);
    m_thread.setObjectName(QStringLiteral("pelvane.transcripts"));
    m_worker->moveToThread(&m_thread);
}

ThreadedUsageScanner::~ThreadedUsageScanner()
{
    // Set before quit(), which takes effect only once the thread is back in its event loop; wait()
    // would otherwise last for the whole scan.
    m_stop = true;
    m_thread.quit();
    m_thread.wait();
}

void ThreadedUsageScanner::scan(const QDateTime& now, std::function<void(ClaudeUsageSummary)> done)
{
    if (!m_thread.isRunning())
        m_thread.start(QThread::LowPriority);
    QMetaObject::invokeMethod(
        m_worker.get(),
        [this, now, done = std::move(done)]() mutable {
            ClaudeUsageSummary summary = m_scanner.scan(now);
            if (m_stop)
                return;
            QMetaObject::invokeMethod(
                &m_receiver, [done = std::move(done), summary = std::move(summary)] { done(summary); },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

} // namespace pelvane
