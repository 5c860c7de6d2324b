/*
 * Each read gets a record with an id, a future and a watcher, and two routes end it in deliver():
 * the watcher's signal from the event loop, or finish(), which blocks. Whichever comes first takes
 * the record out of the list, so a callback runs at most once. The worker thread touches only the
 * copied domain and the URL it was given; the list stays with the thread that calls read().
 */
#include "model/NativeDockReader.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace pelvane {

struct NativeDockReader::Read {
    quint64 id;
    QPointer<QObject> receiver;
    Done done;
    QFuture<NativeDockImporter::Snapshot> future;
    QFutureWatcher<NativeDockImporter::Snapshot>* watcher = nullptr; // a child of the reader
};

NativeDockReader::NativeDockReader(PreferencesDomain& dock, std::optional<QString> finderURL, QObject* parent)
    : QObject(parent)
    , m_dock(dock)
    , m_finderURL(std::move(finderURL))
    , m_pool(std::make_unique<QThreadPool>())
{
    // One thread runs the reads in the order they were asked, so the front of m_reads is the first
    // to end.
    m_pool->setMaxThreadCount(1);
}

NativeDockReader::~NativeDockReader()
{
    // The watchers go first, so that nothing is delivered from here on.
    for (const auto& read : m_reads)
        delete read->watcher;
    m_pool->waitForDone();
}

void NativeDockReader::read(QObject* receiver, Done done)
{
    std::shared_ptr<PreferencesDomain> copy = m_dock.copyForReading();
    if (!copy) {
        // Here the callback runs before read() returns, and receiver is not consulted.
        done(NativeDockImporter::readSnapshot(m_dock, m_finderURL));
        return;
    }
    auto read = std::make_unique<Read>();
    read->id = ++m_nextID;
    read->receiver = receiver;
    read->done = std::move(done);
    read->future = QtConcurrent::run(m_pool.get(),
        [copy, finderURL = m_finderURL] { return NativeDockImporter::readSnapshot(*copy, finderURL); });
    read->watcher = new QFutureWatcher<NativeDockImporter::Snapshot>(this);
    // Holds the id, not the record, which finish() may have freed by then. Connected before
    // setFuture(), so that a read that has already ended is still told.
    connect(read->watcher, &QFutureWatcherBase::finished, this, [this, id = read->id] { deliver(id); });
    read->watcher->setFuture(read->future);
    m_reads.push_back(std::move(read));
}

void NativeDockReader::deliver(quint64 id)
{
    const auto found
        = std::find_if(m_reads.begin(), m_reads.end(), [id](const auto& read) { return read->id == id; });
    // Delivered already by finish().
    if (found == m_reads.end())
        return;
    // Out of the list before the callback runs, so that the callback may ask for another read.
    const std::unique_ptr<Read> read = std::move(*found);
    m_reads.erase(found);
    // Maybe in the middle of telling its end.
    read->watcher->disconnect(this);
    read->watcher->deleteLater();
    const NativeDockImporter::Snapshot snapshot = read->future.result();
    if (read->receiver)
        read->done(snapshot);
}

void NativeDockReader::finish()
{
    // Reads that a callback asks for meanwhile are waited for too.
    while (!m_reads.empty()) {
        m_reads.front()->future.waitForFinished();
        deliver(m_reads.front()->id);
    }
}

NativeDockState NativeDockReader::state(const NativeDockImporter::Snapshot& snapshot)
{
    // hasLists counts only for a readable store.
    switch (snapshot.store) {
    case PreferencesDomain::Store::absent:
        return NativeDockState::notFound;
    case PreferencesDomain::Store::unreadable:
        return NativeDockState::unreadable;
    case PreferencesDomain::Store::printedText:
        return NativeDockState::printedText;
    case PreferencesDomain::Store::readable:
        break;
    }
    return snapshot.hasLists ? NativeDockState::found : NativeDockState::noLists;
}

} // namespace pelvane
