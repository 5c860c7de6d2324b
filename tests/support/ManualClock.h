#pragma once

#include "platform/Clock.h"

namespace pelvane {

// A clock that moves only when a test moves it. Wall and monotonic time move together.
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(9, 0), Qt::UTC))
        : m_now(std::move(start))
    { }

    QDateTime now() const override { return m_now; }
    std::chrono::nanoseconds monotonic() const override { return m_monotonic; }

    void advance(std::chrono::nanoseconds by)
    {
        m_now = m_now.addMSecs(std::chrono::duration_cast<std::chrono::milliseconds>(by).count());
        m_monotonic += by;
    }
    // Sets the wall time only, as when the user changes the system clock.
    void setNow(QDateTime now) { m_now = std::move(now); }

private:
    QDateTime m_now;
    std::chrono::nanoseconds m_monotonic {std::chrono::hours(1)};
};

} // namespace pelvane
