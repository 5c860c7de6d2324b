#include "widgets/storage/StorageService.h"

#include "core/FileURL.h"
#include "core/Texts.h"
#include "platform/Clock.h"
#include "platform/DesktopTools.h"
#include "platform/HomeScanner.h"
#include "platform/Scheduler.h"
#include "platform/VolumeSource.h"
#include "platform/Workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QThreadPool>

#include <mutex>
#include <thread>

namespace pelvane {

namespace {

StorageService* sharedService = nullptr;

} // namespace

// Carries results from the worker threads to the service, as long as there is one: a read that a dead
// network volume holds up may outlive it.
struct StorageService::Relay {
    std::mutex mutex;
    StorageService* service = nullptr;

    void post(std::function<void(StorageService&)> work)
    {
        std::lock_guard lock(mutex);
        if (!service)
            return;
        QMetaObject::invokeMethod(
            service, [service = service, work = std::move(work)] { work(*service); }, Qt::QueuedConnection);
    }

    void detach()
    {
        std::lock_guard lock(mutex);
        service = nullptr;
    }
};

StorageService::StorageService(const Clock& clock, Scheduler& scheduler,
    std::shared_ptr<VolumeSource> volumeSource, QString homePath, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_scheduler(scheduler)
    , m_volumeSource(std::move(volumeSource))
    , m_homePath(std::move(homePath))
    , m_relay(std::make_shared<Relay>())
    , m_readPool(std::make_unique<QThreadPool>())
    , m_scanPool(std::make_unique<QThreadPool>())
{
    m_relay->service = this;
}

StorageService::~StorageService()
{
    if (sharedService == this)
        sharedService = nullptr;
    m_relay->detach();
    m_nextRead.cancel();
    if (m_scanCancelled)
        m_scanCancelled->store(true);
    // A walk notices within a few hundred items.
    m_scanPool->waitForDone();
    // A read stuck on a volume that does not answer is left to end with the process; it holds its own
    // share of the volume source and reports to nobody. A thread of its own waits for it and then
    // deletes its pool, which nothing else refers to any more.
    if (!m_readPool->waitForDone(int(std::chrono::milliseconds(quitWait).count())))
        std::thread([pool = std::move(m_readPool)] { pool->waitForDone(); }).detach();
}

StorageService* StorageService::shared()
{
    return sharedService;
}

void StorageService::setShared(StorageService* service)
{
    sharedService = service;
}

void StorageService::setVolumes(QList<StorageVolume> volumes)
{
    if (volumes == m_volumes)
        return;
    m_volumes = std::move(volumes);
    emit volumesChanged();
}

void StorageService::setScan(ScanState scan)
{
    if (scan == m_scan)
        return;
    m_scan = std::move(scan);
    emit scanChanged();
}

void StorageService::acquire()
{
    ++m_clients;
    if (m_loopRun != 0)
        return;
    m_loopRun = m_nextLoopRun++;
    load(true);
}

void StorageService::release()
{
    m_clients = std::max(m_clients - 1, 0);
    if (m_clients > 0 || m_loopRun == 0)
        return;
    m_loopRun = 0;
    m_nextRead.cancel();
}

void StorageService::refresh()
{
    load(false);
}

void StorageService::load(bool forLoop)
{
    const quint64 generation = ++m_readsStarted;
    const quint64 loopRun = forLoop ? m_loopRun : 0;
    m_readPool->start([source = m_volumeSource, relay = m_relay, generation, loopRun] {
        QList<StorageVolume> volumes = source->read();
        sortForDisplay(volumes);
        relay->post([generation, loopRun, volumes = std::move(volumes)](StorageService& service) mutable {
            service.volumesRead(generation, loopRun, std::move(volumes));
        });
    });
}

void StorageService::volumesRead(quint64 generation, quint64 loopRun, QList<StorageVolume> volumes)
{
    if (loopRun != 0 && loopRun == m_loopRun)
        m_nextRead = m_scheduler.after(readInterval, [this] { load(true); });
    // A read that started before the list shown now was read is out of date.
    if (generation < m_newestPublished)
        return;
    m_newestPublished = generation;
    setVolumes(std::move(volumes));
}

bool StorageService::hasStorageSettings()
{
    return DesktopTools::shared().has(DesktopTools::Tool::diskUsageAnalyzer);
}

void StorageService::openStorageSettings(Workspace& workspace)
{
    DesktopTools::shared().open(DesktopTools::Tool::diskUsageAnalyzer, &workspace);
}

void StorageService::startScan()
{
    if (m_scanCancelled)
        m_scanCancelled->store(true);
    const quint64 generation = ++m_scanGeneration;
    m_scanCancelled = std::make_shared<std::atomic<bool>>(false);
    setScan(ScanState::scanning(0, 1, Text::localized("Home")));

    m_scanPool->start([home = m_homePath, generation, cancelled = m_scanCancelled, relay = m_relay,
                          hook = m_walkHook] {
        HomeScanner scanner(cancelled);
        scanner.onFolder = hook;
        const QList<HomeScanner::Entry> entries = scanner.topLevel(home);
        QList<FolderSize> folders;
        qint64 looseBytes = 0;
        for (qsizetype index = 0; index < entries.size(); ++index) {
            if (cancelled->load())
                return;
            const HomeScanner::Entry& entry = entries[index];
            relay->post(
                [generation, state = ScanState::scanning(int(index), int(entries.size()), entry.name)](
                    StorageService& service) mutable { service.scanStepped(generation, std::move(state)); });
            if (!entry.isDirectory) {
                looseBytes += entry.bytes;
                continue;
            }
            // A share mounted in the home folder is not this disk's space: shown as not scanned.
            std::optional<qint64> bytes;
            if (!entry.isOtherDevice)
                bytes = scanner.size(entry.path).bytes;
            folders << FolderSize {fileURL(entry.path), entry.name, bytes};
        }
        if (cancelled->load())
            return;
        relay->post([generation, folders = std::move(folders), looseBytes](StorageService& service) mutable {
            service.scanFinished(generation, std::move(folders), looseBytes);
        });
    });
}

void StorageService::cancelScan()
{
    if (m_scanCancelled)
        m_scanCancelled->store(true);
    m_scanCancelled.reset();
    ++m_scanGeneration;
    setScan(ScanState::idle());
}

void StorageService::scanStepped(quint64 generation, ScanState state)
{
    if (generation == m_scanGeneration)
        setScan(std::move(state));
}

void StorageService::scanFinished(quint64 generation, QList<FolderSize> folders, qint64 looseBytes)
{
    if (generation == m_scanGeneration)
        setScan(ScanState::finished(
            ScanResult::make(std::move(folders), looseBytes, m_homePath, homeHasLibrary(), m_clock.now())));
}

bool StorageService::homeHasLibrary() const
{
    // The scan leaves out whatever is named so, a link that leads nowhere included.
    const QFileInfo library(QDir(m_homePath).filePath(QStringLiteral("Library")));
    return library.exists() || library.isSymLink();
}

void StorageService::waitUntilIdle()
{
    m_readPool->waitForDone();
    m_scanPool->waitForDone();
}

} // namespace pelvane
