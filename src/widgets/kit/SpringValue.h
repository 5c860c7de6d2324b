#pragma once

#include "widgets/kit/Spring.h"

#include <QObject>

class QWidget;

namespace pelvane {

class SpringAnimation;

// A number a view draws that follows its target along a spring. Nothing runs while the value sits
// still, and a change the user cannot see (the view is hidden) jumps straight to the target; so does
// one whose view's window is concealed, and a motion under way lands when its window is concealed.
// A view that shows the value only to some resolution (a ring a quarter of a pixel) hears of a
// motion's steps only as they add up to that, and of its end always: frames that would draw
// nothing new are not drawn, and the motion ends once the spring stays that close to its target.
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

signals:
    void valueChanged();

private:
    void setValue(double value);
    void step(double value);
    QWidget* view() const;

    Spring m_spring;
    SpringAnimation* m_animation;
    double m_value;
    double m_target;
    double m_resolution = 0;
    QMetaObject::Connection m_concealment;
};

} // namespace pelvane
