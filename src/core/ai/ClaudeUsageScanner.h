#pragma once

#include "core/ai/ClaudeUsageRecord.h"
#include "core/ai/ClaudeUsageSummary.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <sys/stat.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pelvane {

// Keeps the usage records of every Claude Code transcript written in the last 8 days under its
// roots, one per record id across them all, and sums them up on request. Transcripts are read
// incrementally: an unchanged file is not opened, a grown one is read from where the last scan
// stopped, in bounded chunks; a folder is listed again only when its change time moved. All state
// is in memory. Not thread-safe: one caller at a time, off the main thread.
class ClaudeUsageScanner {
public:
    static constexpr qint64 lookBack = 691200; // seconds: 8 days
    static constexpr qint64 chunkSize = 4194304; // bytes read at a time
    static constexpr qint64 maxPendingLine = 67108864; // bytes of an unfinished line kept, 64 MiB
    // A folder's listing is kept and used again while the folder's change time stays what it was,
    // but only when that time lay this long before the listing was read: a change made within the
    // file system's timestamp granularity after the listing could keep the same time.
    static constexpr qint64 listingSettle = 2000000000; // nanoseconds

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
        qint64 foldersListed = 0; // folders whose listing was read, not taken from the last scan
    };

    // The folders Claude Code keeps transcripts in: "~/.claude/projects", "$CLAUDE_CONFIG_DIR/projects"
    // and "$XDG_CONFIG_HOME/claude/projects" ("~/.config/claude/projects" by default).
    static QStringList defaultRoots();

    // The wall time in nanoseconds since the epoch, the time file systems stamp changes with.
    using WallClock = std::function<qint64()>;
    static qint64 systemWallClock();

    // `wallClock` dates folder listings, to be compared with the folders' change times. Each root
    // that exists is read, a folder reached as two roots (through a link) once.
    explicit ClaudeUsageScanner(QStringList roots = defaultRoots(), WallClock wallClock = systemWallClock);
    explicit ClaudeUsageScanner(const QString& root, WallClock wallClock = systemWallClock)
        : ClaudeUsageScanner(QStringList {root}, std::move(wallClock))
    { }

    const QStringList& roots() const { return m_roots; }

    // For tests: called with the path of a folder or transcript the walk has looked at, just
    // before it opens it, so a test can swap what is there.
    using BeforeOpen = std::function<void(const std::string& path)>;
    void setBeforeOpen(BeforeOpen hook) { m_beforeOpen = std::move(hook); }

    // A flag another thread may raise to end a running scan early, between directory entries and
    // between chunks; what was read so far is kept. Must outlive the scanner.
    void setStopFlag(const std::atomic<bool>* flag) { m_stop = flag; }
    const ScanStats& lastScanStats() const { return m_stats; }

    // Reads what changed below the root and sums every kept record up in the system's time zone,
    // or in `zone`.
    ClaudeUsageSummary scan(const QDateTime& now);
    ClaudeUsageSummary scan(const QDateTime& now, const QTimeZone& zone);

private:
    struct Folder;

    // A name a folder listed that may hold or be a transcript: a folder, a file named like a
    // transcript, or an entry of unknown type.
    struct Entry {
        std::string name;
        bool transcript = false; // named like one
        std::unique_ptr<Folder> folder; // its listing, once it was seen to be a folder
        // Its entry in `m_files`, once it was seen to be a transcript; valid while `filesEpoch`
        // equals the scanner's.
        FileState* state = nullptr;
        quint64 filesEpoch = 0;
    };

    // What a folder held when last listed, and the folder's identity and change time then.
    struct Folder {
        dev_t device = 0;
        ino_t inode = 0;
        qint64 changed = 0; // nanoseconds since the epoch
        bool reusable = false; // the listing was read whole, long enough after the folder changed
        std::vector<Entry> entries;
    };

    struct Pass {
        qint64 cutoffNanoseconds = 0;
        qint64 cutoffMSecs = 0;
    };

    // Every folder is reached through the descriptor of the folder it is in, by one name opened
    // without following a link: a folder swapped for a link after it was looked at is not entered.
    void walk(const Pass& pass, Folder& folder, int directory, const struct stat& status, std::string& path);
    bool list(Folder& folder, int directory, const struct stat& status);
    void visit(
        const Pass& pass, Entry& entry, int directory, const struct stat& status, const std::string& path);
    void read(const Pass& pass, int directory, const std::string& name, FileState& state, quint64 start);
    void store(ClaudeUsageRecord& record);
    void updateTimeline(qint64 cutoffMSecs);

    QStringList m_roots;
    WallClock m_wallClock;
    BeforeOpen m_beforeOpen;
    std::unordered_map<std::string, FileState> m_files;
    quint64 m_filesEpoch = 1; // moves on when entries of `m_files` are removed
    // Every kept record, one per id, and the same records in time order (milliseconds since the
    // epoch), so that pruning and summing need not sort them or visit them all. Records stored
    // during a scan join the timeline at its end.
    struct Kept {
        ClaudeUsageRecord record;
        bool stored = false; // in this scan
    };
    using Timed = std::pair<qint64, const Kept*>;
    std::unordered_map<QString, Kept> m_records;
    std::vector<Timed> m_timeline;
    std::vector<Kept*> m_stored; // this scan's
    std::vector<Timed> m_replaced; // entries of the timeline whose records this scan replaced
    QSet<QString> m_models;
    std::vector<Folder> m_trees; // one per root
    std::vector<char> m_buffer;
    std::vector<char> m_listing;
    ScanStats m_stats;
    const std::atomic<bool>* m_stop = nullptr;

    bool stopping() const { return m_stop && m_stop->load(std::memory_order_relaxed); }
};

} // namespace pelvane
