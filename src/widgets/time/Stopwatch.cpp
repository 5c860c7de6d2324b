#include "widgets/time/Stopwatch.h"

#include "model/DockModel.h"
#include "platform/Clock.h"

#include <cmath>

namespace pelvane {

namespace {

// Seconds from `from` to `to`, never below zero.
double secondsBetween(const QDateTime& from, const QDateTime& to)
{
    return std::max<double>(0, from.msecsTo(to) / 1000.0);
}

} // namespace

Stopwatch::Stopwatch(const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
{ }

std::shared_ptr<Stopwatch> Stopwatch::of(DockModel& model, const QUuid& itemID)
{
    return model.widgetState<Stopwatch>(itemID, [&] { return std::make_shared<Stopwatch>(model.clock()); });
}

QString Stopwatch::format(double seconds)
{
    // Whole tenths in integers, so no part can round up past its limit ("59:59.9", not "60:00.0").
    const qint64 tenths = seconds > 0 ? qint64(std::floor(seconds * 10)) : 0;
    if (tenths < 36000) {
        return QString::asprintf(
            "%02d:%02d.%d", int(tenths / 600), int(tenths / 10 - 60 * (tenths / 600)), int(tenths % 10));
    }
    const qint64 whole = tenths / 10;
    return QString::asprintf("%lld:%02d:%02d", whole / 3600, int(whole / 60 % 60), int(whole % 60));
}

double Stopwatch::elapsed(const QDateTime& date) const
{
    return m_startDate ? m_accumulated + secondsBetween(*m_startDate, date) : m_accumulated;
}

void Stopwatch::toggle()
{
    const QDateTime now = m_clock.now();
    if (m_startDate) {
        m_accumulated += secondsBetween(*m_startDate, now);
        m_startDate.reset();
    } else {
        m_startDate = now;
    }
    emit changed();
}

void Stopwatch::lap()
{
    const double mark = elapsed(m_clock.now());
    // A clock set back during the run can put the mark behind the last one: that lap is empty.
    m_lastLap = std::max(0.0, mark - m_lapMark);
    m_lapMark = mark;
    ++m_lapCount;
    emit changed();
}

void Stopwatch::reset()
{
    if (!m_startDate && m_accumulated == 0 && m_lapMark == 0 && m_lapCount == 0 && !m_lastLap)
        return;
    m_startDate.reset();
    m_accumulated = 0;
    m_lapMark = 0;
    m_lapCount = 0;
    m_lastLap.reset();
    emit changed();
}

} // namespace pelvane
