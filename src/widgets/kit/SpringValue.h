#pragma once

#include "widgets/kit/Spring.h"

#include <QObject>

namespace pelvane {

class SpringAnimation;

// A number a view draws that follows its target along a spring. Nothing runs while the value sits
// still, and a change the user cannot see (the view is hidden) jumps straight to the target.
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

signals:
    void valueChanged();

private:
    void setValue(double value);

    Spring m_spring;
    SpringAnimation* m_animation;
    double m_value;
    double m_target;
};

} // namespace pelvane
