/*
 * Runs an endless three-step animation cycle while active and passes its values through setPhase,
 * which stores the phase and signals each change; offset() turns a phase into a displacement for
 * one edge.
 */
#include "dock/bar/LaunchBounce.h"

#include "widgets/kit/Easing.h"

#include <QPauseAnimation>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>

namespace pelvane {

LaunchBounce::LaunchBounce(QObject* parent)
    : QObject(parent)
    , m_cycle(new QSequentialAnimationGroup(this))
{
    auto step = [this](qreal from, qreal to, const QEasingCurve& curve) {
        // The cycle group is the parent, so it owns its steps and deletes them with itself.
        auto* animation = new QVariantAnimation(m_cycle);
        animation->setStartValue(from);
        animation->setEndValue(to);
        animation->setDuration(stepMilliseconds);
        animation->setEasingCurve(curve);
        connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setPhase(value.toReal()); });
        m_cycle->addAnimation(animation);
    };
    step(0, 1, Easing::easeOut());
    step(1, 0, Easing::easeIn());
    // The cycle returns from its last phase (0) to its first (0): a step without motion.
    m_cycle->addPause(stepMilliseconds);
    m_cycle->setLoopCount(-1);
}

void LaunchBounce::setActive(bool active)
{
    if (active == m_active)
        return;
    // Set before the cycle starts, because setPhase turns each value into 0 while the bounce is
    // inactive.
    m_active = active;
    if (active) {
        m_cycle->start();
    } else {
        m_cycle->stop();
        setPhase(0);
    }
}

QPointF LaunchBounce::offset(DockEdge edge, qreal height, qreal phase)
{
    // Height 19.2 at phase 0.5 gives 9.6; a bottom Dock returns (0, -9.6), since y grows downward.
    const qreal distance = height * phase;
    switch (edge) {
    case DockEdge::left:
        return QPointF(distance, 0);
    case DockEdge::bottom:
        return QPointF(0, -distance);
    case DockEdge::right:
        return QPointF(-distance, 0);
    }
    return {};
}

void LaunchBounce::setPhase(qreal phase)
{
    // A step value that arrives while inactive cannot leave the icon lifted.
    if (!m_active)
        phase = 0;
    if (phase == m_phase)
        return;
    m_phase = phase;
    emit phaseChanged();
}

} // namespace pelvane
