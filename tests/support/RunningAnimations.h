#pragma once

#include <QAbstractAnimation>
#include <QObject>

namespace pelvane {

// How many animations owned by `root` or anything under it are running: a view at rest runs none.
inline int runningAnimations(const QObject& root)
{
    int running = 0;
    for (const QAbstractAnimation* animation : root.findChildren<QAbstractAnimation*>())
        running += animation->state() == QAbstractAnimation::Running ? 1 : 0;
    return running;
}

} // namespace pelvane
