#pragma once

#include <QObject>

#include <chrono>

class QSocketNotifier;

namespace pelvane {

// One deadline on CLOCK_BOOTTIME, which keeps counting while the computer is suspended: a timerfd
// set to the absolute time, watched by the event loop. Qt's timers run on CLOCK_MONOTONIC, which
// stops in suspend, and take at most about 24.8 days; this takes any 64-bit deadline.
class BootTimer final : public QObject {
    Q_OBJECT
public:
    // Starts at once; `deadline` is a reading of CLOCK_BOOTTIME. A deadline already passed fires at
    // the next turn of the event loop.
    explicit BootTimer(std::chrono::nanoseconds deadline, QObject* parent = nullptr);
    ~BootTimer() override;

signals:
    // Once, when the deadline is reached.
    void fired();

private:
    void onReadable();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace pelvane
