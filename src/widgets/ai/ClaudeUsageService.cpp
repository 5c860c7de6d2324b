/*
 * Runs a sampling loop that books its own next step: start() calls tick() directly, tick() reads
 * the limits or goes through refresh() to scan as well, and scheduleTick() sets the following tick
 * once that work is done. Scans end in a callback, so a loop may have been stopped or replaced by
 * then; the loop number handed along tells tick() and scheduleTick() whether they still belong to
 * the current one.
 */
#include "widgets/ai/ClaudeUsageService.h"

#include "core/AppPaths.h"
#include "core/files/SmallFile.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"

#include <QFile>
#include <QPointer>

namespace pelvane {

namespace {

// Not an owner: the QPointer turns null when the service is destroyed, so shared() then returns
// null rather than a dangling pointer.
QPointer<ClaudeUsageService> sharedService;

} // namespace

ClaudeUsageService* ClaudeUsageService::shared()
{
    return sharedService;
}

void ClaudeUsageService::setShared(ClaudeUsageService* service)
{
    sharedService = service;
}

QString ClaudeUsageService::defaultLimitsPath()
{
    return applicationSupportDirectory() + QStringLiteral("/pelvane/claude-limits.json");
}

ClaudeUsageService::ClaudeUsageService(const Clock& clock, Scheduler& scheduler,
    std::unique_ptr<UsageScanner> scanner, QString limitsPath, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_scheduler(scheduler)
    , m_scanner(std::move(scanner))
    , m_limitsPath(std::move(limitsPath))
{ }

ClaudeUsageService::~ClaudeUsageService() = default;

void ClaudeUsageService::start()
{
    ++m_viewers;
    if (m_sampling)
        return;
    m_sampling = true;
    m_tick = 0;
    // A new number for each loop. If loop 1 is stopped during its scan and loop 2 starts, the
    // scan's completion calls scheduleTick(1), which returns, so two loops never tick side by
    // side.
    tick(++m_loop);
}

void ClaudeUsageService::stop()
{
    // Held at 0, so a surplus stop() cannot make the count negative and have the next start()
    // leave it at 0.
    m_viewers = std::max(0, m_viewers - 1);
    if (m_viewers > 0)
        return;
    // A running scan goes on and is still published; only the loop ends.
    m_sampling = false;
    m_next.cancel();
}

void ClaudeUsageService::tick(quint64 loop)
{
    if (!m_sampling || loop != m_loop)
        return;
    const int tick = m_tick++;
    // Ticks 0, 6 and 12 scan; 1 to 5 and 7 to 11 read only the limits. start() resets the count,
    // so a new loop begins with a scan.
    if (tick % ticksPerScan == 0) {
        refresh([this, guard = QPointer(this), loop] {
            if (guard)
                scheduleTick(loop);
        });
    } else {
        readLimits();
        scheduleTick(loop);
    }
}

void ClaudeUsageService::scheduleTick(quint64 loop)
{
    if (!m_sampling || loop != m_loop)
        return;
    // On the continuous clock, so a computer that slept past a tick samples as it wakes.
    const auto deadline = m_clock.monotonic() + std::chrono::nanoseconds(tickInterval);
    m_next = m_scheduler.atMonotonic(deadline, [this, loop] { tick(loop); });
}

void ClaudeUsageService::refresh(std::function<void()> done)
{
    readLimits();
    if (m_isScanning) {
        // The caller does not wait for the running scan: `done` runs before that scan's summary is
        // in place. A restarted loop keeps ticking this way.
        if (done)
            done();
        return;
    }
    setIsScanning(true);
    m_scanner->scan(
        m_clock.now(), [this, guard = QPointer(this), done = std::move(done)](ClaudeUsageSummary summary) {
            if (!guard)
                return;
            // The summary goes first, so whoever hears isScanningChanged already finds the new
            // figures. `done` comes last, when the flag is down and a further refresh() can scan
            // again.
            setSummary(std::move(summary));
            setIsScanning(false);
            if (done)
                done();
        });
}

void ClaudeUsageService::readLimits()
{
    const auto file = SmallFile::read(m_limitsPath, maxLimitsFileSize);
    setLimits(file ? ClaudeLimits::parse(file->bytes, file->modified) : std::nullopt);
}

void ClaudeUsageService::setSummary(std::optional<ClaudeUsageSummary> summary)
{
    if (summary == m_summary)
        return;
    m_summary = std::move(summary);
    emit summaryChanged();
}

void ClaudeUsageService::setLimits(std::optional<ClaudeLimits> limits)
{
    if (limits == m_limits)
        return;
    m_limits = std::move(limits);
    emit limitsChanged();
}

void ClaudeUsageService::setIsScanning(bool scanning)
{
    if (scanning == m_isScanning)
        return;
    m_isScanning = scanning;
    emit isScanningChanged();
}

} // namespace pelvane
