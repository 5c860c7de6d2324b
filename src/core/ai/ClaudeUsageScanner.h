#pragma once

#include "core/ai/ClaudeUsageRecord.h"
#include "core/ai/ClaudeUsageSummary.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QTimeZone>

#include <atomic>
#include <string>
#include <unordered_map>
#include <vector>

namespace pelvane {

// Keeps the usage records of every Claude Code transcript written in the last 8 days, one per
// record id, and sums them up on request. Transcripts are read incrementally: an unchanged file is
// not opened, a grown one is read from where the last scan stopped, in bounded chunks. All state is
// in memory. Not thread-safe: one caller at a time, off the main thread.
class ClaudeUsageScanner {
public:
    static constexpr qint64 lookBack = 691200; // seconds: 8 days
    static constexpr qint64 chunkSize = 4194304; // bytes read at a time
    static constexpr qint64 maxPendingLine = 67108864; // bytes of an unfinished line kept, 64 MiB

    // What is known of one transcript.
    struct FileState {
        // Bytes consumed as complete lines (or skipped, see `skippingLine`); the next read starts here.
        quint64 offset = 0;
        // The modification time when last read, in nanoseconds since the epoch.
        qint64 modified = std::numeric_limits<qint64>::min();
        // A line grew past `maxPendingLine`: its bytes were dropped and the read goes on after its
        // line feed.
        bool skippingLine = false;
    };

    // What the last scan did, for tests and the benchmark.
    struct ScanStats {
        qint64 listed = 0;
        qint64 opened = 0;
        qint64 bytesRead = 0;
    };

    // "$HOME/.claude/projects".
    static QString defaultRoot();

    explicit ClaudeUsageScanner(QString root = defaultRoot());

    const QString& root() const { return m_root; }

    // A flag another thread may raise to end a running scan early, between directory entries and
    // between chunks; what was read so far is kept. Must outlive the scanner.
    void setStopFlag(const std::atomic<bool>* flag) { m_stop = flag; }
    const ScanStats& lastScanStats() const { return m_stats; }

    // Reads what changed below the root and sums every kept record up in the system's time zone,
    // or in `zone`.
    ClaudeUsageSummary scan(const QDateTime& now);
    ClaudeUsageSummary scan(const QDateTime& now, const QTimeZone& zone);

private:
    void walk(int directory, std::string& path, qint64 cutoffNanoseconds, qint64 cutoffMSecs, size_t depth);
    void visit(int directory, const char* name, std::string& path, qint64 cutoffNanoseconds,
        qint64 cutoffMSecs, size_t depth);
    void read(int directory, const char* name, FileState& state, quint64 start, qint64 cutoffMSecs);

    QString m_root;
    std::unordered_map<std::string, FileState> m_files;
    QHash<QString, ClaudeUsageRecord> m_records;
    QSet<QString> m_models;
    std::vector<char> m_buffer;
    std::vector<std::vector<char>> m_listings;
    ScanStats m_stats;
    const std::atomic<bool>* m_stop = nullptr;

    bool stopping() const { return m_stop && m_stop->load(std::memory_order_relaxed); }
};

} // namespace pelvane
