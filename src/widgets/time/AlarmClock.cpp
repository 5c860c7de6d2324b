#include "widgets/time/AlarmClock.h"

namespace pelvane {

AlarmClock& AlarmClock::shared()
{
    // Never destroyed: the alarm clock lives as long as the process.
    static AlarmClock* clock = new AlarmClock;
    return *clock;
}

void AlarmClock::setRinging(Ringing ringing)
{
    if (ringing == m_ringing)
        return;
    m_ringing = std::move(ringing);
    emit ringingChanged();
}

} // namespace pelvane
