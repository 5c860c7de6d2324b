#pragma once

#include "platform/WindowCapture.h"

#include <QHash>

namespace pelvane {

// Captures a test answers by hand: each request waits until the test calls finish(); a newer request
// supersedes the waiting one, as the real capture does.
class FakeWindowCapture final : public WindowCapture {
public:
    bool permitted = true;
    // The shots each process's windows give; a request is answered with those of its processes in
    // turn.
    QHash<qint32, QList<Shot>> shotsByPid;
    // The first process of each request, in order, and each request's processes.
    QList<qint32> requests;
    QList<QList<qint32>> requestedProcesses;

    bool isPermitted() const override { return permitted; }

    void capture(const QList<qint32>& pids, std::function<void(QList<Shot>)> done) override
    {
        requests << pids.value(0);
        requestedProcesses << pids;
        m_pendingPids = pids;
        m_pending = std::move(done);
    }

    bool isWaiting() const { return bool(m_pending); }

    // Answers the waiting request with its application's shots.
    void finish()
    {
        if (auto done = std::exchange(m_pending, {})) {
            QList<Shot> shots;
            for (qint32 pid : std::as_const(m_pendingPids))
                shots << shotsByPid.value(pid);
            done(shots);
        }
    }

private:
    QList<qint32> m_pendingPids;
    std::function<void(QList<Shot>)> m_pending;
};

} // namespace pelvane
