#pragma once

#include "widgets/kit/FrameClock.h"
#include "widgets/kit/Spring.h"

#include <QObject>

class QWidget;

namespace pelvane {

// A number a view draws that follows its target along a spring. Nothing runs while the value sits
// still, and a change the user cannot see (the view is hidden) jumps straight to the target; so does
// one whose view's window is concealed, and a motion under way lands when its window is concealed.
// A view that shows the value only to some resolution (a ring a quarter of a pixel) hears of a
// motion's steps only as they add up to that, and of its end always: the motion asks the frame clock
// only for the frames that draw something new, and ends once the spring stays within what the view
// calls settled (half a pixel, 1/255 of opacity) of its target, asking for nothing after.
class SpringValue final : public QObject {
    Q_OBJECT
public:
    SpringValue(Spring spring, double value, QObject* parent = nullptr);

    double value() const { return m_value; }
    double target() const { return m_target; }
    bool isAnimating() const;
    const Spring& spring() const { return m_spring; }
    // The spring of the motions that start from now on; one under way keeps its own.
    void setSpring(Spring spring);

    // Moves towards `target`, along the spring when `animated`, at once otherwise.
    void setTarget(double target, bool animated);
    // Ends a running motion at its target.
    void finish();
    // The smallest change of the value its view shows; 0 (reports every step) until set. A motion
    // shorter than that jumps.
    double resolution() const { return m_resolution; }
    void setResolution(double resolution) { m_resolution = resolution; }
    // How close to its target a motion counts as settled; the resolution unless set.
    double settledWithin() const { return m_settledWithin > 0 ? m_settledWithin : m_resolution; }
    void setSettledWithin(double distance) { m_settledWithin = distance; }

signals:
    void valueChanged();

private:
    void setValue(double value);
    // The value of the motion under way `seconds` after it started.
    double valueAt(double seconds) const;
    // Asks for the frame at which the value will have moved by the resolution, or the last one.
    void askNextFrame(double seconds);
    void frame();
    void stopMotion();
    QWidget* view() const;

    Spring m_spring;
    FrameClock::Request m_frames {[this] { frame(); }};
    double m_value;
    double m_target;
    double m_resolution = 0;
    double m_settledWithin = 0;
    // The motion under way: its spring, start, length and the frame it asked for.
    bool m_moving = false;
    quint64 m_motion = 0;
    Spring m_motionSpring;
    double m_from = 0;
    std::chrono::milliseconds m_startedAt {0};
    double m_duration = 0;
    double m_dueAt = 0;
    bool m_landing = false;
    QMetaObject::Connection m_concealment;
};

} // namespace pelvane
