#include "app/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pelvane {

namespace {

// All of it constant-initialized: install() may run before any constructor.
// [0] is written by the handler, [1] read by the event loop.
int pipeEnds[2] = {-1, -1};
struct sigaction formerActions[std::size(TerminationSignals::watched)];
bool caught = false;
bool pipeWatched = false;
volatile sig_atomic_t endsAtOnce = 0;

void handle(int signal)
{
    if (endsAtOnce)
        ::_exit(0);
    const int savedErrno = errno;
    const char number = static_cast<char>(signal);
    // Non-blocking: with the pipe full the signal is already on its way.
    [[maybe_unused]] const auto written = ::write(pipeEnds[0], &number, 1);
    errno = savedErrno;
}

// Puts the former handlers back and closes the pipe; returns the first signal still unread in it.
int release()
{
    for (std::size_t i = 0; i < std::size(TerminationSignals::watched); ++i)
        ::sigaction(TerminationSignals::watched[i], &formerActions[i], nullptr);
    char number = 0;
    const bool pending = ::read(pipeEnds[1], &number, 1) == 1;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
    caught = false;
    return pending ? number : 0;
}

} // namespace

bool TerminationSignals::install()
{
    if (caught)
        return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
        return false;
    }
    struct sigaction action { };
    action.sa_handler = handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    caught = true;
    for (std::size_t i = 0; i < std::size(watched); ++i) {
        if (::sigaction(watched[i], &action, &formerActions[i]) != 0)
            caught = false;
    }
    if (!caught)
        release();
    return caught;
}

void TerminationSignals::setEndsAtOnce(bool ends)
{
    endsAtOnce = ends ? 1 : 0;
}

void TerminationSignals::uninstall()
{
    if (!caught || pipeWatched)
        return;
    if (const int signal = release())
        ::raise(signal);
}

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    if (pipeWatched)
        return; // another watcher reads the pipe
    if (!caught) {
        if (!install())
            return;
        m_ownsHandlers = true;
    }
    pipeWatched = true;
    m_watching = true;
    // Signals already in the pipe make it readable at once.
    m_notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_watching)
        return;
    delete m_notifier;
    pipeWatched = false;
    // Caught for the whole process, the signals stay caught: one that comes as the program ends goes
    // unread instead of cutting the end short.
    if (m_ownsHandlers)
        release();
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
