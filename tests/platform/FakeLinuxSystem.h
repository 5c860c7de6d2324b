#pragma once

#include "platform/linux/ProcessInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace pelvane {

// Two XDG data folders (the user's, then the system's) and a /proc, all in a temporary folder.
class FakeLinuxSystem {
public:
    FakeLinuxSystem()
    {
        for (const char* folder : {"user/applications", "system/applications", "proc"})
            QDir(root()).mkpath(QString::fromUtf8(folder));
    }

    QString root() const { return m_dir.path(); }
    QString proc() const { return root() + QStringLiteral("/proc"); }
    QStringList dataFolders() const
    {
        return {root() + QStringLiteral("/user"), root() + QStringLiteral("/system")};
    }

    // Writes applications/<relative> in the user's or the system's folder.
    QString writeEntry(const QString& relative, const QByteArray& keys, bool user = false)
    {
        return writeDesktopFile(root() + (user ? QStringLiteral("/user") : QStringLiteral("/system"))
                + QStringLiteral("/applications/") + relative,
            keys);
    }

    // Writes a desktop entry with these keys at `path`, of type Application unless they name a type.
    QString writeDesktopFile(const QString& path, const QByteArray& keys)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray type = keys.startsWith("Type=") ? QByteArray() : QByteArray("Type=Application\n");
        file.write("[Desktop Entry]\n" + type + keys + "\n");
        return path;
    }

    // A process whose exe link points at `executable` (which need not exist) with that command line,
    // working in `cwd` when given.
    void addProcess(qint32 pid, const QString& executable, const QStringList& commandLine,
        const QByteArray& comm, const QString& cwd = {})
    {
        const QString dir = proc() + u'/' + QString::number(pid);
        QDir().mkpath(dir);
        if (!executable.isEmpty())
            QFile::link(executable, dir + QStringLiteral("/exe"));
        if (!cwd.isEmpty())
            QFile::link(cwd, dir + QStringLiteral("/cwd"));
        QFile cmdline(dir + QStringLiteral("/cmdline"));
        EXPECT_TRUE(cmdline.open(QIODevice::WriteOnly));
        for (const QString& argument : commandLine)
            cmdline.write(argument.toUtf8() + '\0');
        QFile name(dir + QStringLiteral("/comm"));
        EXPECT_TRUE(name.open(QIODevice::WriteOnly));
        name.write(comm + '\n');
    }

    // Makes `parent` the parent of process `pid` (its stat line).
    void setParent(qint32 pid, qint32 parent)
    {
        QFile stat(proc() + u'/' + QString::number(pid) + QStringLiteral("/stat"));
        EXPECT_TRUE(stat.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stat.write(QByteArray::number(pid) + " (a (b) c) S " + QByteArray::number(parent) + " 1 1 0 -1\n");
    }

    // The environment process `pid` was started with (NAME=value texts).
    void setEnvironment(qint32 pid, const QStringList& variables)
    {
        QFile environ(proc() + u'/' + QString::number(pid) + QStringLiteral("/environ"));
        EXPECT_TRUE(environ.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& variable : variables)
            environ.write(variable.toUtf8() + '\0');
    }

    // A file at `relative` below the root with that text; its path.
    QString writeFile(const QString& relative, const QByteArray& text)
    {
        const QString path = root() + u'/' + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path;
    }

    ProcessInfo process(qint32 pid) const { return ProcessInfo::read(pid, proc()).value_or(ProcessInfo {}); }

private:
    QTemporaryDir m_dir;
};

inline QString fileURL(const QString& path)
{
    return QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded());
}

} // namespace pelvane
