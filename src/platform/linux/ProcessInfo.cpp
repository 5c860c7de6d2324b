#include "platform/linux/ProcessInfo.h"

#include "core/files/SmallFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <climits>
#include <unistd.h>

namespace pelvane {

namespace {

// Scripts larger than this are not looked into: no program is told by a file of many megabytes.
constexpr qint64 largestScript = 1024 * 1024;
// An environment larger than this is not read; the kernel allows a quarter of the stack limit, but
// a desktop session's is a few kilobytes.
constexpr qint64 largestEnvironment = 1024 * 1024;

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

QString baseName(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// A program's name without the version its file name carries ("python3.11" and "python3" are both
// "python").
QString withoutVersion(const QString& name)
{
    qsizetype end = name.size();
    while (end > 0 && (name.at(end - 1).isDigit() || name.at(end - 1) == u'.'))
        --end;
    return name.left(end);
}

QString canonicalFile(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}

// The program the "#!" line of `text` names: the interpreter, or the program "env" is told to run.
QString shebangProgram(const QByteArray& text)
{
    if (!text.startsWith("#!"))
        return {};
    const qsizetype end = text.indexOf('\n');
    const QString line = QString::fromLocal8Bit(text.mid(2, end < 0 ? -1 : end - 2)).trimmed();
    QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    if (baseName(words.constFirst()) == u"env") {
        words.removeFirst();
        while (!words.isEmpty() && (words.constFirst().startsWith(u'-') || words.constFirst().contains(u'=')))
            words.removeFirst();
    }
    return words.value(0);
}

// Whether `executable` (the running program) is the program `named` (a path or a bare name).
bool isProgram(const QString& executable, const QString& named)
{
    if (executable.isEmpty() || named.isEmpty())
        return false;
    const QString path = named.startsWith(u'/') ? named : QStandardPaths::findExecutable(named);
    const QString resolved = canonicalFile(path);
    if (!resolved.isEmpty() && resolved == canonicalFile(executable))
        return true;
    // "/usr/bin/python3" names the program that runs as "/usr/bin/python3.11".
    const QString name = withoutVersion(baseName(named));
    return !name.isEmpty() && name == withoutVersion(baseName(executable));
}

// The script the process runs: its first argument, when that names a file other than the program
// itself and the program is an interpreter: a known one, or the one the file's "#!" line names. A
// file a program merely opens (a film for a player, a script for an editor) is no script.
QString scriptOf(const ProcessInfo& info)
{
    const QString argument = info.commandLine.value(1);
    if (argument.isEmpty() || argument.startsWith(u'-'))
        return {};
    const QString path = ProcessInfo::absolute(argument, info.workingFolder);
    if (path.isEmpty())
        return {};
    const QFileInfo file(path);
    if (!file.isFile())
        return {};
    const QString canonical = file.canonicalFilePath();
    if (!info.executable.isEmpty() && canonical == canonicalFile(info.executable))
        return {};
    if (!ProcessInfo::isKnownInterpreter(info.executable)) {
        const auto text = SmallFile::read(path, largestScript);
        if (!text || !isProgram(info.executable, shebangProgram(text->bytes)))
            return {};
    }
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

// Whether a known interpreter was given its program on the command line.
bool runsInlineProgram(const ProcessInfo& info)
{
    if (!ProcessInfo::isKnownInterpreter(info.executable))
        return false;
    static const QStringList options {QStringLiteral("-c"), QStringLiteral("-m"), QStringLiteral("-e"),
        QStringLiteral("-E"), QStringLiteral("--eval")};
    for (const QString& argument : info.commandLine.mid(1)) {
        if (!argument.startsWith(u'-'))
            return false; // a script, or a file the interpreter was given
        // Python takes its module or command also right after the option ("-mhttp.server").
        if (options.contains(argument) || argument.startsWith(QStringLiteral("-m"))
            || argument.startsWith(QStringLiteral("-c")))
            return true;
    }
    return false;
}

// The argument that names the program an interpreter or a runtime was given, where it runs no
// script: an interpreter's inline program with its option ("-c", "-m"), a Java program's jar, module
// or main class, the Windows program Wine runs; empty for any other process.
QString programArgument(const ProcessInfo& info)
{
    const QString executable = baseName(info.executable);
    const QStringList arguments = info.commandLine.mid(1);
    if (ProcessInfo::isKnownInterpreter(info.executable)) {
        static const QStringList options {QStringLiteral("-c"), QStringLiteral("-m"), QStringLiteral("-e"),
            QStringLiteral("-E"), QStringLiteral("--eval")};
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            const QString& argument = arguments.at(i);
            if (options.contains(argument))
                return argument + u' ' + arguments.value(i + 1);
            if (argument.startsWith(QStringLiteral("-m")) || argument.startsWith(QStringLiteral("-c")))
                return argument;
            if (!argument.startsWith(u'-'))
                return ProcessInfo::absolute(argument, info.workingFolder);
        }
        return {};
    }
    if (executable == u"java") {
        // Options followed by a value of their own; every other option is one argument.
        static const QStringList withValue {QStringLiteral("-cp"), QStringLiteral("-classpath"),
            QStringLiteral("--class-path"), QStringLiteral("-p"), QStringLiteral("--module-path"),
            QStringLiteral("--upgrade-module-path"), QStringLiteral("--add-modules"),
            QStringLiteral("--limit-modules"), QStringLiteral("--add-exports"), QStringLiteral("--add-opens"),
            QStringLiteral("--add-reads"), QStringLiteral("--patch-module")};
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            const QString& argument = arguments.at(i);
            if (argument == u"-jar")
                return ProcessInfo::absolute(arguments.value(i + 1), info.workingFolder);
            if (argument == u"-m" || argument == u"--module")
                return arguments.value(i + 1);
            if (argument.startsWith(QStringLiteral("--module=")))
                return argument.mid(argument.indexOf(u'=') + 1);
            if (withValue.contains(argument))
                ++i;
            else if (!argument.startsWith(u'-'))
                return argument;
        }
        return {};
    }
    // Wine shows the Windows program it runs as the process's first word.
    if (executable.startsWith(QStringLiteral("wine")))
        return info.commandLine.value(0);
    return {};
}

QString programOf(const ProcessInfo& info)
{
    if (!info.script.isEmpty())
        return info.script;
    const QString executable = info.executable.isEmpty() ? info.commandLine.value(0) : info.executable;
    const QString argument = programArgument(info);
    return argument.isEmpty() ? executable : executable + u'\n' + argument;
}

qint32 parentIn(const QString& dir)
{
    // "pid (name) state ppid ...": the name may hold spaces and parentheses, the last ")" ends it.
    const QByteArray stat = readSmall(dir + QStringLiteral("/stat"));
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return 0;
    const QList<QByteArray> fields = stat.mid(close + 1).simplified().split(' ');
    return fields.size() >= 2 ? fields.at(1).toInt() : 0;
}

} // namespace

bool ProcessInfo::isKnownInterpreter(const QString& executable)
{
    static const QRegularExpression names(QStringLiteral(
        "^(python|perl|ruby|node|nodejs|bash|sh|dash|zsh|ksh|lua|luajit|tclsh|wish|gjs|php)[0-9.]*$"));
    return !executable.isEmpty() && names.match(baseName(executable)).hasMatch();
}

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
    info.parent = parentIn(dir);
    info.workingFolder = linkTarget(dir + QStringLiteral("/cwd"));
    info.script = scriptOf(info);
    info.runsProgram = !info.script.isEmpty() || runsInlineProgram(info);
    info.program = programOf(info);
    return info;
}

