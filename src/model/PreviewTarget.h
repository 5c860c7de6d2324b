#pragma once

#include "core/bar/RunningApp.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace pelvane {

// The application whose windows the window previews show.
struct PreviewTarget {
    qint32 pid = 0; // the application's first process
    QString name; // empty when the application has none
    // The icon the application names (a theme name or a file path), resolved by the view that shows
    // it; empty when it names none.
    QString icon;
    // Every process of the application, whose windows are all shown; empty stands for `pid` alone.
    QList<qint32> pids = {};
    // What tells the application apart from others that one of its processes shows as well (its
    // RunningApp::key), and its own windows where that process shows theirs too (empty: every
    // window of its processes).
    QString key = {};
    QList<quint64> windows = {};

    QList<qint32> processes() const { return pids.isEmpty() ? QList<qint32> {pid} : pids; }
    bool owns(quint64 window) const { return windows.isEmpty() || windows.contains(window); }

    static PreviewTarget of(const RunningApp& app)
    {
        return PreviewTarget {app.pid, app.name, app.icon, app.processes(), app.key, app.windows};
    }

    // One application is one target, whatever its name or icon reads at the moment. A process that
    // joins or leaves it shows the next time it is loaded.
    friend bool operator==(const PreviewTarget& a, const PreviewTarget& b)
    {
        return a.pid == b.pid && a.key == b.key;
    }
};

} // namespace pelvane
