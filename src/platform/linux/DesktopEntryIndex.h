#pragma once

#include "platform/linux/DesktopEntry.h"
#include "platform/linux/ProcessInfo.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>
#include <optional>

namespace pelvane {

// The installed applications: every desktop entry in the "applications" folders of the XDG data
// folders, and the rules that tie a running process to one of them.
class DesktopEntryIndex {
public:
    // `dataFolders` in order of precedence (the user's own first); an entry of an earlier folder
    // hides one with the same desktop file id in a later folder.
    explicit DesktopEntryIndex(QStringList dataFolders = defaultDataFolders());

    // $XDG_DATA_HOME and $XDG_DATA_DIRS, with their defaults.
    static QStringList defaultDataFolders();

    // The launchable entries, in order of precedence; read again when an applications folder
    // changed since the last look.
    const QList<DesktopEntry>& entries();

    // The application a window names itself: in order, an entry whose desktop file id is one of
    // `applicationIDs` (_GTK_APPLICATION_ID, _KDE_NET_WM_DESKTOP_FILE), an entry whose
    // StartupWMClass names one of `windowClasses` (the WM_CLASS names, best first), an entry whose
    // desktop file id does. Visible entries win over NoDisplay ones. `naming`, when given, tells how
    // the window named the entry that was found.
    enum class Naming { applicationID, startupWMClass, entryName };
    std::optional<DesktopEntry> matchWindow(
        const QStringList& windowClasses, const QStringList& applicationIDs, Naming* naming = nullptr);
    // The application whose command starts the process's program (the most specific command wins;
    // visible entries win over NoDisplay ones). A program an interpreter runs (a script, "-c", "-m")
    // never gets an entry that starts only its interpreter.
    std::optional<DesktopEntry> matchCommand(const ProcessInfo& process);
    // matchWindow(), else matchCommand().
    std::optional<DesktopEntry> match(
        const ProcessInfo& process, const QStringList& windowClasses, const QStringList& applicationIDs = {});

    // The launchable entry of that desktop file id ("org.example.Mail.desktop"); none when there is
    // none.
    std::optional<DesktopEntry> entryWithId(const QString& id);
    // The program the entry's command starts (canonical when it is found), with an "env" prefix left
    // out; none when its command cannot be read.
    std::optional<QString> programOf(const DesktopEntry& entry);

    // The application that an application bundle name ("Editor" of Editor.app) stands for on this
    // system: the entry whose desktop file id or name is that name, ignoring case.
    std::optional<DesktopEntry> findByName(const QString& name);

private:
    // A path or argument of a process that could name its program.
    struct ProgramCandidate {
        QString name; // the last path component
        QString canonical; // the canonical path; empty when it is no path
        bool isScript = false; // the first argument, which an interpreter runs
    };
    static QList<ProgramCandidate> programCandidates(const ProcessInfo& process);
    void reloadIfChanged();
    int commandScore(
        const DesktopEntry& entry, const ProcessInfo& process, const QList<ProgramCandidate>& candidates);
    void scan(const QString& root, const QString& folder, QSet<QString>& seenIds);

    QStringList m_dataFolders;
    QList<DesktopEntry> m_entries;
    QHash<QString, QDateTime> m_folderTimes; // every scanned folder and its modification time
    QHash<QString, QString> m_programPaths; // a command's program to the canonical file it runs
    bool m_loaded = false;
    QDateTime m_scanTime; // when the last scan began
};

} // namespace pelvane
