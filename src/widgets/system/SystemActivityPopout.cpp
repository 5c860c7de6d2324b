#include "widgets/system/SystemActivityPopout.h"

#include "core/Texts.h"
#include "core/system/ByteCountFormat.h"
#include "core/system/DurationText.h"
#include "core/system/SystemMath.h"
#include "model/DockModel.h"
#include "platform/Clock.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/MeterBar.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/popout/PopoutContainer.h"
#include "widgets/popout/PopoutFooter.h"
#include "widgets/popout/PopoutMeterRow.h"
#include "widgets/popout/PopoutSection.h"
#include "widgets/popout/PopoutValueRow.h"
#include "widgets/system/ActivityMonitor.h"
#include "widgets/system/CoreBars.h"
#include "widgets/system/SystemStatsService.h"
#include "widgets/system/SystemViewParts.h"

#include <QVBoxLayout>

namespace pelvane {

namespace {

constexpr int uptimeUnits = 2;

QWidget* column(const QList<QWidget*>& rows, int spacing)
{
    return SystemViewParts::column(rows, spacing);
}

} // namespace

SystemActivityPopout::SystemActivityPopout(WidgetContext context, QWidget* parent)
    : SystemActivityPopout(
        context, SystemStatsService::shared(), context.model ? &context.model->clock() : nullptr, parent)
{ }

SystemActivityPopout::SystemActivityPopout(
    WidgetContext context, SystemStatsService* service, const Clock* clock, QWidget* parent)
    : PopoutView(std::move(context), parent)
    , m_service(service)
    , m_clock(clock)
    , m_cpu(new PopoutMeterRow(localized("Total"), {}, 0, SystemColors::meterPurple()))
    , m_cores(new CoreBars({}))
    , m_loadAverage(new PopoutValueRow(localized("Load Average"), {}))
    , m_memory(new PopoutMeterRow(localized("Used"), {}, 0, SystemColors::meterBlue()))
    , m_pressure(new PopoutValueRow(localized("Pressure"), {}))
    , m_wired(new PopoutValueRow(localized("Wired"), {}))
    , m_compressed(new PopoutValueRow(localized("Compressed"), {}))
    , m_swap(new PopoutValueRow(localized("Swap Used"), {}))
    , m_thermal(new PopoutValueRow(localized("Thermal State"), {}))
    , m_uptime(new PopoutValueRow(localized("Uptime"), {}))
    , m_guard(*this, service, SamplingGuard::Figures::withDetails)
{
    m_cores->setToolTip(localized("Each bar is one core"));
    Workspace* workspace = this->context().model ? this->context().model->workspace() : nullptr;
    auto* open = new PopoutButton(localized("Open Activity Monitor"), QStringLiteral("arrow.up.forward.app"),
        true, [workspace] { openActivityMonitor(workspace); });

    const int rowSpacing = PopoutSection::spacing;
    auto* content = column(
        {
            new PopoutSection(localized("CPU"), column({m_cpu, m_cores, m_loadAverage}, rowSpacing)),
            new PopoutSection(localized("Memory"),
                column({m_memory, m_pressure, m_wired, m_compressed, m_swap}, rowSpacing)),
            new PopoutSection(localized("System"), column({m_thermal, m_uptime}, rowSpacing)),
            new PopoutFooter({open}),
        },
        PopoutContainer::spacing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PopoutContainer(PopoutContainer::standardWidth, content, this));

    if (m_service) {
        for (const auto changed : {&SystemStatsService::cpuLoadChanged, &SystemStatsService::coreLoadsChanged,
                 &SystemStatsService::loadAverageChanged, &SystemStatsService::memoryUsedChanged,
                 &SystemStatsService::memoryUsageChanged, &SystemStatsService::memoryPressureChanged,
                 &SystemStatsService::memoryWiredChanged, &SystemStatsService::memoryCompressedChanged,
                 &SystemStatsService::swapUsedChanged, &SystemStatsService::thermalStateChanged})
            connect(m_service, changed, this, &SystemActivityPopout::refresh);
    }
    refresh();
}

std::optional<QString> SystemActivityPopout::loadAverageText(
    const QList<double>& averages, const QLocale& locale)
{
    if (averages.size() != 3)
        return std::nullopt;
    QStringList texts;
    for (const double average : averages)
        texts.append(locale.toString(average, 'f', 2));
    return texts.join(QStringLiteral("  "));
}

QString SystemActivityPopout::pressureName(LoadLevel level)
{
    switch (level) {
    case LoadLevel::normal:
        return localized("Normal");
    case LoadLevel::elevated:
        return localized("Elevated");
    case LoadLevel::critical:
        return localized("Critical");
    }
    return localized("Normal");
}

QColor SystemActivityPopout::pressureColor(LoadLevel level)
{
    switch (level) {
    case LoadLevel::normal:
        return SystemColors::green();
    case LoadLevel::elevated:
        return SystemColors::orange();
    case LoadLevel::critical:
        return SystemColors::red();
    }
    return SystemColors::green();
}

QString SystemActivityPopout::thermalName(ThermalState state)
{
    switch (state) {
    case ThermalState::nominal:
        return localized("Normal");
    case ThermalState::fair:
        return localized("Fair");
    case ThermalState::serious:
        return localized("Serious");
    case ThermalState::critical:
        return localized("Critical");
    }
    return localized("Unknown");
}

QColor SystemActivityPopout::thermalColor(ThermalState state)
{
    switch (state) {
    case ThermalState::nominal:
    case ThermalState::fair:
        return SystemColors::secondaryLabel();
    case ThermalState::serious:
        return SystemColors::orange();
    case ThermalState::critical:
        return SystemColors::red();
    }
    return SystemColors::secondaryLabel();
}

QString SystemActivityPopout::uptimeText(std::chrono::nanoseconds sinceBoot)
{
    return DurationText::text(std::chrono::duration_cast<std::chrono::seconds>(sinceBoot), uptimeUnits);
}

void SystemActivityPopout::refresh()
{
    if (!m_service)
        return;
    const SystemStatsService& stats = *m_service;
    m_cpu->valueRow()->setValue(SystemMath::percent(stats.cpuLoad()));
    m_cpu->meter()->setFraction(stats.cpuLoad());
    m_cores->setLoads(stats.coreLoads());
    m_cores->setVisible(!stats.coreLoads().isEmpty());
    const auto averages = loadAverageText(stats.loadAverage());
    m_loadAverage->setValue(averages.value_or(QString()));
    m_loadAverage->setVisible(averages.has_value());

    m_memory->valueRow()->setValue(
        SystemMath::formatMemory(stats.memoryUsed(), stats.memoryTotal(), QLocale()));
    m_memory->meter()->setFraction(stats.memoryUsage());
    m_pressure->setValue(pressureName(stats.memoryPressure()));
    m_pressure->valueView()->setColor(pressureColor(stats.memoryPressure()));
    m_wired->setValue(ByteCountFormat::memory(stats.memoryWired()));
    m_compressed->setValue(ByteCountFormat::memory(stats.memoryCompressed()));
    m_swap->setValue(ByteCountFormat::memory(stats.swapUsed()));

    m_thermal->setValue(thermalName(stats.thermalState()));
    m_thermal->valueView()->setColor(thermalColor(stats.thermalState()));
    if (m_clock)
        m_uptime->setValue(uptimeText(m_clock->monotonic()));
}

} // namespace pelvane
