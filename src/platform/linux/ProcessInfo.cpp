#include "platform/linux/ProcessInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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

QString linkTarget(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    char target[PATH_MAX];
    const ssize_t length = ::readlink(encoded.constData(), target, sizeof target - 1);
    return length > 0 ? QFile::decodeName(QByteArray(target, length)) : QString();
}

// Programs that run the file named by their first argument even when it does not start with "#!".
bool isInterpreter(const QString& executable)
{
    static const QRegularExpression names(QStringLiteral(
        "^(python|perl|ruby|node|nodejs|bash|sh|dash|zsh|ksh|lua|luajit|tclsh|wish|gjs|php)[0-9.]*$"));
    return names.match(executable.mid(executable.lastIndexOf(u'/') + 1)).hasMatch();
}

// The script the process runs: its first argument, when that names a file other than the program
// itself that is a script (or is handed to an interpreter). A file a program merely opens (a film
// for a player) is no script.
QString scriptOf(const ProcessInfo& info, const QString& dir)
{
    const QString argument = info.commandLine.value(1);
    if (argument.isEmpty() || argument.startsWith(u'-'))
        return {};
    QString path = argument;
    if (!path.startsWith(u'/')) {
        const QString cwd = linkTarget(dir + QStringLiteral("/cwd"));
        if (cwd.isEmpty())
            return {};
        path = cwd + u'/' + path;
    }
    const QFileInfo file(path);
    if (!file.isFile())
        return {};
    const QString canonical = file.canonicalFilePath();
    if (!info.executable.isEmpty() && canonical == QFileInfo(info.executable).canonicalFilePath())
        return {};
    QFile text(path);
    const bool hasShebang = text.open(QIODevice::ReadOnly) && text.read(2) == "#!";
    if (!hasShebang && !isInterpreter(info.executable))
        return {};
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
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

    info.executable = linkTarget(dir + QStringLiteral("/exe"));
    // The kernel marks a replaced executable (after a package upgrade) this way.
    const QString deleted = QStringLiteral(" (deleted)");
    if (info.executable.endsWith(deleted))
        info.executable.chop(deleted.size());

    QByteArray commandLine = readSmall(dir + QStringLiteral("/cmdline"));
    if (commandLine.endsWith('\0'))
        commandLine.chop(1);
    if (!commandLine.isEmpty()) {
        for (const QByteArray& argument : commandLine.split('\0'))
            info.commandLine << QFile::decodeName(argument);
    }

    info.name = QString::fromUtf8(readSmall(dir + QStringLiteral("/comm"))).trimmed();
    info.script = scriptOf(info, dir);
    return info;
}

} // namespace pelvane
