#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

namespace pelvane {

// Turns the signals that ask a program to end (SIGTERM, SIGINT, SIGHUP) into a Qt signal on the main
// thread, so that ending by a signal takes the same orderly way as quitting. The handler only writes
// the signal's number into a pipe; the event loop reads it. One watcher at a time; the former
// handlers come back when it goes.
class TerminationSignals final : public QObject {
    Q_OBJECT
public:
    static constexpr int watched[] = {SIGTERM, SIGINT, SIGHUP};

    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // False when the pipe or a handler could not be set up (the signals then end the program at
    // once, as they do by default).
    bool isWatching() const { return m_watching; }

signals:
    void received(int signal);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
    bool m_watching = false;
};

} // namespace pelvane
