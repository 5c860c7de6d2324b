#include "platform/linux/ProcessInfo.h"

#include <QFile>
#include <QFileInfo>

#include <climits>
#include <unistd.h>

namespace pelvane {

namespace {

QByteArray readSmall(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Command lines are capped by the kernel's page-sized reads anyway; this is plenty.
    return file.read(64 * 1024);
}

} // namespace

std::optional<ProcessInfo> ProcessInfo::read(qint32 pid, const QString& procRoot)
{
    if (pid <= 0)
        return std::nullopt;
    const QString dir = procRoot + u'/' + QString::number(pid);
    if (!QFileInfo(dir).isDir())
        return std::nullopt;

    ProcessInfo info;
    info.pid = pid;

    const QByteArray exePath = QFile::encodeName(dir + QStringLiteral("/exe"));
    char target[PATH_MAX];
    const ssize_t length = ::readlink(exePath.constData(), target, sizeof target - 1);
    if (length > 0) {
        info.executable = QFile::decodeName(QByteArray(target, length));
        // The kernel marks a replaced executable (after a package upgrade) this way.
        const QString deleted = QStringLiteral(" (deleted)");
        if (info.executable.endsWith(deleted))
            info.executable.chop(deleted.size());
    }

    QByteArray commandLine = readSmall(dir + QStringLiteral("/cmdline"));
    if (commandLine.endsWith('\0'))
        commandLine.chop(1);
    if (!commandLine.isEmpty()) {
        for (const QByteArray& argument : commandLine.split('\0'))
            info.commandLine << QFile::decodeName(argument);
    }

    info.name = QString::fromUtf8(readSmall(dir + QStringLiteral("/comm"))).trimmed();
    return info;
}

} // namespace pelvane
