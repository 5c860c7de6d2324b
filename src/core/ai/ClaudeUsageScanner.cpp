#include "core/ai/ClaudeUsageScanner.h"

#include "core/ai/ClaudeUsageParser.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvane {

namespace {

constexpr int directoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

qint64 nanoseconds(const struct timespec& time)
{
    qint64 result = 0;
    if (__builtin_mul_overflow(qint64(time.tv_sec), qint64(1000000000), &result)
        || __builtin_add_overflow(result, qint64(time.tv_nsec), &result))
        return time.tv_sec < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return result;
}

// Milliseconds since the epoch in nanoseconds, held at the ends of the range.
qint64 toNanoseconds(qint64 msecs)
{
    qint64 result = 0;
    if (__builtin_mul_overflow(msecs, qint64(1000000), &result))
        return msecs < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return result;
}

bool isTranscriptName(const char* name)
{
    // Hidden names are passed over before this; the extension must be exactly "jsonl".
    const size_t length = std::strlen(name);
    return length > 6 && std::memcmp(name + length - 6, ".jsonl", 6) == 0;
}

} // namespace

QString ClaudeUsageScanner::defaultRoot()
{
    return QDir::homePath() + QStringLiteral("/.claude/projects");
}

qint64 ClaudeUsageScanner::systemWallClock()
{
    struct timespec time { };
    ::clock_gettime(CLOCK_REALTIME, &time);
    return nanoseconds(time);
}

ClaudeUsageScanner::ClaudeUsageScanner(QString root, WallClock wallClock)
    : m_root(std::move(root))
    , m_wallClock(std::move(wallClock))
{ }

ClaudeUsageSummary ClaudeUsageScanner::scan(const QDateTime& now)
{
    return scan(now, QTimeZone::systemTimeZone());
}

ClaudeUsageSummary ClaudeUsageScanner::scan(const QDateTime& now, const QTimeZone& zone)
{
    m_stats = {};
    Pass pass;
    pass.cutoffMSecs = now.toMSecsSinceEpoch() - lookBack * 1000;
    pass.cutoffNanoseconds = toNanoseconds(pass.cutoffMSecs);

    // The root itself may be a link (resolved here, once); nothing below it is followed.
    std::string path = QFile::encodeName(m_root).toStdString();
    pass.root = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat status { };
    if (pass.root >= 0 && ::fstat(pass.root, &status) == 0) {
        pass.rootLength = path.size();
        walk(pass, m_tree, status, path);
    } else {
        m_tree = {};
    }
    if (pass.root >= 0)
        ::close(pass.root);

    updateTimeline(pass.cutoffMSecs);
    if (std::erase_if(
            m_files, [&pass](const auto& entry) { return entry.second.modified < pass.cutoffNanoseconds; })
        > 0)
        ++m_filesEpoch;

    QList<const ClaudeUsageRecord*> records;
    records.reserve(qsizetype(m_timeline.size()));
    for (const auto& [msecs, kept] : m_timeline)
        records.append(&kept->record);
    return ClaudeUsageSummary::summarize(records, now, zone);
}

// Goes through a folder seen with `status` at `path`: through its listing of the last scan while
// the folder is that same folder with the same change time, else through a fresh one. Every entry
// is looked at anew, by its path below the root and without following a link at its end: a name
// that comes, goes or is renamed moves its folder's change time, a file that grows does not.
void ClaudeUsageScanner::walk(const Pass& pass, Folder& folder, const struct stat& status, std::string& path)
{
    const bool same = folder.reusable && folder.device == status.st_dev && folder.inode == status.st_ino
        && folder.changed == nanoseconds(status.st_ctim);
    if (!same && !list(pass, folder, status, path))
        return;
    for (Entry& entry : folder.entries) {
        if (stopping())
            return;
        const size_t length = path.size();
        path += '/';
        path += entry.name;
        struct stat child { };
        if (::fstatat(pass.root, path.c_str() + pass.rootLength + 1, &child, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISDIR(child.st_mode)) {
                if (!entry.folder)
                    entry.folder = std::make_unique<Folder>();
                walk(pass, *entry.folder, child, path);
            } else if (entry.transcript && S_ISREG(child.st_mode)) {
                // Only regular files: a link, FIFO, socket or device named like a transcript is passed
                // over.
                visit(pass, entry, child, path);
            }
        }
        path.resize(length);
    }
}

