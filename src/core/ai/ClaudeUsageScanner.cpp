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

QStringList ClaudeUsageScanner::defaultRoots()
{
    QStringList roots {QDir::homePath() + QStringLiteral("/.claude/projects")};
    const QString configDir = qEnvironmentVariable("CLAUDE_CONFIG_DIR");
    if (!configDir.isEmpty())
        roots.append(configDir + QStringLiteral("/projects"));
    // A relative XDG_CONFIG_HOME is invalid and is ignored, as the base directory rules say.
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(configHome))
        configHome = QDir::homePath() + QStringLiteral("/.config");
    roots.append(configHome + QStringLiteral("/claude/projects"));
    return roots;
}

qint64 ClaudeUsageScanner::systemWallClock()
{
    struct timespec time { };
    ::clock_gettime(CLOCK_REALTIME, &time);
    return nanoseconds(time);
}

ClaudeUsageScanner::ClaudeUsageScanner(QStringList roots, WallClock wallClock)
    : m_roots(std::move(roots))
    , m_wallClock(std::move(wallClock))
    , m_trees(size_t(m_roots.size()))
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

    // A root itself may be a link (resolved here, once); nothing below it is followed. Two roots
    // that are one folder are read once.
    std::vector<std::pair<dev_t, ino_t>> seen;
    for (qsizetype i = 0; i < m_roots.size(); ++i) {
        Folder& tree = m_trees[size_t(i)];
        std::string path = QFile::encodeName(m_roots[i]).toStdString();
        const int root = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat status { };
        if (root >= 0 && ::fstat(root, &status) == 0
            && std::ranges::find(seen, std::pair(status.st_dev, status.st_ino)) == seen.end()) {
            seen.emplace_back(status.st_dev, status.st_ino);
            walk(pass, tree, root, status, path);
        } else {
            tree = {};
        }
        if (root >= 0)
            ::close(root);
    }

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

// Goes through a folder open as `directory` and seen with `status` at `path`: through its listing
// of the last scan while the folder is that same folder with the same change time, else through a
// fresh one. Every entry is looked at anew, by its name in the open folder and without following a
// link: a name that comes, goes or is renamed moves its folder's change time, a file that grows
// does not.
void ClaudeUsageScanner::walk(
    const Pass& pass, Folder& folder, int directory, const struct stat& status, std::string& path)
{
    const bool same = folder.reusable && folder.device == status.st_dev && folder.inode == status.st_ino
        && folder.changed == nanoseconds(status.st_ctim);
    if (!same && !list(folder, directory, status))
        return;
    for (Entry& entry : folder.entries) {
        if (stopping())
            return;
        const size_t length = path.size();
        path += '/';
        path += entry.name;
        struct stat child { };
        if (::fstatat(directory, entry.name.c_str(), &child, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISDIR(child.st_mode)) {
                if (m_beforeOpen)
                    m_beforeOpen(path);
                // Opened without following a link, so what opens is a folder in this one; looked at
                // again once open, as it may have been replaced since.
                const int inner = ::openat(directory, entry.name.c_str(), directoryFlags);
                struct stat opened { };
                if (inner >= 0 && ::fstat(inner, &opened) == 0 && S_ISDIR(opened.st_mode)) {
                    if (!entry.folder)
                        entry.folder = std::make_unique<Folder>();
                    walk(pass, *entry.folder, inner, opened, path);
                } else {
                    entry.folder.reset();
                }
                if (inner >= 0)
                    ::close(inner);
            } else if (entry.transcript && S_ISREG(child.st_mode)) {
                // Only regular files: a link, FIFO, socket or device named like a transcript is passed
                // over.
                visit(pass, entry, directory, child, path);
            }
        }
        path.resize(length);
    }
}

// Reads the open folder's listing anew, keeping the listings of the folders in it that are still
// there. False when the scan is stopped; a listing cut short by an error is used but not kept.
bool ClaudeUsageScanner::list(Folder& folder, int directory, const struct stat& status)
{
    folder.reusable = false;
    ++m_stats.foldersListed;

    const qint64 listedAt = m_wallClock();
    constexpr size_t listingSize = 32768;
    m_listing.resize(listingSize);
    std::vector<Entry> entries;
    bool complete = true;
    for (;;) {
        if (stopping())
            return false;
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
    folder.device = status.st_dev;
    folder.inode = status.st_ino;
    folder.changed = nanoseconds(status.st_ctim);
    folder.reusable = complete && folder.changed <= listedAt - listingSettle;
    return true;
}

void ClaudeUsageScanner::visit(
    const Pass& pass, Entry& entry, int directory, const struct stat& status, const std::string& path)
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
    if (m_beforeOpen)
        m_beforeOpen(path);
    read(pass, directory, entry.name, state, start);
    state.modified = modified;
}

void ClaudeUsageScanner::read(
    const Pass& pass, int directory, const std::string& name, FileState& state, quint64 start)
{
    state.offset = start;
    // Not blocking, so a FIFO swapped in after the listing cannot stall the open; checked again
    // on the open file.
    const int file = ::openat(directory, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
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
