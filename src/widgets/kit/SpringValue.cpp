#include "widgets/kit/SpringValue.h"

#include "widgets/kit/WindowConcealment.h"

#include <QWidget>

#include <cmath>

namespace pelvane {

SpringValue::SpringValue(Spring spring, double value, QObject* parent)
    : QObject(parent)
    , m_spring(spring)
    , m_value(value)
    , m_target(value)
{ }

QWidget* SpringValue::view() const
{
    return qobject_cast<QWidget*>(parent());
}

bool SpringValue::isAnimating() const
{
    return m_moving;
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
    stopMotion();
    QWidget* view = this->view();
    // Nobody sees a motion in a concealed window, nor one that would not take a whole frame or move
    // the value by what its view shows.
    const bool seen = !view || !WindowConcealment::isConcealed(*view);
    // The motion ends once the spring stays within what the view calls settled of the target.
    const double distance = std::abs(target - m_value);
    const double settled = settledWithin();
    const double tolerance = settled > 0 && distance > 0 ? std::max(0.001, settled / distance) : 0.001;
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
    m_moving = true;
    ++m_motion;
    m_motionSpring = m_spring;
    m_from = m_value;
    m_startedAt = FrameClock::shared().now();
    m_duration = seconds;
    askNextFrame(0);
}

void SpringValue::finish()
{
    if (!isAnimating())
        return;
    stopMotion();
    setValue(m_target);
}

void SpringValue::stopMotion()
{
    m_moving = false;
    m_frames.withdraw();
    disconnect(m_concealment);
}

double SpringValue::valueAt(double seconds) const
{
    return m_from + (m_target - m_from) * m_motionSpring.value(seconds);
}

void SpringValue::askNextFrame(double seconds)
{
    // Frames whose step would be too small to show are not asked for: the next one asked is the
    // first that moves the value by the resolution, or the end.
    const double frame = FrameClock::frameInterval.count() / 1000.0;
    double next = seconds + frame;
    while (next < m_duration && std::abs(valueAt(next) - m_value) < m_resolution)
        next += frame;
    m_landing = next >= m_duration;
    m_dueAt = std::min(next, m_duration);
    m_frames.ask(m_startedAt + std::chrono::milliseconds(qint64(std::ceil(m_dueAt * 1000))));
}

void SpringValue::frame()
{
    if (m_landing) {
        stopMotion();
        setValue(m_target);
        return;
    }
    // A frame served a little before the moment asked for draws the value of that moment.
    const double seconds
        = std::max(m_dueAt, double((FrameClock::shared().now() - m_startedAt).count()) / 1000.0);
    if (seconds >= m_duration) {
        stopMotion();
        setValue(m_target);
        return;
    }
    const quint64 motion = m_motion;
    setValue(valueAt(seconds));
    // Whoever heard of the step may have given a new target, which started a motion of its own.
    if (m_moving && motion == m_motion)
        askNextFrame(seconds);
}

void SpringValue::setValue(double value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged();
}

} // namespace pelvane
