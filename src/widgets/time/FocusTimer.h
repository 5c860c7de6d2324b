#pragma once

#include "core/time/PomodoroConfig.h"
#include "core/time/PomodoroCycle.h"
#include "widgets/time/CountdownState.h"

#include <QDateTime>
#include <QObject>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace pelvane {

class Clock;
class DockModel;
class Scheduler;
class SoundPlayer;

// The running state of one focus-timer item: where it stands in its Pomodoro cycle and how much of
// the phase is left. Kept by the model under the item's id for the whole run (items sharing an id
// share it), dropped with the item, never saved. Main thread only.
//
// A phase ends only through finish(), which the phase's deadline on the continuous clock runs:
// "Glass" plays once (unless the sound is off) and the next phase waits, full and stopped.
class FocusTimer final : public CountdownState {
    Q_OBJECT
public:
    FocusTimer(PomodoroConfig config, const Clock& clock, Scheduler& scheduler, SoundPlayer& sounds);
    ~FocusTimer() override;

    // The item's timer: the one the model keeps under the id, else a new one made from the item's
    // settings on the model's clock and scheduler and the shared sound player, kept from then on.
    static std::shared_ptr<FocusTimer> of(DockModel& model, const QUuid& itemID);
    // Edits the item's configuration: the five settings are rewritten in order (defaults removed),
    // then the item's timer takes the result.
    static void updateFocusConfig(
        DockModel& model, const QUuid& itemID, const std::function<void(PomodoroConfig&)>& change);

    const PomodoroConfig& config() const { return m_config; }
    const PomodoroCycle& cycle() const { return m_cycle; }
    // The full length of the current phase, in seconds.
    double fullLength() const { return m_config.duration(m_cycle.phase); }

    // Back to the start of the current phase; an untouched one goes back to focus session 1.
    void reset();
    // Stops and shows the phase at full length, keeping the session.
    void select(PomodoroPhase phase);
    // Takes a new configuration: a running phase keeps its end, a paused one its time left, an
    // untouched one is refilled to the new length; the session is lowered to the new count.
    void configure(const PomodoroConfig& config);
    // The end of a running phase: the sound, then the next phase full and stopped.
    void finish() override;

signals:
    void configChanged();
    void cycleChanged();

private:
    void setCycle(PomodoroCycle cycle);

    PomodoroConfig m_config;
    PomodoroCycle m_cycle;
};

} // namespace pelvane
