#include "widgets/time/QuickTimer.h"

#include "core/StrictInteger.h"
#include "dock/model/DockModel.h"
#include "platform/Clock.h"
#include "platform/SoundPlayer.h"

#include <QPointer>

#include <algorithm>

namespace pelvane {

namespace {

constexpr qint64 defaultMinutes = 5;

} // namespace

QuickTimer::QuickTimer(qint64 minutes, const Clock& clock, Scheduler& scheduler, SoundPlayer& sounds)
    : m_clock(clock)
    , m_scheduler(scheduler)
    , m_sounds(sounds)
    , m_duration(double(std::max<qint64>(minutes, 1)) * 60)
    , m_pausedRemaining(m_duration)
{ }

QuickTimer::~QuickTimer() = default;

std::shared_ptr<QuickTimer> QuickTimer::of(DockModel& model, const QUuid& itemID)
{
    return model.widgetState<QuickTimer>(itemID, [&] {
        const auto item = model.layout().findItem(itemID);
        return std::make_shared<QuickTimer>(minutes(item ? item->settings : QMap<QString, QString> {}),
            model.clock(), model.scheduler(), SoundPlayer::shared());
    });
}

qint64 QuickTimer::minutes(const QMap<QString, QString>& settings)
{
    const auto value = strictInteger(settings.value(minutesKey));
    if (!value || *value > maxMinutes)
        return defaultMinutes;
    return std::max<qint64>(*value, 1);
}

std::optional<QDateTime> QuickTimer::endDate() const
{
    return m_deadline ? std::optional(m_deadline->endDate()) : std::nullopt;
}

double QuickTimer::remaining(const QDateTime& date) const
{
    return m_deadline ? m_deadline->remaining(date) : m_pausedRemaining;
}

void QuickTimer::toggle()
{
    if (m_isDone)
        select(qint64(m_duration / 60));
    else if (isRunning())
        pause();
    else
        start();
}

void QuickTimer::start()
{
    if (isRunning())
        return;
    const QPointer<QuickTimer> self(this);
    m_deadline.emplace(m_clock, m_scheduler, m_pausedRemaining, [self] {
        if (self)
            self->finish();
    });
    emit endDateChanged();
}

void QuickTimer::pause()
{
    if (!isRunning())
        return;
    setPausedRemaining(remaining(m_clock.now()));
    stopDeadline();
}

void QuickTimer::finish()
{
    stopDeadline();
    setPausedRemaining(0);
    setDone(true);
    m_sounds.play(QStringLiteral("Glass"));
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

void QuickTimer::setPausedRemaining(double seconds)
{
    if (seconds == m_pausedRemaining)
        return;
    m_pausedRemaining = seconds;
    emit pausedRemainingChanged();
}

void QuickTimer::stopDeadline()
{
    if (!m_deadline)
        return;
    m_deadline.reset();
    emit endDateChanged();
}

} // namespace pelvane
