#pragma once

#include "core/settings/DockEdge.h"

#include <QObject>
#include <QPointF>

class QSequentialAnimationGroup;

namespace pelvane {

// The bounce of an application that is launching: the icon rises, falls back, rests for a beat
// and rises again for as long as the launch lasts. `phase` runs 0 -> 1 -> 0 -> 0; the rise slows
// to the top, the fall speeds to the bottom.
class LaunchBounce final : public QObject {
    Q_OBJECT
public:
    static constexpr int stepMilliseconds = 280;

    explicit LaunchBounce(QObject* parent = nullptr);

    bool isActive() const { return m_active; }
    // Starting runs the cycle from the rest position; stopping puts the icon back at rest at once.
    void setActive(bool active);

    qreal phase() const { return m_phase; }

    // How far content is moved in a phase: `height` × phase away from the screen edge.
    static QPointF offset(DockEdge edge, qreal height, qreal phase);

    // The running cycle, for tests that step through it.
    QSequentialAnimationGroup* animation() const { return m_cycle; }

signals:
    void phaseChanged();

private:
    void setPhase(qreal phase);

    bool m_active = false;
    qreal m_phase = 0;
    QSequentialAnimationGroup* m_cycle;
};

} // namespace pelvane