// Reads the folder's listing anew, keeping the listings of the folders in it that are still there.
// False when it cannot be opened or the scan is stopped; a listing cut short by an error is used
// but not kept.
bool ClaudeUsageScanner::list(
    const Pass& pass, Folder& folder, const struct stat& status, const std::string& path)
{
    folder.reusable = false;
    int directory = pass.root;
    struct stat opened = status;
    if (path.size() > pass.rootLength) {
        // Opened without following a link, so what opens is this very folder.
        directory = ::openat(pass.root, path.c_str() + pass.rootLength + 1, directoryFlags);
        if (directory < 0 || ::fstat(directory, &opened) != 0 || !S_ISDIR(opened.st_mode)) {
            if (directory >= 0)
                ::close(directory);
            folder.entries.clear();
            return false;
        }
    }
    ++m_stats.foldersListed;

    const qint64 listedAt = m_wallClock();
    constexpr size_t listingSize = 32768;
    m_listing.resize(listingSize);
    std::vector<Entry> entries;
    bool complete = true;
    bool stopped = false;
    for (;;) {
        if (stopping()) {
            stopped = true;
            break;
        }
        const ssize_t count = ::getdents64(directory, m_listing.data(), listingSize);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            complete = count == 0;
            break;
        }
        for (ssize_t at = 0; at < count;) {
            const auto* entry = reinterpret_cast<const dirent64*>(m_listing.data() + at);
            at += entry->d_reclen;
            // Hidden files and folders, and "." and "..".
            if (entry->d_name[0] == '.')
                continue;
            const bool transcript = isTranscriptName(entry->d_name);
            if (entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN
                || (transcript && entry->d_type == DT_REG))
                entries.push_back({entry->d_name, transcript, nullptr});
        }
    }
    if (directory != pass.root)
        ::close(directory);
    if (stopped)
        return false;

    // The listings of folders still listed under the same name are kept; each is checked on its own.
    std::unordered_map<std::string_view, std::unique_ptr<Folder>*> known;
    for (Entry& entry : folder.entries) {
        if (entry.folder)
            known.emplace(entry.name, &entry.folder);
    }
    for (Entry& entry : entries) {
        if (const auto it = known.find(entry.name); it != known.end())
            entry.folder = std::move(*it->second);
    }
    folder.entries = std::move(entries);
    folder.device = opened.st_dev;
    folder.inode = opened.st_ino;
    folder.changed = nanoseconds(opened.st_ctim);
    folder.reusable = complete && folder.changed <= listedAt - listingSettle;
    return true;
}

void ClaudeUsageScanner::visit(
    const Pass& pass, Entry& entry, const struct stat& status, const std::string& path)
{
    const qint64 modified = nanoseconds(status.st_mtim);
    if (modified < pass.cutoffNanoseconds)
        return;
    ++m_stats.listed;

    if (!entry.state || entry.filesEpoch != m_filesEpoch) {
        entry.state = &m_files[path];
        entry.filesEpoch = m_filesEpoch;
    }
    FileState& state = *entry.state;
    const auto size = quint64(status.st_size);
    if (state.modified == modified && size == state.offset)
        return;
    quint64 start = state.offset;
    if (size < state.offset) {
        // Shrunk or replaced: read it again from the start.
        start = 0;
        state.skippingLine = false;
    }
    read(pass, path, state, start);
    state.modified = modified;
}

