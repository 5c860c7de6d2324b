/*
 * Redraws a view from two sources: the inner one-second timeline while the countdown runs, and the
 * countdown's own change signals. Both set m_date before calling onChange, so the view reads a
 * fresh moment. setState() moves the connections and the ticking to another countdown but does not
 * call onChange, leaving that redraw to the caller.
 */
#include "widgets/time/CountdownTimeline.h"

#include "platform/Clock.h"
#include "widgets/time/CountdownState.h"

#include <chrono>

namespace pelvane {

using namespace std::chrono_literals;

CountdownTimeline::CountdownTimeline(
    QWidget& view, const Clock& clock, Scheduler& scheduler, std::function<void()> onChange)
    : QObject(&view)
    , m_clock(clock)
    , m_onChange(std::move(onChange))
    , m_date(clock.now())
    , m_timeline(view, clock, scheduler, 1s, [this] {
        // Nothing to show before a countdown is watched (the first tick of a shown view).
        if (!m_state)
            return;
        m_date = m_timeline.date();
        if (m_onChange)
            m_onChange();
    })
{
    m_timeline.setActive(false);
}

void CountdownTimeline::setState(CountdownState* state)
{
    if (state == m_state)
        return;
    // Otherwise the former countdown would go on moving m_date and redrawing the view.
    for (const auto& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    m_state = state;
    if (state) {
        m_connections << connect(state, &CountdownState::endDateChanged, this, &CountdownTimeline::changed);
        m_connections << connect(
            state, &CountdownState::pausedRemainingChanged, this, &CountdownTimeline::changed);
    }
    follow();
}

void CountdownTimeline::changed()
{
    // Read now: the timeline may have stood still for a long time.
    m_date = m_clock.now();
    follow();
    if (m_onChange)
        m_onChange();
}

void CountdownTimeline::follow()
{
    const bool running = m_state && m_state->isRunning();
    // With an end at 12:05:00.3 the ticks fall at .3 of a second, where the whole seconds left
    // change.
    m_timeline.setAnchor(running ? m_state->endDate() : std::nullopt);
    m_timeline.setActive(running);
}

} // namespace pelvane
