#pragma once

#include "widgets/kit/SpringValue.h"

#include <QAbstractAnimation>
#include <QObject>

namespace pelvane {

// How many animations and spring motions owned by `root` or anything under it are running: a view at
// rest runs none.
inline int runningAnimations(const QObject& root)
{
    int running = 0;
    for (const QAbstractAnimation* animation : root.findChildren<QAbstractAnimation*>())
        running += animation->state() == QAbstractAnimation::Running ? 1 : 0;
    for (const SpringValue* motion : root.findChildren<SpringValue*>())
        running += motion->isAnimating() ? 1 : 0;
    return running;
}

} // namespace pelvane
