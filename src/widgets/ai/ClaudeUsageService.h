#pragma once

#include "core/ai/ClaudeLimits.h"
#include "core/ai/ClaudeUsageSummary.h"
#include "platform/ScheduledTask.h"
#include "widgets/ai/UsageScanner.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace pelvane {

class Clock;
class Scheduler;

// The AI usage figures every AI usage view shows: the latest transcript summary and the plan limits
// from the limits file. It samples only while a view is shown: from the first start() to the stop()
// that brings the viewers back to 0, it reads the limits every 10 s and scans the transcripts on
// every sixth of those ticks, the first at once. Each tick is 10 s after the previous one's work
// ended. Values are announced only when they change.
class ClaudeUsageService final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds tickInterval {10};
    static constexpr int ticksPerScan = 6;
    // A limits file past this is no limits file, and is not read.
    static constexpr qint64 maxLimitsFileSize = 1024 * 1024;

    // "pelvane/claude-limits.json" in the application-support folder.
    static QString defaultLimitsPath();

    ClaudeUsageService(const Clock& clock, Scheduler& scheduler, std::unique_ptr<UsageScanner> scanner,
        QString limitsPath = defaultLimitsPath(), QObject* parent = nullptr);
    ~ClaudeUsageService() override;

    // The application's service, which the AI usage views count themselves on; none until one is
    // set (tests set their own).
    static ClaudeUsageService* shared();
    static void setShared(ClaudeUsageService* service);

    // None until the first scan has finished.
    const std::optional<ClaudeUsageSummary>& summary() const { return m_summary; }
    // None while there is no usable limits file.
    const std::optional<ClaudeLimits>& limits() const { return m_limits; }
    bool isScanning() const { return m_isScanning; }
    int viewers() const { return m_viewers; }
    bool isSampling() const { return m_sampling; }
    const QString& limitsPath() const { return m_limitsPath; }

    // A view appears and disappears; each start() wants exactly one stop().
    void start();
    void stop();
    // Reads the limits, then scans unless a scan is running already; `done` runs when the scan has
    // been published, or at once when none was started.
    void refresh(std::function<void()> done = {});
    // Reads the limits file now. A missing, unreadable or unusable file clears the limits.
    void readLimits();

signals:
    void summaryChanged();
    void limitsChanged();
    void isScanningChanged();

private:
    void tick(quint64 loop);
    void scheduleTick(quint64 loop);
    void setSummary(std::optional<ClaudeUsageSummary> summary);
    void setLimits(std::optional<ClaudeLimits> limits);
    void setIsScanning(bool scanning);

    const Clock& m_clock;
    Scheduler& m_scheduler;
    std::unique_ptr<UsageScanner> m_scanner;
    QString m_limitsPath;
    std::optional<ClaudeUsageSummary> m_summary;
    std::optional<ClaudeLimits> m_limits;
    bool m_isScanning = false;
    int m_viewers = 0;
    bool m_sampling = false;
    // Which sampling loop is the current one: a scan's completion from a stopped loop does not
    // go on ticking.
    quint64 m_loop = 0;
    int m_tick = 0;
    ScheduledTask m_next;
};

} // namespace pelvane
