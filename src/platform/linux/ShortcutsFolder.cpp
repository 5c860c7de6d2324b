/*
 * Finds the user's executables in one folder, starts them detached and reports their end.
 * program() decides what counts as a shortcut for both list() and run(), and run() asks it anew at
 * each start, so an entry removed since it was listed is turned down. The completion comes from
 * the event loop, not from within run(): by a zero timer when nothing was started or the process
 * cannot be watched, else when its descriptor signals the end. Completions still waiting are
 * dropped when the object goes.
 */
#include "platform/linux/ShortcutsFolder.h"

#include "core/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

namespace pelvane {

namespace {

// The descriptor becomes readable when the process ends; -1 means that it cannot be watched.
int openProcessDescriptor(qint64 pid)
{
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
#else
    Q_UNUSED(pid);
    return -1;
#endif
}

// Natural order, the same under every locale: runs of digits compare by their value ("Backup 2"
// before "Backup 10"), other text without regard to case, and case only settles a tie.
bool naturallyBefore(const QString& a, const QString& b)
{
    // Two positions, as matching runs may differ in length: "007" and "7" are equal in value.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype endA = i;
            qsizetype endB = j;
            while (endA < a.size() && a[endA].isDigit())
                ++endA;
            while (endB < b.size() && b[endB].isDigit())
                ++endB;
            QStringView digitsA = QStringView(a).sliced(i, endA - i);
            QStringView digitsB = QStringView(b).sliced(j, endB - j);
            // One digit stays, so "000" compares as "0".
            while (digitsA.size() > 1 && digitsA.front() == u'0')
                digitsA = digitsA.sliced(1);
            while (digitsB.size() > 1 && digitsB.front() == u'0')
                digitsB = digitsB.sliced(1);
            // Without leading zeros the longer run is the larger number: "2" has one digit and
            // "10" has two. No conversion is made, so long runs cannot overflow.
            if (digitsA.size() != digitsB.size())
                return digitsA.size() < digitsB.size();
            if (const int order = digitsA.compare(digitsB); order != 0)
                return order < 0;
            i = endA;
            j = endB;
            continue;
        }
        const QChar x = a[i].toCaseFolded();
        const QChar y = b[j].toCaseFolded();
        if (x != y)
            return x < y;
        ++i;
        ++j;
    }
    // The shorter rest goes first, "a" before "ab". On a tie the plain comparison still tells
    // "a01" from "a1", which gives the sort a definite order.
    if (a.size() - i != b.size() - j)
        return a.size() - i < b.size() - j;
    return a < b;
}

void finishLater(QObject* context, std::function<void()> finished)
{
    // An empty function would throw when the timer called it.
    if (finished)
        QTimer::singleShot(0, context, std::move(finished));
}

} // namespace

QString ShortcutsFolder::defaultPath()
{
    return applicationSupportDirectory() + QStringLiteral("/pelvane/shortcuts");
}

ShortcutsFolder::ShortcutsFolder(QString path, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
{ }

QString ShortcutsFolder::program(const QString& name) const
{
    // The name must stay one path component: a slash would lead elsewhere, the leading dot covers
    // "..", and a null character would cut the path short in system calls.
    if (name.isEmpty() || name.startsWith(u'.') || name.contains(u'/') || name.contains(QChar(0)))
        return {};
    // The folder may itself be reached through a link, so its resolved path is what the target's
    // parent is compared with.
    const QString folder = QFileInfo(m_path).canonicalFilePath();
    if (folder.isEmpty())
        return {};
    const QString entry = m_path + u'/' + name;
    const QFileInfo target(QFileInfo(entry).canonicalFilePath());
    // A link may name another shortcut of the folder, never a program elsewhere.
    if (!target.exists() || !target.isFile() || target.absolutePath() != folder)
        return {};
    if (::access(QFile::encodeName(target.filePath()).constData(), X_OK) != 0)
        return {};
    return entry;
}

QStringList ShortcutsFolder::list() const
{
    QStringList names;
    const QDir folder(m_path);
    // The wide filter also yields folders, hidden files and broken links, which program() rejects.
    for (const QString& name :
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!program(name).isEmpty())
            names << name;
    }
    std::sort(names.begin(), names.end(), naturallyBefore);
    return names;
}

void ShortcutsFolder::run(const QString& name, const QStringList& inputs, std::function<void()> finished)
{
    const QString executable = program(name);
    // Paths only: a relative one could begin with "-" and be read as an option.
    const bool absolute = std::all_of(
        inputs.cbegin(), inputs.cend(), [](const QString& path) { return QDir::isAbsolutePath(path); });
    if (executable.isEmpty() || !absolute) {
        finishLater(this, std::move(finished));
        return;
    }
    QProcess process;
    process.setProgram(executable);
    process.setArguments(inputs);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid) || pid <= 0) {
        finishLater(this, std::move(finished));
        return;
    }
    // A detached process is not a child of this program, so waitpid() could not report its end.
    const int descriptor = openProcessDescriptor(pid);
    if (descriptor < 0) {
        // Gone already (or no way to watch it): it counts as ended.
        finishLater(this, std::move(finished));
        return;
    }
    auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [notifier, descriptor, finished] {
        // The descriptor stays readable once the process has ended, so the notifier would fire
        // again; it is also switched off before its descriptor is closed.
        notifier->setEnabled(false);
        notifier->deleteLater();
        ::close(descriptor);
        if (finished)
            finished();
    });
}

QString ShortcutsFolder::openableURL() const
{
    // Only a folder made here gets these permissions; an existing one keeps its own.
    if (!QFileInfo::exists(m_path)) {
        QDir().mkpath(m_path);
        QFile::setPermissions(
            m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return QUrl::fromLocalFile(m_path).toString();
}

} // namespace pelvane
