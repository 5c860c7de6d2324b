#pragma once

#include "core/Error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <expected>
#include <functional>
#include <optional>
#include <sys/types.h>

namespace pelvane {

// The one way the program writes a file of its own. The whole content goes to a new file beside the
// target, which is written, synced and closed, every step checked (a short write, a full disk, a
// quota, an I/O error, a file-size limit); only then is it renamed over the target and the folder
// synced. On any failure the former file stays as it was, byte for byte, and the new one is removed.
// Only a regular file (or nothing) is replaced; anything else at the path fails the write untouched.
//
// A buffered writer (QSaveFile, QFile) cannot be used for this: it reports a full disk only from the
// flush its commit or close makes, which the rename then does not wait for.
struct AtomicFile {
    // The steps of a write, in their order.
    enum class Step { open, write, sync, flush, rename, syncFolder };

    struct Options {
        // The new file's permissions, set before its first byte. None keeps the permissions of the
        // file it replaces, or gives a new file the usual ones (0666 less the umask).
        std::optional<mode_t> mode;
        // A link at the path is followed, and the file it points to is replaced (the link stays);
        // otherwise the link itself is replaced by the file, and nothing is written through it.
        bool followsLink = true;
        // A file already at the path is never replaced: the write then fails and leaves it alone.
        bool keepsExisting = false;
    };

    // Writes `bytes` as the whole file at `path`. The folder must exist. The error names the file and
    // says why, with the system's words ("No space left on device").
    static std::expected<void, Error> write(const QString& path, const QByteArray& bytes, Options options);
    static std::expected<void, Error> write(const QString& path, const QByteArray& bytes)
    {
        return write(path, bytes, Options {});
    }

    // The system's words alone of a write's error for `path` ("No space left on device").
    static QString reason(const Error& error, const QString& path);

    // Copies the file at `source`, a regular file of at most `maxSize` bytes, to `target` the same way.
    static std::expected<void, Error> copy(
        const QString& source, const QString& target, qint64 maxSize, Options options);

    // Removes from `folder` what writes that never ended (the process killed between the write and the
    // rename) left there: the hidden new files, of every target or only of the file named `of`, known
    // by the mark in their names that only the writer makes. A new file whose write still goes on
    // stays, and so does every other file. Answers the paths removed.
    static QStringList removeLeftovers(
        const QString& folder, const std::optional<QString>& of = std::nullopt);

    // For tests: called before each step with the step; an error number other than zero makes that
    // step fail with it (a write fails after half the bytes went out). None removes the fault.
    using Fault = std::function<int(Step)>;
    static void setFault(Fault fault);
};

} // namespace pelvane
