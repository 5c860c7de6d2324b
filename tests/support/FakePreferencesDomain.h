#pragma once

#include "platform/PreferencesDomain.h"

#include <QMap>
#include <QStringList>
#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace pelvane {

// Holds the reads of copies of a domain until it is opened, and tells the threads they ran on.
class ReadGate {
public:
    void close()
    {
        const std::lock_guard lock(m_mutex);
        m_open = false;
    }
    void open()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_opened.notify_all();
    }
    // Waits until the gate is open, and notes the thread.
    void pass()
    {
        std::unique_lock lock(m_mutex);
        m_threads << QThread::currentThread();
        m_opened.wait(lock, [this] { return m_open; });
    }
    QList<QThread*> threads() const
    {
        const std::lock_guard lock(m_mutex);
        return m_threads;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = true;
    QList<QThread*> m_threads;
};

// A preferences domain in memory. `stored` is what the domain's store holds; changes wait in
// `pending` until synchronize(), which fails (keeping them pending) while `failure` is set.
class FakePreferencesDomain final : public PreferencesDomain {
public:
    // With a gate, the domain is read as a file would be: from copies, away from the thread that
    // asks, each passing the gate first. Without one it is read in place.
    std::shared_ptr<ReadGate> copiesPass;

    QMap<QString, PlistValue> stored;
    QMap<QString, std::optional<PlistValue>> pending;
    std::optional<Error> failure;
    QStringList readKeys; // every key read, in order
    int synchronizations = 0;
    // What store() says; none: absent while nothing is stored or pending, else readable.
    std::optional<Store> storeState;

    std::unique_ptr<PreferencesDomain> copyForReading() const override
    {
        if (!copiesPass)
            return nullptr;
        auto copy = std::make_unique<FakePreferencesDomain>();
        copy->stored = stored;
        copy->pending = pending;
        copy->storeState = storeState;
        copy->m_gate = copiesPass;
        return copy;
    }

    Store store() override
    {
        if (m_gate)
            m_gate->pass();
        if (storeState)
            return *storeState;
        return stored.isEmpty() && pending.isEmpty() ? Store::absent : Store::readable;
    }

    std::optional<PlistValue> value(const QString& key) override
    {
        readKeys << key;
        if (const auto change = pending.constFind(key); change != pending.cend())
            return *change;
        if (const auto found = stored.constFind(key); found != stored.cend())
            return *found;
        return std::nullopt;
    }

    void setValue(const QString& key, std::optional<PlistValue> value) override
    {
        pending.insert(key, std::move(value));
    }

    std::expected<void, Error> synchronize() override
    {
        ++synchronizations;
        if (failure)
            return std::unexpected(*failure);
        for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
            if (it.value())
                stored.insert(it.key(), *it.value());
            else
                stored.remove(it.key());
        }
        pending.clear();
        return {};
    }

private:
    std::shared_ptr<ReadGate> m_gate; // of a copy
};

} // namespace pelvane
