#include "widgets/kit/SpringValue.h"

#include "widgets/kit/FrameClock.h"
#include "widgets/kit/WindowConcealment.h"

#include <QSignalBlocker>
#include <QWidget>

#include <cmath>

namespace pelvane {

SpringValue::SpringValue(Spring spring, double value, QObject* parent)
    : QObject(parent)
    , m_spring(spring)
    , m_animation(new SpringAnimation(spring, this))
    , m_value(value)
    , m_target(value)
{
    connect(m_animation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { step(value.toDouble()); });
    connect(m_animation, &QAbstractAnimation::finished, this, [this] {
        disconnect(m_concealment);
        setValue(m_target);
    });
}

QWidget* SpringValue::view() const
{
    return qobject_cast<QWidget*>(parent());
}

bool SpringValue::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void SpringValue::setSpring(Spring spring)
{
    m_spring = spring;
}

void SpringValue::setTarget(double target, bool animated)
{
    if (target == m_target && (isAnimating() || target == m_value))
        return;
    m_target = target;
    m_animation->stop();
    disconnect(m_concealment);
    QWidget* view = this->view();
    // Nobody sees a motion in a concealed window, nor one that would not take a whole frame or move
    // the value by what its view shows.
    const bool seen = !view || !WindowConcealment::isConcealed(*view);
    // The motion ends once the spring stays within what the view shows of the target.
    const double distance = std::abs(target - m_value);
    const double tolerance
        = m_resolution > 0 && distance > 0 ? std::max(0.001, m_resolution / distance) : 0.001;
    const double seconds = m_spring.settlingDuration(tolerance);
    const bool visible
        = distance >= m_resolution && seconds * 1000 >= double(FrameClock::frameInterval.count());
    if (!animated || !seen || !visible) {
        setValue(target);
        return;
    }
    if (view) {
        m_concealment = connect(&WindowConcealment::of(*view->window()), &WindowConcealment::concealedChanged,
            this, [this, view] {
                if (WindowConcealment::isConcealed(*view))
                    finish();
            });
    }
    {
        // A stopped animation given new ends reports the value at its old progress; that is no
        // value of this motion.
        const QSignalBlocker quiet(m_animation);
        m_animation->setSpring(m_spring);
        m_animation->setDuration(std::max(1, int(std::ceil(seconds * 1000))));
        m_animation->setStartValue(m_value);
        m_animation->setEndValue(target);
    }
    m_animation->start();
}

void SpringValue::finish()
{
    if (!isAnimating())
        return;
    m_animation->stop();
    disconnect(m_concealment);
    setValue(m_target);
}

void SpringValue::step(double value)
{
    // Steps too small to show wait until they add up; the last one (the target exactly) always shows.
    if (value != m_target && std::abs(value - m_value) < m_resolution)
        return;
    setValue(value);
}

void SpringValue::setValue(double value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged();
}

} // namespace pelvane
