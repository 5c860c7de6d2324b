/*
 * Matches an animation's running or paused state to its view's sight, on each change of either.
 */
#include "widgets/kit/PausedOutOfSight.h"

#include <QAbstractAnimation>

namespace pelvane {

PausedOutOfSight::PausedOutOfSight(QWidget& view, QAbstractAnimation& animation)
    : QObject(&animation)
    , m_animation(animation)
    , m_sight(view, [this] { follow(); })
{
    connect(&animation, &QAbstractAnimation::stateChanged, this, [this] { follow(); });
}

void PausedOutOfSight::follow()
{
    // A stopped animation fits neither branch and is left alone. pause() raises stateChanged and
    // re-enters here, where Paused out of sight also fits neither.
    const bool inSight = m_sight.isInSight();
    if (!inSight && m_animation.state() == QAbstractAnimation::Running)
        m_animation.pause();
    else if (inSight && m_animation.state() == QAbstractAnimation::Paused)
        m_animation.resume();
}

} // namespace pelvane
