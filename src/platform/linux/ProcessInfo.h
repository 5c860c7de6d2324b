#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace pelvane {

// What the kernel tells about a running process, read from /proc.
struct ProcessInfo {
    qint32 pid = 0;
    QString executable; // the target of /proc/<pid>/exe; empty when it cannot be read
    QStringList commandLine;
    QString name; // /proc/<pid>/comm
    QString workingFolder; // the target of /proc/<pid>/cwd; empty when it cannot be read
    qint32 parent = 0; // the parent process; 0 when unknown
    // The script an interpreter runs, as its command line shows it (the first argument, a file given
    // to the interpreter its "#!" line names or to a known interpreter), made absolute; empty for
    // any other process: an editor or viewer given a script stays itself.
    QString script;
    // An interpreter that runs a program of the user's (a script, or one given by "-c", "-m" or "-e"),
    // rather than its own prompt.
    bool runsProgram = false;
    // What tells the program the process runs from another of the same executable: its script, the
    // program an interpreter or a runtime (Java, Wine) was given on its command line, else its
    // executable. Two windows of one class are one application only where this is the same.
    QString program;

    friend bool operator==(const ProcessInfo&, const ProcessInfo&) = default;

    // Reads process `pid` under `procRoot` ("/proc" on a live system); none when it is gone.
    static std::optional<ProcessInfo> read(qint32 pid, const QString& procRoot = QStringLiteral("/proc"));

    // What the desktop recorded in a process's environment when it launched an application.
    struct Launch {
        QString desktopFile; // GIO_LAUNCHED_DESKTOP_FILE: the entry launched
        qint32 desktopFilePid = 0; // GIO_LAUNCHED_DESKTOP_FILE_PID: the process launched for it
        QString startupID; // DESKTOP_STARTUP_ID

        friend bool operator==(const Launch&, const Launch&) = default;
    };
    // The launch record in the environment of process `pid`; empty when it has none or it cannot be
    // read (another user's process).
    static Launch readLaunch(qint32 pid, const QString& procRoot = QStringLiteral("/proc"));

    // The parent of process `pid`; 0 when it is gone or unknown.
    static qint32 parentOf(qint32 pid, const QString& procRoot = QStringLiteral("/proc"));

    // `path` made absolute against the process's working folder `workingFolder`; empty for a relative
    // path where that folder is unknown.
    static QString absolute(const QString& path, const QString& workingFolder);

    // Whether `executable` is a program known to run the file named by its first argument.
    static bool isKnownInterpreter(const QString& executable);
};

} // namespace pelvane
