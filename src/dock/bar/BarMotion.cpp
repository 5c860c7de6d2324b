/*
 * Plays any number of springs on one clock and works out, for the current frame, what is left of
 * each. add and addTransition stamp their entry with the clock's time and start the clock if it
 * stands still. The readers calculate from m_time when called. updateCurrentTime drops what has
 * settled, announces the frame and then the departures, and stops the clock when nothing is left.
 */
#include "dock/bar/BarMotion.h"

namespace pelvane {

BarMotion::BarMotion(QObject* parent)
    : QAbstractAnimation(parent)
{ }

// After a stop m_time still holds the last run's time, while start() counts from 0 again. An entry
// stamped with the old time would begin late.
int BarMotion::now() const
{
    return state() == QAbstractAnimation::Running ? m_time : 0;
}

void BarMotion::run()
{
    // Starting shows the first frame at once.
    if (state() != QAbstractAnimation::Running)
        start();
}

void BarMotion::add(Spring spring, QHash<QString, SlotValues> slotDisplacements, BarValues barDisplacement)
{
    // A spring over nothing displaced would only cost every frame and every slot a look-up.
    if (slotDisplacements.isEmpty() && barDisplacement == BarValues {})
        return;
    const int startedAt = now();
    m_layers.append(
        Layer {spring, spring.settlingDuration(), startedAt, std::move(slotDisplacements), barDisplacement});
    // The layer has to be in the list by now: with nothing to play, the first frame would find the
    // motion idle and stop it again.
    run();
}

void BarMotion::addTransition(const QString& id, Spring spring, bool appearing)
{
    const std::optional<double> reached = transition(id);
    const int startedAt = now();
    // A slot that was leaving and had come down to 0.4 returns from 0.4 to 1, without a jump.
    const double from = reached.value_or(appearing ? 0.0 : 1.0);
    m_transitions.insert(
        id, Transition {spring, spring.settlingDuration(), startedAt, from, appearing ? 1.0 : 0.0});
    run();
}

// No departed signal follows, even for a slot that was going away.
void BarMotion::cancelTransition(const QString& id)
{
    m_transitions.remove(id);
}

// Exactly 0 from the settling time on, which is what updateCurrentTime tests to drop a layer. With
// 0.25 remaining, a slot that jumped 40 points is drawn 10 points off its target.
double BarMotion::remaining(const Layer& layer) const
{
    const double seconds = (m_time - layer.startedAt) / 1000.0;
    return seconds >= layer.settling ? 0 : 1 - layer.spring.value(seconds);
}

double BarMotion::progress(const Transition& transition) const
{
    const double seconds = (m_time - transition.startedAt) / 1000.0;
    if (seconds >= transition.settling)
        return transition.to;
    return transition.from + (transition.to - transition.from) * transition.spring.value(seconds);
}

BarMotion::SlotValues BarMotion::slotDisplacement(const QString& id) const
{
    SlotValues sum;
    for (const Layer& layer : m_layers) {
        const auto found = layer.slotDisplacements.constFind(id);
        if (found == layer.slotDisplacements.cend())
            continue;
        const double r = remaining(layer);
        sum.start += found->start * r;
        sum.scale += found->scale * r;
    }
    return sum;
}

BarMotion::BarValues BarMotion::barDisplacement() const
{
    BarValues sum;
    for (const Layer& layer : m_layers) {
        const double r = remaining(layer);
        sum.length += layer.bar.length * r;
        sum.thickness += layer.bar.thickness * r;
        sum.shift += layer.bar.shift * r;
    }
    return sum;
}

std::optional<double> BarMotion::transition(const QString& id) const
{
    const auto found = m_transitions.constFind(id);
    if (found == m_transitions.cend())
        return std::nullopt;
    return progress(*found);
}

bool BarMotion::isDeparting(const QString& id) const
{
    // addTransition sets the target to exactly 0 or 1, so comparing with 0 is exact.
    const auto found = m_transitions.constFind(id);
    return found != m_transitions.cend() && found->to == 0;
}

void BarMotion::clear()
{
    m_layers.clear();
    // The leaving ids are gathered before the map is emptied and announced last, so that receivers
    // find the motion idle and stopped.
    const QStringList departing = [this] {
        QStringList ids;
        for (auto it = m_transitions.cbegin(); it != m_transitions.cend(); ++it) {
            if (it->to == 0)
                ids.append(it.key());
        }
        return ids;
    }();
    m_transitions.clear();
    stop();
    for (const QString& id : departing)
        emit departed(id);
}

void BarMotion::updateCurrentTime(int milliseconds)
{
    m_time = milliseconds;

    // Springs at rest displace nothing any more and are dropped; the frame then shows the rest.
    m_layers.removeIf([this](const Layer& layer) { return remaining(layer) == 0; });
    QStringList departed;
    for (auto it = m_transitions.begin(); it != m_transitions.end();) {
        if ((m_time - it->startedAt) / 1000.0 >= it->settling) {
            // Only noted here: a receiver of the signal may add or cancel transitions, which must
            // not happen while the loop holds an iterator.
            if (it->to == 0)
                departed.append(it.key());
            it = m_transitions.erase(it);
        } else {
            ++it;
        }
    }

    emit advanced();
    for (const QString& id : departed)
        emit this->departed(id);
    // Checked after the signals, because a receiver may have added a spring that still needs the
    // clock.
    if (isIdle())
        stop();
}

} // namespace pelvane
