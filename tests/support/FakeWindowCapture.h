#pragma once

#include "platform/WindowCapture.h"

#include <QHash>

namespace pelvane {

// Captures a test answers by hand: each request waits until the test calls finish(); a newer request
// supersedes the waiting one, as the real capture does.
class FakeWindowCapture final : public WindowCapture {
public:
    bool permitted = true;
    // The shots each application's request is answered with.
    QHash<qint32, QList<Shot>> shotsByPid;
    // The pids asked for, in order.
    QList<qint32> requests;

    bool isPermitted() const override { return permitted; }

    void capture(qint32 pid, std::function<void(QList<Shot>)> done) override
    {
        requests << pid;
        m_pendingPid = pid;
        m_pending = std::move(done);
    }

    bool isWaiting() const { return bool(m_pending); }

    // Answers the waiting request with its application's shots.
    void finish()
    {
        if (auto done = std::exchange(m_pending, {}))
            done(shotsByPid.value(m_pendingPid));
    }

private:
    qint32 m_pendingPid = 0;
    std::function<void(QList<Shot>)> m_pending;
};

} // namespace pelvane
