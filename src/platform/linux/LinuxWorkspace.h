#pragma once

#include "platform/Workspace.h"
#include "platform/linux/DesktopEntryIndex.h"
#include "platform/linux/ManagedWindows.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QUrl>
#include <functional>

namespace pelvane {

class DesktopOpener;

// The workspace of a Linux desktop. A running application is a desktop entry with the windows the
// window manager lists that belong to it, whatever processes show them; each window is matched on
// its own when it appears, in this order: the application id it states against the entries' names;
// a launch of this workspace that its process is or descends from (through a wrapper that shows no
// window of its own), unless the entry launched names windows of another class; its WM_CLASS
// against the entries' StartupWMClass, then their names; what other launchers recorded
// (GIO_LAUNCHED_DESKTOP_FILE, the startup id); then its process's command line. Every window of the
// program the desktop opens folders with is the folder application's. A window no entry names
// belongs to the application of its WM_CLASS and its program together, or of its program where it
// states no class. An application to open is a desktop entry (".desktop"), started by its Exec line
// without a shell and with the desktop's launch record in its environment. An application bundle
// path ("Editor.app") stands for the installed desktop entry of that name.
class LinuxWorkspace final : public Workspace {
    Q_OBJECT
public:
    // Starts `program` with `arguments` in `workingDirectory` (empty: the current one), detached
    // and without a shell, with `environment` (NAME=value texts) added to this program's and
    // GIO_LAUNCHED_DESKTOP_FILE_PID set to the started process's id; gives that id, or why it could
    // not be started.
    using Launcher = std::function<std::expected<qint64, Error>(const QString& program,
        const QStringList& arguments, const QString& workingDirectory, const QStringList& environment)>;
    // Hands a URL to the desktop's default handler and calls `done` once with whether the handler
    // took it: false when none could be started, or none could open it.
    using UrlOpener = std::function<void(const QUrl& url, std::function<void(bool opened)> done)>;
    // Asks the desktop's file manager to show the file (file URL text) selected, and calls `done`
    // once with whether it did.
    using ItemShower = std::function<void(const QString& fileURL, std::function<void(bool shown)> done)>;

    struct Environment {
        ManagedWindows* windows = nullptr; // none: the X11 window manager, when there is one
        QStringList dataFolders = DesktopEntryIndex::defaultDataFolders();
        QString procRoot = QStringLiteral("/proc");
        Launcher launcher; // none: QProcess::startDetached
        UrlOpener urlOpener; // none: the desktop's opener program, watched (DesktopOpener)
        QString opener = QStringLiteral("xdg-open"); // that program
        QString handlerQuery = QStringLiteral("xdg-mime"); // asked first for folders; empty asks nothing
        ItemShower itemShower; // none: org.freedesktop.FileManager1 on the session bus
        // The language desktop entries name their applications in: the user's, whatever language
        // the interface runs in.
        QString language = QLocale::system().name();
    };

    explicit LinuxWorkspace(QObject* parent = nullptr);
    explicit LinuxWorkspace(Environment environment, QObject* parent = nullptr);
    ~LinuxWorkspace() override;

    QList<RunningApplication> runningApplications() const override;
    void openURL(const QString& url, Completion completion = {}) override;
    void openApplication(const QString& url, Completion completion = {}) override;
    using Workspace::activate;
    using Workspace::hide;
    using Workspace::terminate;
    bool activate(qint32 pid, const QString& identity) override;
    bool hide(qint32 pid, const QString& identity) override;
    // Asks the application's windows to close: its documents (standard windows) where it has any,
    // else whatever windows it has. No signal is sent to any process.
    bool terminate(qint32 pid, const QString& identity) override;
    void revealFile(const QString& url, Completion completion = {}) override;
    // A desktop entry's Name (in the user's language); none for anything else, or an entry that
    // cannot be read.
    std::optional<QString> applicationName(const QString& url) const override;
    // For an application bundle path ("Editor.app"), the installed desktop entry of that name that
    // openApplication() starts; any other URL stands for itself.
    std::optional<QString> applicationFile(const QString& url) const override;
    bool hasApplication(const QString& url) const override;

    // The application the desktop opens folders with (file URL text of its desktop entry; empty:
    // none). Every window of the program it starts is that application's, however it was opened:
    // MATE's folder handler stands for every Caja window, which names Caja's own entry.
    void setFileManager(const QString& url);

private:
    // The application a window belongs to, and what it was matched from: matched again only when
    // one of those changes.
    struct WindowMatch {
        qint32 pid = 0;
        QString instanceName;
        QString className;
        QString applicationID;
        QString desktopFile;
        QString startupID;
        std::optional<DesktopEntry> entry;
        QString launchedPath; // the path its launch was asked for, when a launch record found it
        QString key; // RunningApplication::key
        QString name; // when no entry names it
    };
    // A launch this workspace made.
    struct Launch {
        qint32 pid = 0;
        QString path; // what was asked to open: a desktop entry, or a bundle path
        QString startupID;
    };
    // A launch a process descends from: the path asked to open (empty: none), and whether this
    // workspace made it.
    struct LaunchFound {
        QString path;
        bool own = false;
    };
    WindowMatch matchWindow(const ManagedWindow& window, const QSet<qint32>& showingWindows) const;
    // The launch that the process `pid` descends from: its own or an ancestor's (one that shows no
    // window of its own), by this workspace's records or the environment's.
    LaunchFound launchOf(qint32 pid, const QString& startupID, const QSet<qint32>& showingWindows) const;
    // Whether the entries `a` and `b` start one program: `a` hands over to the program of `b`.
    bool startsSameProgram(const DesktopEntry& a, const DesktopEntry& b) const;
    // Whether the window, which named `entry` (if any) in the way `naming` says, is one of the file
    // manager's; `process` is read when needed and kept.
    bool isFileManagerWindow(const ManagedWindow& window, const std::optional<DesktopEntry>& entry,
        DesktopEntryIndex::Naming naming, std::optional<ProcessInfo>& process) const;
    // The windows of the application with this identity (or else of the one that `pid` belongs
    // to), not the Dock's own.
    QList<ManagedWindow> windowsOfApplication(qint32 pid, const QString& identity) const;

    // The desktop entry the application at `path` (a desktop entry, or a bundle path standing for
    // the entry of its name) starts from: the one rule for launching and for showing it.
    std::expected<DesktopEntry, Error> applicationAt(const QString& path) const;
    // Opens `url` with the desktop's handler; completes with why it could not.
    void openWithHandler(const QString& url, Completion completion);
    void showItemOnSessionBus(const QString& fileURL, std::function<void(bool shown)> done);
    void windowsChanged();
    void activeWindowChanged();
    QList<quint32> windowsOf(qint32 pid, const QString& identity) const;
    void finish(Completion completion, std::optional<Error> error);

    Environment m_environment;
    std::unique_ptr<ManagedWindows> m_ownWindows;
    std::unique_ptr<DesktopOpener> m_opener; // when no URL opener was given
    ManagedWindows* m_windows;
    mutable DesktopEntryIndex m_index;
    mutable QHash<quint32, WindowMatch> m_matches; // by window id
    // The launches this workspace made, the latest last; a few dozen are kept.
    mutable QList<Launch> m_launches;
    // The entry the desktop opens folders with, when it names one.
    std::optional<DesktopEntry> m_fileManager;
    quint64 m_launchCount = 0;
    QList<RunningApplication> m_known; // as last announced
    // Names read from desktop entries, by path and language, so a redrawn title reads no file.
    mutable QHash<QString, QString> m_names;
    QString m_front; // the identity of the application in front, as last announced
};

} // namespace pelvane
