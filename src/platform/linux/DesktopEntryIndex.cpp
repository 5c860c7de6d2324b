#include "platform/linux/DesktopEntryIndex.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace pelvane {

namespace {

const QString suffix = QStringLiteral(".desktop");

QString canonical(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? QDir::cleanPath(path) : resolved;
}

QString baseName(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString idStem(const DesktopEntry& entry)
{
    return entry.id.endsWith(suffix) ? entry.id.chopped(suffix.size()) : entry.id;
}

// The program a command line starts and its fixed arguments, with an "env VAR=value" prefix and
// field codes left out.
struct CommandShape {
    QString program;
    QStringList literals;
};

std::optional<CommandShape> commandShape(const DesktopEntry& entry)
{
    auto tokens = DesktopEntry::splitExec(entry.exec);
    if (!tokens)
        return std::nullopt;
    QStringList words = *tokens;
    if (!words.isEmpty() && baseName(words.constFirst()) == u"env") {
        words.removeFirst();
        while (!words.isEmpty() && (words.constFirst().contains(u'=') || words.constFirst().startsWith(u'-')))
            words.removeFirst();
    }
    if (words.isEmpty())
        return std::nullopt;
    CommandShape shape;
    shape.program = words.takeFirst();
    for (const QString& word : words) {
        if (!word.contains(u'%'))
            shape.literals << word;
    }
    return shape;
}

// Whether the entry's command runs `script` (a canonical path): as its program, or as an argument
// of its program.
bool namesScript(const DesktopEntry& entry, const QString& script)
{
    const auto shape = commandShape(entry);
    if (!shape)
        return false;
    for (const QString& word : QStringList {shape->program} + shape->literals) {
        if (word.startsWith(u'/') ? canonical(word) == script : word == baseName(script))
            return true;
    }
    return false;
}

} // namespace

QList<DesktopEntryIndex::ProgramCandidate> DesktopEntryIndex::programCandidates(const ProcessInfo& process)
{
    QList<ProgramCandidate> result;
    auto add = [&](const QString& text, bool isScript) {
        if (!text.isEmpty())
            result << ProgramCandidate {
                baseName(text), text.startsWith(u'/') ? canonical(text) : QString(), isScript};
    };
    add(process.executable, false);
    add(process.commandLine.value(0), false);
    // An interpreter runs a script as its first argument, so the script may be what the entry names;
    // the file any other program merely opens names nothing.
    if (!process.script.isEmpty() || ProcessInfo::isKnownInterpreter(process.executable)) {
        // A relative path names a file in the folder the process runs in, not in the Dock's.
        const QString first = process.commandLine.value(1);
        const QString absolute = ProcessInfo::absolute(first, process.workingFolder);
        add(absolute.isEmpty() ? first : absolute, true);
        add(process.script, true);
    }
    return result;
}

// How well the entry's command describes the process: -1 for not at all, else a score that grows
// with the number of its fixed arguments (all of which the process was given) and is higher when
// the entry names the script an interpreter runs rather than the interpreter.
int DesktopEntryIndex::commandScore(
    const DesktopEntry& entry, const ProcessInfo& process, const QList<ProgramCandidate>& candidates)
{
    const auto shape = commandShape(entry);
    if (!shape)
        return -1;
    const bool absolute = shape->program.startsWith(u'/');
    if (!m_programPaths.contains(shape->program)) {
        const QString path = absolute ? shape->program : QStandardPaths::findExecutable(shape->program);
        m_programPaths.insert(shape->program, path.isEmpty() ? QString() : canonical(path));
    }
    const QString resolved = m_programPaths.value(shape->program);
    int runs = -1;
    for (const ProgramCandidate& c : candidates) {
        const bool named
            = (!absolute && c.name == shape->program) || (!c.canonical.isEmpty() && c.canonical == resolved);
        if (named)
            runs = std::max(runs, c.isScript ? 1 : 0);
    }
    if (runs < 0)
        return -1;
    const QStringList given = process.commandLine.mid(1);
    // An entry's path also names the file a process was given relative to its working folder
    // ("python3 tool.py" run in the tool's folder).
    const auto givesFile = [&](const QString& literal) {
        if (!literal.startsWith(u'/'))
            return false;
        const QString wanted = canonical(literal);
        return std::any_of(given.cbegin(), given.cend(), [&](const QString& argument) {
            return !argument.startsWith(u'/') && !argument.startsWith(u'-')
                && canonical(ProcessInfo::absolute(argument, process.workingFolder)) == wanted;
        });
    };
    for (const QString& literal : shape->literals) {
        if (!given.contains(literal) && !givesFile(literal))
            return -1;
    }
    return int(shape->literals.size()) * 2 + runs;
}

namespace {

// The first entry that passes, visible entries before NoDisplay ones.
template <typename Predicate>
std::optional<DesktopEntry> firstVisible(const QList<DesktopEntry>& entries, Predicate passes)
{
    const DesktopEntry* hiddenMatch = nullptr;
    for (const DesktopEntry& entry : entries) {
        if (!passes(entry))
            continue;
        if (!entry.noDisplay)
            return entry;
        if (!hiddenMatch)
            hiddenMatch = &entry;
    }
    if (hiddenMatch)
        return *hiddenMatch;
    return std::nullopt;
}

} // namespace

DesktopEntryIndex::DesktopEntryIndex(QStringList dataFolders)
    : m_dataFolders(std::move(dataFolders))
{ }

QStringList DesktopEntryIndex::defaultDataFolders()
{
    return QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
}

const QList<DesktopEntry>& DesktopEntryIndex::entries()
{
    reloadIfChanged();
    return m_entries;
}

void DesktopEntryIndex::reloadIfChanged()
{
    if (m_loaded) {
        // A folder changed within a second before the scan began may change again within the same
        // tick of the file system's clock, which its time would not show: such a folder is scanned
        // again until its time lies well before a scan.
        bool changed = false;
        for (auto it = m_folderTimes.cbegin(); it != m_folderTimes.cend() && !changed; ++it)
            changed = QFileInfo(it.key()).lastModified() != it.value()
                || (it.value().isValid() && it.value().msecsTo(m_scanTime) < 1000);
        if (!changed)
            return;
    }
    m_scanTime = QDateTime::currentDateTime();
    m_entries.clear();
    m_folderTimes.clear();
    m_programPaths.clear();
    QSet<QString> seenIds;
    for (const QString& dataFolder : m_dataFolders) {
        const QString root = dataFolder + QStringLiteral("/applications");
        // Watched even while missing, so that a folder made later is seen.
        m_folderTimes.insert(root, QFileInfo(root).lastModified());
        scan(root, root, seenIds);
    }
    m_loaded = true;
}

void DesktopEntryIndex::scan(const QString& root, const QString& folder, QSet<QString>& seenIds)
{
    // Deep trees are not applications folders; this also bounds a walk through odd mounts.
    constexpr int maximumDepth = 6;
    if (QDir(root).relativeFilePath(folder).count(u'/') >= maximumDepth)
        return;
    const QDir dir(folder);
    if (!dir.exists())
        return;
    if (folder != root)
        m_folderTimes.insert(folder, QFileInfo(folder).lastModified());

    const auto files
        = dir.entryInfoList({QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& file : files) {
        // The desktop file id: the path below the applications folder with "/" turned into "-".
        const QString id = QDir(root).relativeFilePath(file.filePath()).replace(u'/', u'-');
        if (seenIds.contains(id))
            continue;
        seenIds.insert(id);
        auto entry = DesktopEntry::load(file.filePath());
        if (!entry || !entry->isLaunchable())
            continue; // a hidden or broken entry still hides the same id further down
        entry->id = id;
        m_entries << *entry;
    }
    // Symbolic links to folders are not followed: they could loop.
    const auto folders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& sub : folders)
        scan(root, sub.filePath(), seenIds);
}

namespace {

QStringList distinct(const QStringList& names)
{
    QStringList result;
    for (const QString& name : names) {
        if (!name.isEmpty() && !result.contains(name))
            result << name;
    }
    return result;
}

} // namespace

std::optional<DesktopEntry> DesktopEntryIndex::matchWindow(
    const QStringList& windowClasses, const QStringList& applicationIDs, Naming* naming)
{
    const QList<DesktopEntry>& all = entries();
    const QStringList classes = distinct(windowClasses);
    const QStringList ids = distinct(applicationIDs);
    const auto first = [&](auto passes) { return firstVisible(all, passes); };
    const auto named = [&](Naming how) {
        if (naming)
            *naming = how;
    };
    named(Naming::applicationID);

    // What a window says it is: its application id is its desktop file's name.
    for (const QString& id : ids) {
        if (auto found = first([&](const DesktopEntry& e) { return idStem(e) == id; }))
            return found;
    }
    for (const QString& id : ids) {
        if (auto found
            = first([&](const DesktopEntry& e) { return idStem(e).compare(id, Qt::CaseInsensitive) == 0; }))
            return found;
    }
    named(Naming::startupWMClass);
    for (const QString& c : classes) {
        if (auto found = first([&](const DesktopEntry& e) { return e.startupWMClass == c; }))
            return found;
    }
    for (const QString& c : classes) {
        auto found = first([&](const DesktopEntry& e) {
            return !e.startupWMClass.isEmpty() && e.startupWMClass.compare(c, Qt::CaseInsensitive) == 0;
        });
        if (found)
            return found;
    }
    named(Naming::entryName);
    for (const QString& c : classes) {
        if (auto found
            = first([&](const DesktopEntry& e) { return idStem(e).compare(c, Qt::CaseInsensitive) == 0; }))
            return found;
    }
    return std::nullopt;
}

std::optional<DesktopEntry> DesktopEntryIndex::matchCommand(const ProcessInfo& process)
{
    const QList<DesktopEntry>& all = entries();
    const auto candidates = programCandidates(process);

    // The program an interpreter runs (a script, or one given on its command line) is no entry
    // that starts only the interpreter: that one starts a prompt. An entry that names the script,
    // or gives the interpreter fixed arguments the process was given too, is that program's.
    const auto allowed = [&](const DesktopEntry& e, int score) {
        if (!process.runsProgram)
            return true;
        return (!process.script.isEmpty() && namesScript(e, process.script)) || score >= 2;
    };

    int bestScore = -1;
    bool bestVisible = false;
    const DesktopEntry* best = nullptr;
    for (const DesktopEntry& entry : all) {
        const int score = commandScore(entry, process, candidates);
        if (score < 0 || !allowed(entry, score))
            continue;
        const bool visible = !entry.noDisplay;
        if (!best || (visible && !bestVisible) || (visible == bestVisible && score > bestScore)) {
            best = &entry;
            bestScore = score;
            bestVisible = visible;
        }
    }
    if (best)
        return *best;
    return std::nullopt;
}

std::optional<DesktopEntry> DesktopEntryIndex::match(
    const ProcessInfo& process, const QStringList& windowClasses, const QStringList& applicationIDs)
{
    if (auto named = matchWindow(windowClasses, applicationIDs))
        return named;
    return matchCommand(process);
}

std::optional<DesktopEntry> DesktopEntryIndex::entryWithId(const QString& id)
{
    if (id.isEmpty())
        return std::nullopt;
    for (const DesktopEntry& entry : entries()) {
        if (entry.id == id)
            return entry;
    }
    return std::nullopt;
}

std::optional<QString> DesktopEntryIndex::programOf(const DesktopEntry& entry)
{
    const auto shape = commandShape(entry);
    if (!shape)
        return std::nullopt;
    if (!m_programPaths.contains(shape->program)) {
        const QString path = shape->program.startsWith(u'/') ? shape->program
                                                             : QStandardPaths::findExecutable(shape->program);
        m_programPaths.insert(shape->program, path.isEmpty() ? QString() : canonical(path));
    }
    const QString resolved = m_programPaths.value(shape->program);
    return resolved.isEmpty() ? shape->program : resolved;
}

std::optional<DesktopEntry> DesktopEntryIndex::findByName(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    const QList<DesktopEntry>& all = entries();
    if (auto found = firstVisible(
            all, [&](const DesktopEntry& e) { return idStem(e).compare(name, Qt::CaseInsensitive) == 0; }))
        return found;
    return firstVisible(
        all, [&](const DesktopEntry& e) { return e.name.compare(name, Qt::CaseInsensitive) == 0; });
}

} // namespace pelvane
