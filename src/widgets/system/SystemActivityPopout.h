#pragma once

#include "core/system/LoadLevel.h"
#include "core/system/ThermalState.h"
#include "widgets/host/PopoutView.h"
#include "widgets/system/SamplingGuard.h"

#include <QColor>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QString>

#include <optional>

namespace pelvane {

class Clock;
class CoreBars;
class PopoutMeterRow;
class PopoutValueRow;
class SystemStatsService;

// The system activity's details: the processor in total and per core with the load average; memory
// in use with its pressure, wired, compressed and swap; the thermal state and the time since boot;
// and a button that opens the system monitor. While in sight it keeps the sampler running with its
// detail figures, and redraws whenever one of the figures it shows changes.
class SystemActivityPopout final : public PopoutView {
    Q_OBJECT
public:
    // The application's sampler, and the model's clock for the uptime.
    explicit SystemActivityPopout(WidgetContext context, QWidget* parent = nullptr);
    SystemActivityPopout(
        WidgetContext context, SystemStatsService* service, const Clock* clock, QWidget* parent = nullptr);

    // "1.52  1.38  1.20" in the locale's digits; none unless there are exactly three averages.
    static std::optional<QString> loadAverageText(
        const QList<double>& averages, const QLocale& locale = QLocale());
    static QString pressureName(LoadLevel level);
    static QColor pressureColor(LoadLevel level);
    static QString thermalName(ThermalState state);
    static QColor thermalColor(ThermalState state);
    // Days and hours, or hours and minutes, since boot.
    static QString uptimeText(std::chrono::nanoseconds sinceBoot);

    PopoutMeterRow* cpuRow() const { return m_cpu; }
    CoreBars* coreBars() const { return m_cores; }
    PopoutValueRow* loadAverageRow() const { return m_loadAverage; }
    PopoutMeterRow* memoryRow() const { return m_memory; }
    PopoutValueRow* pressureRow() const { return m_pressure; }
    PopoutValueRow* wiredRow() const { return m_wired; }
    PopoutValueRow* compressedRow() const { return m_compressed; }
    PopoutValueRow* swapRow() const { return m_swap; }
    PopoutValueRow* thermalRow() const { return m_thermal; }
    PopoutValueRow* uptimeRow() const { return m_uptime; }
    bool isSampling() const { return m_guard.isHeld(); }

private:
    void refresh();

    QPointer<SystemStatsService> m_service;
    const Clock* m_clock;
    PopoutMeterRow* m_cpu;
    CoreBars* m_cores;
    PopoutValueRow* m_loadAverage;
    PopoutMeterRow* m_memory;
    PopoutValueRow* m_pressure;
    PopoutValueRow* m_wired;
    PopoutValueRow* m_compressed;
    PopoutValueRow* m_swap;
    PopoutValueRow* m_thermal;
    PopoutValueRow* m_uptime;
    SamplingGuard m_guard;
};

} // namespace pelvane
