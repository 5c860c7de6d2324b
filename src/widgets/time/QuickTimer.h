#pragma once

#include "widgets/time/CountdownState.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QUuid>

#include <array>
#include <memory>
#include <optional>

namespace pelvane {

class Clock;
class DockModel;
class Scheduler;
class SoundPlayer;

// The running state of one quick-timer item: a countdown of whole minutes that is ready, running,
// paused or done. Kept by the model under the item's id for the whole run (items sharing an id
// share it), dropped with the item, never saved. Main thread only.
//
// The end is a deadline on the continuous clock, so it comes on time through a suspend; "Glass"
// plays once when it does.
class QuickTimer final : public CountdownState {
    Q_OBJECT
public:
    static inline const QString minutesKey = QStringLiteral("minutes");
    // The lengths the menu offers, in minutes.
    static constexpr std::array<qint64, 6> presets {1, 3, 5, 10, 15, 30};
    // The longest length taken from the settings, about 190 years: its end in nanoseconds still
    // fits the continuous clock's 64-bit readings with room to spare. A longer one counts as
    // unreadable.
    static constexpr qint64 maxMinutes = 100'000'000;

    // Ready at `minutes` (at least 1).
    QuickTimer(qint64 minutes, const Clock& clock, Scheduler& scheduler, SoundPlayer& sounds);
    ~QuickTimer() override;

    // The item's timer: the one the model keeps under the id, else a new one at the length of the
    // item's "minutes", kept from then on. The setting is read only then.
    static std::shared_ptr<QuickTimer> of(DockModel& model, const QUuid& itemID);
    // The length "minutes" gives: a whole number (sign and digits only) from 1 up, anything below
    // taken as 1; missing, unreadable or above maxMinutes gives 5.
    static qint64 minutes(const QMap<QString, QString>& settings);

    // The full length in seconds.
    double duration() const { return m_duration; }
    bool isDone() const { return m_isDone; }

    // A click: a finished timer is re-armed (stopped at full length), a running one pauses, any
    // other starts.
    void toggle();
    // Done, with "Glass" played once.
    void finish() override;
    // Stops at a new full length of `minutes` (at least 1); never starts.
    void select(qint64 minutes);

signals:
    void durationChanged();
    void isDoneChanged();

private:
    void setDuration(double seconds);
    void setDone(bool done);

    double m_duration;
    bool m_isDone = false;
};

} // namespace pelvane
