#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace pelvane::testing {

// The whole content of the file at `path`; "<none>" when there is no file to read, so that a test can
// compare against a file that must not be there.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// Puts `bytes` at `path` as the whole file, its folder made first, without the program's own writer.
inline void writeTestFile(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath())) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

// Makes a named pipe at `path` that nobody writes to: opening it for reading blocks, reading it
// without blocking gives nothing.
inline bool makeTestPipe(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A character device that reads without end, as /dev/zero does: a node of its own in `folder` where
// the user may make one (root), so that a fault that replaced it would not replace the system's node;
// /dev/zero itself otherwise (and no other user can replace that).
inline QString endlessDevice(const QString& folder)
{
    const QString node = folder + QStringLiteral("/zero");
    if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 5)) == 0)
        return node;
    return QStringLiteral("/dev/zero");
}

// What is at `path` itself (a link not followed): S_IFREG, S_IFIFO, S_IFLNK ...; zero when nothing.
inline mode_t fileType(const QString& path)
{
    struct stat status { };
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? (status.st_mode & S_IFMT) : 0;
}

} // namespace pelvane::testing
