/*
 * Polls the system probe on a timer and turns raw readings into figures that views follow by
 * signal. acquire() starts the loop, pass() takes one round of samples and arms the next, and the
 * last release() ends it. Processor and network readings are compared with the sample before,
 * which is kept between passes and dropped when the loop stops. The detail figures have their own
 * client count, and pass() refreshes them only while the main loop runs too.
 */
#include "widgets/system/SystemStatsService.h"

#include "core/system/SystemMath.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "platform/SystemProbe.h"

namespace pelvane {

namespace {

SystemStatsService* s_shared = nullptr;

// Stores a value and announces it, only when it differs.
template <typename T>
void assign(SystemStatsService* service, T& field, T value, void (SystemStatsService::*changed)())
{
    if (field == value)
        return;
    // Stored before the signal, so that a slot calling the getter reads the new value.
    field = std::move(value);
    emit(service->*changed)();
}

// A long history with the means of the pending rates appended, at most its length.
QList<double> withMeans(QList<double> history, const QList<double>& pending)
{
    // Five pending rates of 1, 2, 3, 4 and 5 make one mean, 3. The history is a copy, so the
    // member still holds the old list when the setter compares the two.
    for (const double mean : SystemMath::means(pending, SystemStatsService::longHistoryBucket))
        history = SystemMath::appending(mean, std::move(history), SystemStatsService::longHistoryLength);
    return history;
}

} // namespace

SystemStatsService::SystemStatsService(
    Clock& clock, Scheduler& scheduler, SystemProbe& probe, BatteryReader readBatteries, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_scheduler(scheduler)
    , m_probe(probe)
    , m_readBatteries(std::move(readBatteries))
{
    if (const auto memory = m_probe.memory())
        m_memoryTotal = memory->total;
}

SystemStatsService::~SystemStatsService()
{
    // Another service may have been set since, and that pointer must survive.
    if (s_shared == this)
        s_shared = nullptr;
}

SystemStatsService* SystemStatsService::shared()
{
    return s_shared;
}

void SystemStatsService::setShared(SystemStatsService* service)
{
    s_shared = service;
}

void SystemStatsService::acquire()
{
    ++m_clients;
    if (m_looping)
        return;
    m_looping = true;
    // Zero makes the first pass read the batteries, as 0 % 30 is 0; the next reading comes at tick
    // 30, about a minute later.
    m_tick = 0;
    // The first pass comes on the next turn of the event loop, not inside the caller.
    m_loop = m_scheduler.after(Scheduler::Duration::zero(), [this] { pass(); });
}

void SystemStatsService::release()
{
    // One release() too many stops at 0 instead of swallowing the next acquire().
    m_clients = std::max(0, m_clients - 1);
    if (m_clients == 0)
        stop();
}

// Forgets the last samples, or the first figures after a restart would average over the whole time
// nobody was looking. The figures and histories stay, so a returning view has the last known ones
// to show.
void SystemStatsService::stop()
{
    m_loop.cancel();
    m_looping = false;
    m_previousTicks.reset();
    m_previousCounters.clear();
    m_previousNetworkTime.reset();
}

// A slot may change the loop during the pass. If the last view went, m_looping is false and
// nothing is armed; if one came back at once, acquire() has already armed m_loop, which is then
// left alone.
void SystemStatsService::pass()
{
    sampleCPU();
    sampleMemory();
    sampleNetwork();
    if (m_detailClients > 0)
        sampleDetails();
    if (m_tick % batteryPasses == 0 && m_readBatteries)
        setBatteries(m_readBatteries());
    ++m_tick;
    // A view shown or hidden by one of the signals above may have stopped or restarted the loop.
    if (m_looping && !m_loop.isActive())
        m_loop = m_scheduler.after(pause, [this] { pass(); });
}

void SystemStatsService::acquireDetails()
{
    if (++m_detailClients > 1)
        return;
    sampleDetails();
    // The first per-core loads need a second sample of the counters.
    m_detailStep = m_scheduler.after(detailStep, [this] {
        // releaseDetails() leaves this task armed, so the last client may have gone within the 300
        // ms.
        if (m_detailClients > 0)
            sampleDetails();
    });
}

void SystemStatsService::releaseDetails()
{
    m_detailClients = std::max(0, m_detailClients - 1);
    // The next first client then measures core loads over the 300 ms step, not over the time the
    // details were closed.
    if (m_detailClients == 0)
        m_previousCoreTicks.clear();
}

void SystemStatsService::sampleCPU()
{
    const auto ticks = m_probe.cpuTicks();
    // A failed read keeps the older sample, so the next load spans two intervals.
    if (!ticks)
        return;
    if (m_previousTicks) {
        if (const auto load = SystemMath::cpuLoad(*m_previousTicks, *ticks))
            setCpuLoad(*load);
    }
    m_previousTicks = ticks;
}

void SystemStatsService::sampleMemory()
{
    const auto memory = m_probe.memory();
    if (!memory)
        return;
    setMemoryUsed(memory->used);
    setMemoryWired(memory->wired);
    setMemoryCompressed(memory->compressed);
    // The probe gives used bytes, so they go in as pages of one byte.
    setMemoryUsage(SystemMath::memoryUsage(memory->used, 0, 0, 1, m_memoryTotal));
}

void SystemStatsService::sampleNetwork()
{
    const std::chrono::nanoseconds now = m_clock.monotonic();
    // A failed read counts no interface, like a machine without any.
    InterfaceCounterMap counters = m_probe.interfaceCounters().value_or(InterfaceCounterMap {});
    if (m_previousNetworkTime) {
        // Measured rather than taken as 2 s, since a pass may come late.
        const double interval = std::chrono::duration<double>(now - *m_previousNetworkTime).count();
        const TransferRate rate = SystemMath::transferRate(m_previousCounters, counters, interval);
        setNetwork(rate);
        setReceivedHistory(SystemMath::appending(rate.received, m_receivedHistory, historyLength));
        setSentHistory(SystemMath::appending(rate.sent, m_sentHistory, historyLength));
        m_pendingReceived.append(rate.received);
        m_pendingSent.append(rate.sent);
        // Both pending lists grow together, so one size serves for both. At a rate every 2 s, the
        // fifth completes about 10 s.
        if (m_pendingReceived.size() >= longHistoryBucket) {
            setReceivedLongHistory(withMeans(m_receivedLongHistory, m_pendingReceived));
            setSentLongHistory(withMeans(m_sentLongHistory, m_pendingSent));
            m_pendingReceived.clear();
            m_pendingSent.clear();
        }
    }
    m_previousCounters = std::move(counters);
    m_previousNetworkTime = now;
}

void SystemStatsService::sampleDetails()
{
    if (const auto cores = m_probe.coreTicks(); cores) {
        // With no earlier sample there is no load to give yet, and the old loads stay.
        if (!m_previousCoreTicks.isEmpty())
            setCoreLoads(SystemMath::coreLoads(m_previousCoreTicks, *cores));
        m_previousCoreTicks = *cores;
    } else {
        // A failed read is an empty list of cores, as when the counters cannot be had at all.
        if (!m_previousCoreTicks.isEmpty())
            setCoreLoads({});
        m_previousCoreTicks.clear();
    }
    // Taken only as a full set of three; otherwise the last averages stay.
    if (auto averages = m_probe.loadAverage(); averages && averages->size() == 3)
        setLoadAverage(std::move(*averages));
    if (const auto level = m_probe.memoryPressureLevel())
        setMemoryPressure(SystemMath::memoryPressure(*level));
    if (const auto swap = m_probe.swapUsed())
        setSwapUsed(*swap);
    if (const auto state = m_probe.thermalState())
        setThermalState(*state);
}

void SystemStatsService::setCpuLoad(double value)
{
    assign(this, m_cpuLoad, value, &SystemStatsService::cpuLoadChanged);
}

void SystemStatsService::setMemoryUsage(double value)
{
    assign(this, m_memoryUsage, value, &SystemStatsService::memoryUsageChanged);
}

void SystemStatsService::setMemoryUsed(quint64 value)
{
    assign(this, m_memoryUsed, value, &SystemStatsService::memoryUsedChanged);
}

void SystemStatsService::setNetwork(TransferRate value)
{
    assign(this, m_network, value, &SystemStatsService::networkChanged);
}

// Once the history is full, an idle network sends no signal: 60 zeros with another zero appended
// and the oldest dropped equal the list before.
void SystemStatsService::setReceivedHistory(QList<double> value)
{
    assign(this, m_receivedHistory, std::move(value), &SystemStatsService::receivedHistoryChanged);
}

void SystemStatsService::setSentHistory(QList<double> value)
{
    assign(this, m_sentHistory, std::move(value), &SystemStatsService::sentHistoryChanged);
}

void SystemStatsService::setBatteries(QList<BatteryDevice> value)
{
    assign(this, m_batteries, std::move(value), &SystemStatsService::batteriesChanged);
}

void SystemStatsService::setReceivedLongHistory(QList<double> value)
{
    assign(this, m_receivedLongHistory, std::move(value), &SystemStatsService::receivedLongHistoryChanged);
}

void SystemStatsService::setSentLongHistory(QList<double> value)
{
    assign(this, m_sentLongHistory, std::move(value), &SystemStatsService::sentLongHistoryChanged);
}

void SystemStatsService::setCoreLoads(QList<double> value)
{
    assign(this, m_coreLoads, std::move(value), &SystemStatsService::coreLoadsChanged);
}

void SystemStatsService::setLoadAverage(QList<double> value)
{
    assign(this, m_loadAverage, std::move(value), &SystemStatsService::loadAverageChanged);
}

void SystemStatsService::setMemoryPressure(LoadLevel value)
{
    assign(this, m_memoryPressure, value, &SystemStatsService::memoryPressureChanged);
}

void SystemStatsService::setMemoryWired(quint64 value)
{
    assign(this, m_memoryWired, value, &SystemStatsService::memoryWiredChanged);
}

void SystemStatsService::setMemoryCompressed(quint64 value)
{
    assign(this, m_memoryCompressed, value, &SystemStatsService::memoryCompressedChanged);
}

void SystemStatsService::setSwapUsed(quint64 value)
{
    assign(this, m_swapUsed, value, &SystemStatsService::swapUsedChanged);
}

void SystemStatsService::setThermalState(ThermalState value)
{
    assign(this, m_thermalState, value, &SystemStatsService::thermalStateChanged);
}

} // namespace pelvane
