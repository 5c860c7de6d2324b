#pragma once

#include "platform/WindowCapture.h"

#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>

namespace pelvane {

class WindowSystem;

// Window pictures read from the X server on a thread of their own, over a connection of their own.
// With the Composite extension and a compositing manager each window's off-screen picture is read,
// so covered windows come out whole. Without them only what is on screen can be read: the parts
// other windows cover are left blank, so no other window's pixels show. Windows that are not mapped
// (minimized, on another workspace) and windows of other depths than 24 and 32 bits give no picture.
class X11WindowCapture final : public QObject, public WindowCapture {
    Q_OBJECT
public:
    // Lists the windows through `windows`, which must outlive this.
    explicit X11WindowCapture(WindowSystem& windows, QObject* parent = nullptr);
    // Stops the thread and waits for it.
    ~X11WindowCapture() override;

    bool isPermitted() const override;
    void capture(const QList<qint32>& pids, std::function<void(QList<Shot>)> done) override;

private:
    class Worker;

    WindowSystem& m_windows;
    QThread m_thread;
    Worker* m_worker = nullptr;
    // The newest request; the worker drops the rest of an older one, this drops its answer.
    std::shared_ptr<std::atomic<quint64>> m_generation;
};

} // namespace pelvane
