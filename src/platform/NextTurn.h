#pragma once

#include <QObject>

#include <functional>

namespace pelvane {

// Runs an action once on a later turn of the event loop, however often it is asked for before then:
// a burst of requests in one turn runs it once. A queued run is dropped when it is cancelled or the
// NextTurn is destroyed (with its owner). Main thread only.
class NextTurn {
public:
    explicit NextTurn(std::function<void()> action);

    // Queues the action unless it is queued already.
    void request();
    // Drops the queued run, if any; an owner that did the work itself calls this.
    void cancel() { m_pending = false; }
    bool isPending() const { return m_pending; }

private:
    std::function<void()> m_action;
    bool m_pending = false;
    // Queued runs are posted to this object, so they go when it goes.
    QObject m_context;
};

} // namespace pelvane
