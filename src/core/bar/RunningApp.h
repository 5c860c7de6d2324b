#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace pelvane {

// A running application as the bar shows it: what the workspace reports about it, kept as plain
// values so the bar's rules need no operating-system service.
struct RunningApp {
    qint32 pid = 0; // its first process

    // The name shown to the user; empty when it has none.
    QString name;
    // The file URL text of its application bundle or desktop entry; none when it is not known.
    std::optional<QString> bundleURL;
    // The icon the application names (a theme name or a file path); empty for none.
    QString icon;
    // Every process of the application, `pid` first; empty stands for `pid` alone. Its windows are
    // the windows of all of them.
    QList<qint32> pids = {};
    // What tells it apart from every other running application (its desktop entry, or the program
    // it runs); empty: its process `pid`.
    QString key = {};
    // Its own windows, where one of its processes shows another application's windows as well;
    // empty: every window of its processes is its own.
    QList<quint64> windows = {};

    QList<qint32> processes() const { return pids.isEmpty() ? QList<qint32> {pid} : pids; }
    // The same text for the same application as long as it runs, whichever of its processes come
    // and go.
    QString identity() const { return key.isEmpty() ? QString::number(pid) : key; }

    // Whether the window (of one of its processes) is its own.
    bool owns(quint64 window) const { return windows.isEmpty() || windows.contains(window); }

    friend bool operator==(const RunningApp&, const RunningApp&) = default;
};

} // namespace pelvane
