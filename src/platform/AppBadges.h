#pragma once

#include <QMap>
#include <QObject>
#include <QString>

namespace pelvane {

// The badges other applications ask docks to show on their icons (unread counts, alerts), as they
// announce them: nothing is asked for again and again. Main thread only.
class AppBadges : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Badge texts keyed by the path of the application's file (its desktop entry), as found on disk,
    // not yet made canonical. An application that is not in any Dock keeps its badge here, so an item
    // added later shows it.
    virtual QMap<QString, QString> badges() const = 0;

signals:
    void badgesChanged();
};

} // namespace pelvane
