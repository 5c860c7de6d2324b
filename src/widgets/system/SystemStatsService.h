#pragma once

#include "core/system/BatteryDevice.h"
#include "core/system/CPUTicks.h"
#include "core/system/InterfaceCounters.h"
#include "core/system/LoadLevel.h"
#include "core/system/ThermalState.h"
#include "core/system/TransferRate.h"
#include "platform/ScheduledTask.h"

#include <QList>
#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace pelvane {

class Clock;
class Scheduler;
class SystemProbe;

// The one source of live system figures: processor, memory, network rates with their histories,
// batteries, and, while asked for, per-core loads, load average, memory pressure, swap and the
// thermal state. It samples only while somebody looks: every view that shows a figure holds a
// client (acquire() while shown, release() when not), and only while there is one does it sample,
// once at once and then 2 s after each pass. Each figure is announced only when it changes.
class SystemStatsService final : public QObject {
    Q_OBJECT
public:
    using BatteryReader = std::function<QList<BatteryDevice>()>;

    static constexpr std::chrono::milliseconds pause {2000};
    static constexpr std::chrono::milliseconds detailStep {300};
    static constexpr int batteryPasses = 30; // batteries are read every 30th pass
    static constexpr qsizetype historyLength = 60; // two minutes of rates
    static constexpr qsizetype longHistoryLength = 180; // thirty minutes of 10-second means
    static constexpr qsizetype longHistoryBucket = 5;

    // Everything is kept by reference and must outlive the service. The physical memory is read once, now.
    SystemStatsService(Clock& clock, Scheduler& scheduler, SystemProbe& probe, BatteryReader readBatteries,
        QObject* parent = nullptr);
    ~SystemStatsService() override;

    // The application's service; none until the application sets it (tests make their own).
    static SystemStatsService* shared();
    static void setShared(SystemStatsService* service);

    // Every acquire() is paired with one release(); so is every acquireDetails() with releaseDetails().
    void acquire();
    void release();
    void acquireDetails();
    void releaseDetails();

    int clients() const { return m_clients; }
    int detailClients() const { return m_detailClients; }

    double cpuLoad() const { return m_cpuLoad; }
    double memoryUsage() const { return m_memoryUsage; }
    quint64 memoryUsed() const { return m_memoryUsed; }
    quint64 memoryTotal() const { return m_memoryTotal; }
    TransferRate network() const { return m_network; }
    const QList<double>& receivedHistory() const { return m_receivedHistory; }
    const QList<double>& sentHistory() const { return m_sentHistory; }
    const QList<BatteryDevice>& batteries() const { return m_batteries; }
    const QList<double>& receivedLongHistory() const { return m_receivedLongHistory; }
    const QList<double>& sentLongHistory() const { return m_sentLongHistory; }
    const QList<double>& coreLoads() const { return m_coreLoads; }
    const QList<double>& loadAverage() const { return m_loadAverage; }
    LoadLevel memoryPressure() const { return m_memoryPressure; }
    quint64 memoryWired() const { return m_memoryWired; }
    quint64 memoryCompressed() const { return m_memoryCompressed; }
    quint64 swapUsed() const { return m_swapUsed; }
    ThermalState thermalState() const { return m_thermalState; }

    void setCpuLoad(double value);
    void setMemoryUsage(double value);
    void setMemoryUsed(quint64 value);
    void setNetwork(TransferRate value);
    void setReceivedHistory(QList<double> value);
    void setSentHistory(QList<double> value);
    // Also set from outside the loop, by a battery view's refresh.
    void setBatteries(QList<BatteryDevice> value);
    void setReceivedLongHistory(QList<double> value);
    void setSentLongHistory(QList<double> value);
    void setCoreLoads(QList<double> value);
    void setLoadAverage(QList<double> value);
    void setMemoryPressure(LoadLevel value);
    void setMemoryWired(quint64 value);
    void setMemoryCompressed(quint64 value);
    void setSwapUsed(quint64 value);
    void setThermalState(ThermalState value);

signals:
    void cpuLoadChanged();
    void memoryUsageChanged();
    void memoryUsedChanged();
    void networkChanged();
    void receivedHistoryChanged();
    void sentHistoryChanged();
    void batteriesChanged();
    void receivedLongHistoryChanged();
    void sentLongHistoryChanged();
    void coreLoadsChanged();
    void loadAverageChanged();
    void memoryPressureChanged();
    void memoryWiredChanged();
    void memoryCompressedChanged();
    void swapUsedChanged();
    void thermalStateChanged();

private:
    void pass();
    void sampleCPU();
    void sampleMemory();
    void sampleNetwork();
    void sampleDetails();
    void stop();

    Clock& m_clock;
    Scheduler& m_scheduler;
    SystemProbe& m_probe;
    BatteryReader m_readBatteries;

    double m_cpuLoad = 0;
    double m_memoryUsage = 0;
    quint64 m_memoryUsed = 0;
    quint64 m_memoryTotal = 0;
    TransferRate m_network;
    QList<double> m_receivedHistory;
    QList<double> m_sentHistory;
    QList<BatteryDevice> m_batteries;
    QList<double> m_receivedLongHistory;
    QList<double> m_sentLongHistory;
    QList<double> m_coreLoads;
    QList<double> m_loadAverage;
    LoadLevel m_memoryPressure = LoadLevel::normal;
    quint64 m_memoryWired = 0;
    quint64 m_memoryCompressed = 0;
    quint64 m_swapUsed = 0;
    ThermalState m_thermalState = ThermalState::nominal;

    int m_clients = 0;
    int m_detailClients = 0;
    bool m_looping = false;
    int m_tick = 0;
    ScheduledTask m_loop;
    ScheduledTask m_detailStep;
    QList<CPUTicks> m_previousCoreTicks;
    QList<double> m_pendingReceived;
    QList<double> m_pendingSent;
    std::optional<CPUTicks> m_previousTicks;
    InterfaceCounterMap m_previousCounters;
    std::optional<std::chrono::nanoseconds> m_previousNetworkTime;
};

} // namespace pelvane
