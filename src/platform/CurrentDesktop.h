#pragma once

#include <QObject>

namespace pelvane {

// News of the user switching to another workspace (virtual desktop).
class CurrentDesktop : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Reports switches from now on, or stops reporting them; nothing is watched while off.
    virtual void setWatching(bool watching) = 0;

signals:
    void changed();
};

} // namespace pelvane
