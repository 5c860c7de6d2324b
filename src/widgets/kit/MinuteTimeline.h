#pragma once

#include "widgets/kit/PeriodicTimeline.h"

namespace pelvane {

// Ticks at the start of every minute on the wall clock while it runs, for views that show the
// date or the time to the minute.
class MinuteTimeline final : public PeriodicTimeline {
public:
    MinuteTimeline(const Clock& clock, Scheduler& scheduler, std::function<void()> onTick)
        : PeriodicTimeline(clock, scheduler, std::chrono::minutes(1), std::move(onTick))
    { }
};

} // namespace pelvane
