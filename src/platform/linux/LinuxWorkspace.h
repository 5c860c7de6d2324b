#pragma once

#include "platform/Workspace.h"
#include "platform/linux/DesktopEntryIndex.h"
#include "platform/linux/ManagedWindows.h"

#include <QHash>
#include <QLocale>
#include <QUrl>
#include <functional>

namespace pelvane {

class DesktopOpener;

// The workspace of a Linux desktop. A running application is a desktop entry with the processes
// whose windows the window manager lists and that belong to it (by their windows' application id or
// class, else by their program): however many processes it runs, it is one application. A process
// no entry names is an application of its own, and one with every other process of the same
// program (or script). An application to open is a desktop entry (".desktop"), started by its Exec
// line without a shell. An application bundle path ("Editor.app") stands for the installed desktop
// entry of that name.
class LinuxWorkspace final : public Workspace {
    Q_OBJECT
public:
    // Starts `program` with `arguments` in `workingDirectory` (empty: the current one), detached
    // and without a shell; gives its process id, or why it could not be started.
    using Launcher = std::function<std::expected<qint64, Error>(
        const QString& program, const QStringList& arguments, const QString& workingDirectory)>;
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
    bool activate(qint32 pid) override;
    bool hide(qint32 pid) override;
    bool terminate(qint32 pid) override;
    void revealFile(const QString& url, Completion completion = {}) override;
    // A desktop entry's Name (in the user's language); none for anything else, or an entry that
    // cannot be read.
    std::optional<QString> applicationName(const QString& url) const override;
    // For an application bundle path ("Editor.app"), the installed desktop entry of that name that
    // openApplication() starts; any other URL stands for itself.
    std::optional<QString> applicationFile(const QString& url) const override;
    bool hasApplication(const QString& url) const override;

private:
    // The application a process belongs to.
    struct Match {
        // What the match was made from; matched again when they change.
        QStringList windowClasses;
        QStringList applicationIDs;
        std::optional<DesktopEntry> entry;
        QString key; // RunningApplication::key
        QString name; // when no entry names it
    };
    Match matchProcess(qint32 pid, const QStringList& classes, const QStringList& applicationIDs) const;
    // Every process of the application that `pid` belongs to, in order; `pid` alone when it shows
    // no window.
    QList<qint32> processesOf(qint32 pid) const;

    // The desktop entry the application at `path` (a desktop entry, or a bundle path standing for
    // the entry of its name) starts from: the one rule for launching and for showing it.
    std::expected<DesktopEntry, Error> applicationAt(const QString& path) const;
    // Opens `url` with the desktop's handler; completes with why it could not.
    void openWithHandler(const QString& url, Completion completion);
    void showItemOnSessionBus(const QString& fileURL, std::function<void(bool shown)> done);
    void windowsChanged();
    void activeWindowChanged();
    QList<quint32> windowsOf(qint32 pid) const;
    void finish(Completion completion, std::optional<Error> error);

    Environment m_environment;
    std::unique_ptr<ManagedWindows> m_ownWindows;
    std::unique_ptr<DesktopOpener> m_opener; // when no URL opener was given
    ManagedWindows* m_windows;
    mutable DesktopEntryIndex m_index;
    mutable QHash<qint32, Match> m_matches;
    // Processes this workspace started, and the application path they were started for.
    mutable QHash<qint64, QString> m_launched;
    QList<RunningApplication> m_known; // as last announced
    // Names read from desktop entries, by path and language, so a redrawn title reads no file.
    mutable QHash<QString, QString> m_names;
    QString m_front; // the identity of the application in front, as last announced
};

} // namespace pelvane
