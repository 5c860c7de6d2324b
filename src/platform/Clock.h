#pragma once

#include <QDateTime>
#include <chrono>

namespace pelvane {

// Where the program reads the time. Wall time for what the user sees and stores; monotonic time,
// which keeps counting through suspend, for intervals.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    virtual std::chrono::nanoseconds monotonic() const = 0;
};

// The real clock: the system's wall time and CLOCK_BOOTTIME.
class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    std::chrono::nanoseconds monotonic() const override;
};

} // namespace pelvane
