#include "widgets/kit/SpringValue.h"

#include <QSignalBlocker>

namespace pelvane {

SpringValue::SpringValue(Spring spring, double value, QObject* parent)
    : QObject(parent)
    , m_spring(spring)
    , m_animation(new SpringAnimation(spring, this))
    , m_value(value)
    , m_target(value)
{
    connect(m_animation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setValue(value.toDouble()); });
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
    if (!animated) {
        setValue(target);
        return;
    }
    {
        // A stopped animation given new ends reports the value at its old progress; that is no
        // value of this motion.
        const QSignalBlocker quiet(m_animation);
        m_animation->setSpring(m_spring);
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
    setValue(m_target);
}

void SpringValue::setValue(double value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged();
}

} // namespace pelvane
