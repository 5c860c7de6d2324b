#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

namespace pelvane {

// Turns the signals that ask a program to end (SIGTERM, SIGINT, SIGHUP) into a Qt signal on the main
// thread, so that ending by a signal takes the same orderly way as quitting. The handler only writes
// the signal's number into a pipe; the event loop reads it.
//
// The program catches the signals with install() before any of its start-up work, long before an
// event loop exists: a signal that comes meanwhile waits in the pipe and is announced as soon as a
// watcher exists. A watcher made without install() catches them itself, and gives the former
// handlers back when it goes. One watcher at a time.
class TerminationSignals final : public QObject {
    Q_OBJECT
public:
    static constexpr int watched[] = {SIGTERM, SIGINT, SIGHUP};

    // Catches the signals for the rest of the process. Plain system calls only, so that it may run
    // before anything else of the program, static constructors included. Does nothing when they
    // are caught already; false when they could not be (they then end the program at once, as
    // they do by default).
    static bool install();
    // Gives the signals their former handling back, for a process that turns out to do something
    // other than run the Dock; a signal caught meanwhile is raised again, so that it ends the
    // process as it would have.
    static void uninstall();
    // While on, a signal caught by install() ends the process at once with status 0 instead of
    // waiting for a watcher: for the start, before it has read anything a quit would write, where a
    // step may wait without end (a display server that takes the connection and never answers).
    // Off at first; safe to call before anything else of the program.
    static void setEndsAtOnce(bool endsAtOnce);

    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    bool isWatching() const { return m_watching; }

signals:
    void received(int signal);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
    bool m_watching = false;
    // Whether this watcher caught the signals itself (not install()) and so gives them back.
    bool m_ownsHandlers = false;
};

} // namespace pelvane
