#include "platform/linux/BootTimer.h"

#include "platform/SystemLog.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <sys/timerfd.h>
#include <unistd.h>

namespace pelvane {

BootTimer::BootTimer(std::chrono::nanoseconds deadline, QObject* parent)
    : QObject(parent)
{
    // An absolute time of zero would disarm the timer instead of firing it.
    const auto at = std::max(deadline, std::chrono::nanoseconds(1));
    itimerspec expiry {};
    expiry.it_value.tv_sec = std::chrono::duration_cast<std::chrono::seconds>(at).count();
    expiry.it_value.tv_nsec = (at % std::chrono::seconds(1)).count();

    m_fd = timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd >= 0 && timerfd_settime(m_fd, TFD_TIMER_ABSTIME, &expiry, nullptr) == 0) {
        m_notifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &BootTimer::onReadable);
        return;
    }
    // Only when the process has run out of file descriptors; the deadline is then lost.
    SystemLog::shared().write(QStringLiteral("pelvane: could not set a timer on the boot-time clock: ")
        + QString::fromLocal8Bit(std::strerror(errno)));
}

BootTimer::~BootTimer()
{
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

void BootTimer::onReadable()
{
    quint64 expirations = 0;
    if (::read(m_fd, &expirations, sizeof expirations) != sizeof expirations)
        return;
    m_notifier->setEnabled(false);
    emit fired();
}

} // namespace pelvane