void ClaudeUsageScanner::read(const Pass& pass, const std::string& path, FileState& state, quint64 start)
{
    state.offset = start;
    // Not blocking, so a FIFO swapped in after the listing cannot stall the open; checked again
    // on the open file.
    const int file = ::openat(
        pass.root, path.c_str() + pass.rootLength + 1, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0)
        return;
    ++m_stats.opened;
    struct stat status { };
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)
        || ::lseek(file, off_t(start), SEEK_SET) < 0) {
        ::close(file);
        return;
    }

    quint64 position = start;
    bool skipping = state.skippingLine;
    size_t pending = 0; // bytes of an unfinished line at the buffer's start
    while (!stopping()) {
        if (m_buffer.size() < pending + size_t(chunkSize))
            m_buffer.resize(pending + size_t(chunkSize));
        char* const data = m_buffer.data();
        const ssize_t count = ::read(file, data + pending, size_t(chunkSize));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        m_stats.bytesRead += count;
        const size_t length = pending + size_t(count);

        size_t begin = 0;
        bool complete = true;
        if (skipping) {
            const auto* feed = static_cast<const char*>(std::memchr(data, '\n', length));
            if (!feed) {
                position += length;
                pending = 0;
                continue;
            }
            begin = size_t(feed - data) + 1;
            position += begin;
            skipping = false;
        } else if (!std::memchr(data + pending, '\n', size_t(count))) {
            // The unfinished line goes on: nothing to parse yet.
            pending = length;
            complete = false;
        }

        if (complete) {
            auto chunk = ClaudeUsageParser::parse(QByteArrayView(data + begin, qsizetype(length - begin)));
            for (ClaudeUsageRecord& record : chunk.records) {
                if (record.timestamp.toMSecsSinceEpoch() < pass.cutoffMSecs)
                    continue;
                store(record);
            }
            position += quint64(chunk.consumed);
            pending = length - begin - size_t(chunk.consumed);
            std::memmove(data, data + begin + size_t(chunk.consumed), pending);
        }

        // A line this long is no transcript line: drop it rather than hold it, and go on after its
        // line feed (now or in a later scan), so memory stays bounded and the file is not read
        // again every scan.
        if (pending > size_t(maxPendingLine)) {
            position += pending;
            pending = 0;
            skipping = true;
        }
    }
    ::close(file);
    state.offset = position;
    state.skippingLine = skipping;
    if (m_buffer.size() > size_t(2 * chunkSize))
        std::vector<char>().swap(m_buffer);
}

// Keeps the record under its id, the newer one of an id replacing the older.
void ClaudeUsageScanner::store(ClaudeUsageRecord& record)
{
    // The few model names shared by every record, so summing reads one copy of each.
    record.model = *m_models.insert(record.model);
    auto [it, added] = m_records.try_emplace(record.id);
    Kept& kept = it->second;
    if (!kept.stored) {
        if (!added)
            m_replaced.emplace_back(kept.record.timestamp.toMSecsSinceEpoch(), &kept);
        kept.stored = true;
        m_stored.push_back(&kept);
    }
    kept.record = std::move(record);
}

// Puts the records stored in this scan in their places in the timeline, and drops those before the
// cutoff.
void ClaudeUsageScanner::updateTimeline(qint64 cutoffMSecs)
{
    if (!m_stored.empty()) {
        std::sort(m_replaced.begin(), m_replaced.end());
        std::vector<Timed> stored;
        stored.reserve(m_stored.size());
        for (Kept* kept : m_stored) {
            stored.emplace_back(kept->record.timestamp.toMSecsSinceEpoch(), kept);
            kept->stored = false;
        }
        std::sort(stored.begin(), stored.end());
        std::vector<Timed> kept;
        std::set_difference(m_timeline.begin(), m_timeline.end(), m_replaced.begin(), m_replaced.end(),
            std::back_inserter(kept));
        m_timeline.clear();
        m_timeline.reserve(kept.size() + stored.size());
        std::merge(kept.begin(), kept.end(), stored.begin(), stored.end(), std::back_inserter(m_timeline));
        m_stored.clear();
        m_replaced.clear();
    }
    const auto aged = std::lower_bound(m_timeline.begin(), m_timeline.end(), cutoffMSecs,
        [](const Timed& entry, qint64 msecs) { return entry.first < msecs; });
    for (auto it = m_timeline.begin(); it != aged; ++it)
        m_records.erase(m_records.find(it->second->record.id));
    m_timeline.erase(m_timeline.begin(), aged);
}

} // namespace pelvane
