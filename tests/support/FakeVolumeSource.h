#pragma once

#include "platform/VolumeSource.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

namespace pelvane {

// A volume source whose reads wait until the test answers them, each by its number (0 for the first
// read), in any order. Remembers whether any read ran on the main thread.
class FakeVolumeSource final : public VolumeSource {
public:
    QList<StorageVolume> read() override
    {
        std::unique_lock lock(m_mutex);
        const int number = m_started++;
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            m_readOnMainThread = true;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_answers.contains(number); });
        return m_answers.at(number);
    }

    // Lets read number `number` return `volumes`.
    void answer(int number, QList<StorageVolume> volumes)
    {
        std::lock_guard lock(m_mutex);
        m_answers[number] = std::move(volumes);
        m_changed.notify_all();
    }

    // Waits until `count` reads have started; false after 10 s.
    bool waitForReads(int count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_started >= count; });
    }

    int started() const
    {
        std::lock_guard lock(m_mutex);
        return m_started;
    }
    bool readOnMainThread() const
    {
        std::lock_guard lock(m_mutex);
        return m_readOnMainThread;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<int, QList<StorageVolume>> m_answers;
    int m_started = 0;
    bool m_readOnMainThread = false;
};

} // namespace pelvane
