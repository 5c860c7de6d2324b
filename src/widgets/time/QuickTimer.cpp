/*
 * Adds a full length and a finished flag to the remaining time and deadline kept by the base.
 * Clicks, menu choices and the end of the countdown change them through setters that signal only
 * real changes. Re-arming takes the same path as choosing a length.
 */
#include "widgets/time/QuickTimer.h"

#include "core/text/StrictInteger.h"
#include "model/DockModel.h"
#include "platform/SoundPlayer.h"

#include <algorithm>

namespace pelvane {

namespace {

constexpr qint64 defaultMinutes = 5;

} // namespace

// The base is initialised first, so the full length can be copied from its starting remainder.
QuickTimer::QuickTimer(qint64 minutes, const Clock& clock, Scheduler& scheduler, SoundPlayer& sounds)
    : CountdownState(double(std::max<qint64>(minutes, 1)) * 60, clock, scheduler, sounds)
    , m_duration(pausedRemaining())
{ }

QuickTimer::~QuickTimer() = default;

std::shared_ptr<QuickTimer> QuickTimer::of(DockModel& model, const QUuid& itemID)
{
    return model.widgetState<QuickTimer>(itemID, [&] {
        const auto item = model.layout().findItem(itemID);
        return std::make_shared<QuickTimer>(minutes(item ? item->settings : QMap<QString, QString> {}),
            model.clock(), model.scheduler(), model.sounds());
    });
}

qint64 QuickTimer::minutes(const QMap<QString, QString>& settings)
{
    const auto value = strictInteger(settings.value(minutesKey));
    // "100000001" falls back to 5 here, while "0" and "-3" pass and are raised to 1 below.
    if (!value || *value > maxMinutes)
        return defaultMinutes;
    return std::max<qint64>(*value, 1);
}

void QuickTimer::toggle()
{
    // Tested first, since a finished timer has no run to pause. A length of 300 seconds goes back
    // in as 5 minutes, so durationChanged stays silent.
    if (m_isDone)
        select(qint64(m_duration / 60));
    else if (isRunning())
        pause();
    else
        start();
}

void QuickTimer::finish()
{
    stopDeadline();
    // Zeroed before the flag is set, so a listener to isDoneChanged already finds no time left.
    setPausedRemaining(0);
    setDone(true);
    chime();
}

void QuickTimer::select(qint64 minutes)
{
    pause();
    setDuration(double(std::max<qint64>(minutes, 1)) * 60);
    setPausedRemaining(m_duration);
    setDone(false);
}

void QuickTimer::setDuration(double seconds)
{
    if (seconds == m_duration)
        return;
    m_duration = seconds;
    emit durationChanged();
}

void QuickTimer::setDone(bool done)
{
    if (done == m_isDone)
        return;
    m_isDone = done;
    emit isDoneChanged();
}

} // namespace pelvane