QString ProcessInfo::absolute(const QString& path, const QString& workingFolder)
{
    if (path.isEmpty() || path.startsWith(u'/'))
        return path;
    return workingFolder.isEmpty() ? QString() : QDir::cleanPath(workingFolder + u'/' + path);
}

qint32 ProcessInfo::parentOf(qint32 pid, const QString& procRoot)
{
    return pid > 0 ? parentIn(procRoot + u'/' + QString::number(pid)) : 0;
}

ProcessInfo::Launch ProcessInfo::readLaunch(qint32 pid, const QString& procRoot)
{
    Launch launch;
    if (pid <= 0)
        return launch;
    const auto environment = SmallFile::read(
        procRoot + u'/' + QString::number(pid) + QStringLiteral("/environ"), largestEnvironment);
    if (!environment)
        return launch;
    for (const QByteArray& variable : environment->bytes.split('\0')) {
        const qsizetype equals = variable.indexOf('=');
        if (equals <= 0)
            continue;
        const QByteArray name = variable.left(equals);
        const QByteArray value = variable.mid(equals + 1);
        if (name == "GIO_LAUNCHED_DESKTOP_FILE")
            launch.desktopFile = QFile::decodeName(value);
        else if (name == "GIO_LAUNCHED_DESKTOP_FILE_PID")
            launch.desktopFilePid = value.toInt();
        else if (name == "DESKTOP_STARTUP_ID")
            launch.startupID = QString::fromUtf8(value);
    }
    return launch;
}

} // namespace pelvane
