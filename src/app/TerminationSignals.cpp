#include "app/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pelvane {

namespace {

// [0] is written by the handler, [1] read by the event loop.
int pipeEnds[2] = {-1, -1};
struct sigaction formerActions[std::size(TerminationSignals::watched)];

void handle(int signal)
{
    const int savedErrno = errno;
    const char number = static_cast<char>(signal);
    // Non-blocking: with the pipe full the signal is already on its way.
    [[maybe_unused]] const auto written = ::write(pipeEnds[0], &number, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    if (pipeEnds[0] >= 0)
        return; // another watcher owns the signals
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
        return;
    }
    m_notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);

    struct sigaction action { };
    action.sa_handler = handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    m_watching = true;
    for (std::size_t i = 0; i < std::size(watched); ++i) {
        if (::sigaction(watched[i], &action, &formerActions[i]) != 0)
            m_watching = false;
    }
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    for (std::size_t i = 0; i < std::size(watched); ++i)
        ::sigaction(watched[i], &formerActions[i], nullptr);
    delete m_notifier;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void TerminationSignals::readPipe()
{
    char numbers[16];
    for (;;) {
        const auto count = ::read(pipeEnds[1], numbers, sizeof numbers);
        if (count <= 0)
            break;
        for (ssize_t i = 0; i < count; ++i)
            emit received(numbers[i]);
    }
}

} // namespace pelvane
