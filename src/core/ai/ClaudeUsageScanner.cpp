#include "core/ai/ClaudeUsageScanner.h"

#include "core/ai/ClaudeUsageParser.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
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

ClaudeUsageScanner::ClaudeUsageScanner(QString root)
    : m_root(std::move(root))
{ }

ClaudeUsageSummary ClaudeUsageScanner::scan(const QDateTime& now)
{
    return scan(now, QTimeZone::systemTimeZone());
}

ClaudeUsageSummary ClaudeUsageScanner::scan(const QDateTime& now, const QTimeZone& zone)
{
    m_stats = {};
    const qint64 cutoffMSecs = now.toMSecsSinceEpoch() - lookBack * 1000;
    qint64 cutoffNanoseconds = 0;
    if (__builtin_mul_overflow(cutoffMSecs, qint64(1000000), &cutoffNanoseconds))
        cutoffNanoseconds
            = cutoffMSecs < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();

    // The root itself may be a link (resolved here, once); nothing below it is followed.
    std::string path = QFile::encodeName(m_root).toStdString();
    const int root = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root >= 0)
        walk(root, path, cutoffNanoseconds, cutoffMSecs, 0);
    // An unusually deep tree leaves no buffers behind.
    if (m_listings.size() > 8)
        m_listings.resize(8);

    m_records.removeIf([cutoffMSecs](const QHash<QString, ClaudeUsageRecord>::iterator& it) {
        return it.value().timestamp.toMSecsSinceEpoch() < cutoffMSecs;
    });
    std::erase_if(m_files,
        [cutoffNanoseconds](const auto& entry) { return entry.second.modified < cutoffNanoseconds; });

    QList<const ClaudeUsageRecord*> records;
    records.reserve(m_records.size());
    for (const ClaudeUsageRecord& record : std::as_const(m_records))
        records.append(&record);
    return ClaudeUsageSummary::summarize(records, now, zone);
}

// Takes over `directory` and closes it. Lists with getdents64 into one buffer per depth: a plain
// readdir would also stat every folder it opens, which an unchanged tree's scan mostly consists of.
void ClaudeUsageScanner::walk(
    int directory, std::string& path, qint64 cutoffNanoseconds, qint64 cutoffMSecs, size_t depth)
{
    constexpr size_t listingSize = 32768;
    if (m_listings.size() <= depth)
        m_listings.emplace_back(listingSize);
    // The buffer's bytes stay where they are when deeper levels add buffers of their own.
    char* const listing = m_listings[depth].data();
    while (!stopping()) {
        const ssize_t count = ::getdents64(directory, listing, listingSize);
        if (count <= 0)
            break;
        for (ssize_t at = 0; at < count;) {
            const auto* entry = reinterpret_cast<const dirent64*>(listing + at);
            at += entry->d_reclen;
            // Hidden files and folders, and "." and "..".
            if (entry->d_name[0] == '.')
                continue;
            const bool transcript = isTranscriptName(entry->d_name);
            if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN
                && !(transcript && entry->d_type == DT_REG))
                continue;
            const size_t length = path.size();
            path += '/';
            path += entry->d_name;
            if (entry->d_type == DT_DIR) {
                // Opened without following a link, so what opens is this very folder.
                const int child = ::openat(directory, entry->d_name, directoryFlags);
                if (child >= 0)
                    walk(child, path, cutoffNanoseconds, cutoffMSecs, depth + 1);
            } else {
                visit(directory, entry->d_name, path, cutoffNanoseconds, cutoffMSecs, depth);
            }
            path.resize(length);
        }
    }
    ::close(directory);
}

void ClaudeUsageScanner::visit(int directory, const char* name, std::string& path, qint64 cutoffNanoseconds,
    qint64 cutoffMSecs, size_t depth)
{
    struct stat status { };
    if (::fstatat(directory, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (S_ISDIR(status.st_mode)) {
        const int child = ::openat(directory, name, directoryFlags);
        if (child >= 0)
            walk(child, path, cutoffNanoseconds, cutoffMSecs, depth + 1);
        return;
    }
    // Only regular files: a link, FIFO, socket or device named like a transcript is passed over.
    if (!S_ISREG(status.st_mode) || !isTranscriptName(name))
        return;
    const qint64 modified = nanoseconds(status.st_mtim);
    if (modified < cutoffNanoseconds)
        return;
    ++m_stats.listed;

    FileState& state = m_files[path];
    const auto size = quint64(status.st_size);
    if (state.modified == modified && size == state.offset)
        return;
    quint64 start = state.offset;
    if (size < state.offset) {
        // Shrunk or replaced: read it again from the start.
        start = 0;
        state.skippingLine = false;
    }
    read(directory, name, state, start, cutoffMSecs);
    state.modified = modified;
}

void ClaudeUsageScanner::read(
    int directory, const char* name, FileState& state, quint64 start, qint64 cutoffMSecs)
{
    state.offset = start;
    // Not blocking, so a FIFO swapped in after the listing cannot stall the open; checked again
    // on the open file.
    const int file = ::openat(directory, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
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
                if (record.timestamp.toMSecsSinceEpoch() < cutoffMSecs)
                    continue;
                // The few model names shared by every record, so summing reads one copy of each.
                record.model = *m_models.insert(record.model);
                m_records.insert(record.id, record);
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

} // namespace pelvane
