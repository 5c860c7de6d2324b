#pragma once

#include <QIcon>
#include <QString>
#include <QtGlobal>

namespace pelvane {

// The application whose windows the window previews show.
struct PreviewTarget {
    qint32 pid = 0;
    QString name; // empty when the application has none
    QIcon icon; // null when the application names none

    // One application is one target, whatever its name or icon reads at the moment.
    friend bool operator==(const PreviewTarget& a, const PreviewTarget& b) { return a.pid == b.pid; }
};

} // namespace pelvane
