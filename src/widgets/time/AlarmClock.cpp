#include "widgets/time/AlarmClock.h"

namespace pelvane {

void AlarmClock::setRinging(Ringing ringing)
{
    if (ringing == m_ringing)
        return;
    m_ringing = std::move(ringing);
    emit ringingChanged();
}

} // namespace pelvane
