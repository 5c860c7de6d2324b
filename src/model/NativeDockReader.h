#pragma once

#include "model/DockActions.h"
#include "platform/NativeDockReading.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QThreadPool;

namespace pelvane {

// Reads the system Dock's preferences away from the main thread. Their file comes from another
// machine and may be large or hostile: it is read on a thread of its own from a copy of the domain,
// and the result comes back to the main thread through the event loop, while the Dock goes on
// answering. A domain that cannot be copied (one held in memory) is read at once instead. Main thread
// only.
class NativeDockReader final : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const NativeDockImporter::Snapshot&)>;

    // The domain must outlive the reader.
    NativeDockReader(PreferencesDomain& dock, std::optional<QString> finderURL, QObject* parent = nullptr);
    // Waits for the reads under way; their results are not delivered.
    ~NativeDockReader() override;

    // Reads the domain as it is now (changes not yet synchronized included) and calls `done` with
    // what it holds: later from the event loop, or at once when the domain is read in place. Not
    // called once `receiver` is gone.
    void read(QObject* receiver, Done done);
    // Waits for the reads under way and calls their `done` now, in the order they were asked.
    void finish();
    // Whether a read is under way.
    bool isReading() const { return !m_reads.empty(); }

    // What the preferences offer to rebuild a Dock from.
    static NativeDockState state(const NativeDockImporter::Snapshot& snapshot);

private:
    struct Read;
    void deliver(quint64 id);

    PreferencesDomain& m_dock;
    std::optional<QString> m_finderURL;
    std::unique_ptr<QThreadPool> m_pool;
    std::vector<std::unique_ptr<Read>> m_reads;
    quint64 m_nextID = 0;
};

} // namespace pelvane
