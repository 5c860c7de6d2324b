#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace pelvane {

// One application the workspace lists as running. On Linux an application is known by its desktop
// entry, which stands where an application bundle stands on macOS; an application may run as
// several processes (a terminal that starts one per window), and they are all one application.
struct RunningApplication {
    // How the application takes part in the desktop: a regular one has windows in the task bar and
    // can come to the front; an accessory has only panels or docks; a prohibited one has no windows.
    enum class ActivationPolicy { regular, accessory, prohibited };

    qint32 pid = 0; // the first of its processes, by which the workspace's requests take it
    QString name; // the name shown to the user; empty when it has none
    // The file URL text of its application bundle or desktop entry; none when it is not known.
    std::optional<QString> bundleURL;
    QString icon; // the icon its desktop entry names (a theme name or a file path); empty: none
    ActivationPolicy activationPolicy = ActivationPolicy::regular;
    bool isFrontmost = false;
    bool isFinishedLaunching = true;
    // Every process of the application, `pid` first; empty stands for `pid` alone.
    QList<qint32> pids = {};
    // What tells the application apart from every other while it runs (its desktop entry, or the
    // program or script it runs when no entry names it); empty: its process `pid`.
    QString key = {};
    // Its own windows, where one of its processes shows another application's windows as well (one
    // program showing two applications); empty: every window of its processes is its own.
    QList<quint64> windows = {};

    QList<qint32> processes() const { return pids.isEmpty() ? QList<qint32> {pid} : pids; }
    QString identity() const { return key.isEmpty() ? QString::number(pid) : key; }

    friend bool operator==(const RunningApplication&, const RunningApplication&) = default;
};

} // namespace pelvane
