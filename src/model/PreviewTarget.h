#pragma once

#include <QString>
#include <QtGlobal>

namespace pelvane {

// The application whose windows the window previews show.
struct PreviewTarget {
    qint32 pid = 0;
    QString name; // empty when the application has none
    // The icon the application names (a theme name or a file path), resolved by the view that shows
    // it; empty when it names none.
    QString icon;

    // One application is one target, whatever its name or icon reads at the moment.
    friend bool operator==(const PreviewTarget& a, const PreviewTarget& b) { return a.pid == b.pid; }
};

} // namespace pelvane
