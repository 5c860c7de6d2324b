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
    // The script an interpreter runs, as its command line shows it (the first argument, a file that
    // starts with "#!" or is given to a known interpreter), made absolute; empty for any other
    // process.
    QString script;

    friend bool operator==(const ProcessInfo&, const ProcessInfo&) = default;

    // Reads process `pid` under `procRoot` ("/proc" on a live system); none when it is gone.
    static std::optional<ProcessInfo> read(qint32 pid, const QString& procRoot = QStringLiteral("/proc"));
};

} // namespace pelvane
