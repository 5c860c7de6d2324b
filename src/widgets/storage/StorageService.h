#pragma once

#include "core/storage/ScanState.h"
#include "core/storage/StorageVolume.h"
#include "platform/ScheduledTask.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

class QThreadPool;

namespace pelvane {

class Clock;
class Scheduler;
class VolumeSource;
class Workspace;

// The one source of what the storage views show: the mounted volumes with their capacities, read
// while at least one view shows them, and the state of the home-folder scan. Main thread only; every
// volume read and every scan runs on worker threads.
//
// A view calls acquire() when it appears and release() when it goes: the first acquire() reads at
// once, and each later read starts a minute after the previous one finished, until the last release().
// Results come back numbered, so a read or a scan that was overtaken (an older read finishing after a
// newer one, a scan that was cancelled or replaced) changes nothing.
class StorageService final : public QObject {
    Q_OBJECT
public:
    // Between the end of one read and the start of the next while views look.
    static constexpr std::chrono::seconds readInterval {60};
    // How long quitting waits for a volume read in flight: a network volume that stopped answering
    // blocks its read, and the program must still end at once (a read takes microseconds otherwise).
    static constexpr std::chrono::milliseconds quitWait {100};

    StorageService(const Clock& clock, Scheduler& scheduler, std::shared_ptr<VolumeSource> volumeSource,
        QString homePath, QObject* parent = nullptr);
    // Cancels a scan and waits for it; waits at most `quitWait` for a volume read.
    ~StorageService() override;

    // The application's instance; none in tests that do not make one.
    static StorageService* shared();
    static void setShared(StorageService* service);

    // The last volume list read, in display order.
    const QList<StorageVolume>& volumes() const { return m_volumes; }
    const ScanState& scan() const { return m_scan; }
    // Views registered now.
    int clients() const { return m_clients; }

    void acquire();
    // Never counts below zero. The volumes stay as they were last read.
    void release();
    // Reads the volumes once more, now, outside the loop.
    void refresh();

    // Whether the desktop has a disk usage analyser, which stands in for the storage settings.
    static bool hasStorageSettings();
    // Opens the desktop's disk usage analyser; quietly nothing where there is none.
    static void openStorageSettings(Workspace& workspace);

    // Whether the home folder has a top-level "Library", which the scan leaves out (a macOS habit:
    // on Linux it is there only when someone made one).
    bool homeHasLibrary() const;

    // Starts a fresh scan of the home folder, abandoning one under way.
    void startScan();
    // Abandons the scan under way, if any: nothing of it lands any more, and the state is idle.
    void cancelScan();

    // Blocks until no read and no scan is under way. For tests.
    void waitUntilIdle();
    // Runs in the walking threads before each folder is read. For tests that need a scan under way.
    void setWalkHook(std::function<void()> hook) { m_walkHook = std::move(hook); }
    // Puts the scan in a state no scan of a real folder reaches. For tests of the views.
    void setScanForTesting(ScanState scan) { setScan(std::move(scan)); }

signals:
    void volumesChanged();
    void scanChanged();

private:
    struct Relay;

    void setVolumes(QList<StorageVolume> volumes);
    void setScan(ScanState scan);
    // One volume read off the main thread; `forLoop` arms the next loop read when it lands.
    void load(bool forLoop);
    void volumesRead(quint64 generation, quint64 loopRun, QList<StorageVolume> volumes);
    void scanStepped(quint64 generation, ScanState state);
    void scanFinished(quint64 generation, QList<FolderSize> folders, qint64 looseBytes);

    const Clock& m_clock;
    Scheduler& m_scheduler;
    std::shared_ptr<VolumeSource> m_volumeSource;
    QString m_homePath;
    std::shared_ptr<Relay> m_relay;
    std::unique_ptr<QThreadPool> m_readPool;
    std::unique_ptr<QThreadPool> m_scanPool;

    QList<StorageVolume> m_volumes;
    ScanState m_scan;
    int m_clients = 0;

    // Which run of the loop is current (0: stopped); a loop read of an older run arms nothing.
    quint64 m_loopRun = 0;
    quint64 m_nextLoopRun = 1;
    ScheduledTask m_nextRead;
    quint64 m_readsStarted = 0;
    quint64 m_newestPublished = 0;

    quint64 m_scanGeneration = 0;
    std::shared_ptr<std::atomic<bool>> m_scanCancelled;
    std::function<void()> m_walkHook;
};

} // namespace pelvane
