/*
 * Shows processor, memory and system figures as rows in three sections over a footer button,
 * filled from the sampler. The constructor creates the rows empty, lays them out, connects ten
 * change signals to a single refresh and calls it once. Refresh rewrites the rows together from
 * the service's current values, through static helpers that turn levels, states, averages and
 * durations into text and colours. A change of appearance runs the same refresh, so text and
 * colour have one path.
 */
#include "widgets/system/SystemActivityPopout.h"

#include "core/Texts.h"
#include "core/system/ByteCountFormat.h"
#include "core/system/DurationText.h"
#include "core/system/SystemMath.h"
#include "model/DockModel.h"
#include "platform/Clock.h"
#include "platform/DesktopTools.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/MeterBar.h"
#include "widgets/kit/StackedRows.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/popout/PopoutContainer.h"
#include "widgets/popout/PopoutFooter.h"
#include "widgets/popout/PopoutMeterRow.h"
#include "widgets/popout/PopoutSection.h"
#include "widgets/popout/PopoutValueRow.h"
#include "widgets/system/CoreBars.h"
#include "widgets/system/SystemStatsService.h"

#include <QVBoxLayout>

namespace pelvane {

namespace {

constexpr int uptimeUnits = 2;

} // namespace

// The context is copied, not moved: its model is read in the same argument list, and the order in
// which arguments are evaluated is unspecified, so a move could empty it first.
SystemActivityPopout::SystemActivityPopout(WidgetContext context, QWidget* parent)
    : SystemActivityPopout(
        context, SystemStatsService::shared(), context.model ? &context.model->clock() : nullptr, parent)
{ }

// Service and clock are held without ownership. Either may be null: without a service no row is
// filled, without a clock only the uptime stays blank.
SystemActivityPopout::SystemActivityPopout(
    WidgetContext context, SystemStatsService* service, const Clock* clock, QWidget* parent)
    : PopoutView(std::move(context), parent)
    , m_service(service)
    , m_clock(clock)
    , m_cpu(new PopoutMeterRow(Text::localized("Total"), {}, 0, SystemColors::meterPurple()))
    , m_cores(new CoreBars({}))
    , m_loadAverage(new PopoutValueRow(Text::localized("Load Average"), {}))
    , m_memory(new PopoutMeterRow(Text::localized("Used"), {}, 0, SystemColors::meterBlue()))
    , m_pressure(new PopoutValueRow(Text::localized("Pressure"), {}))
    , m_wired(new PopoutValueRow(Text::localized("Kernel & Unevictable"), {}))
    , m_compressed(new PopoutValueRow(Text::localized("Zswap Pool"), {}))
    , m_swap(new PopoutValueRow(Text::localized("Swap Used"), {}))
    , m_thermal(new PopoutValueRow(Text::localized("Thermal State"), {}))
    , m_uptime(new PopoutValueRow(Text::localized("Uptime"), {}))
    , m_guard(*this, service, SamplingGuard::Figures::withDetails)
{
    m_cores->setToolTip(Text::localized("Each bar is one core"));
    // Read from the base class, as the parameter was moved there.
    Workspace* workspace = this->context().model ? this->context().model->workspace() : nullptr;
    auto* open
        = new PopoutButton(Text::localized("Open Activity Monitor"), QStringLiteral("arrow.up.forward.app"),
            true, [workspace] { DesktopTools::shared().open(DesktopTools::Tool::systemMonitor, workspace); });
    open->setVisible(DesktopTools::shared().has(DesktopTools::Tool::systemMonitor));

    const int rowSpacing = PopoutSection::spacing;
    auto* content = stackedRows(
        {
            new PopoutSection(
                Text::localized("CPU"), stackedRows({m_cpu, m_cores, m_loadAverage}, rowSpacing)),
            new PopoutSection(Text::localized("Memory"),
                stackedRows({m_memory, m_pressure, m_wired, m_compressed, m_swap}, rowSpacing)),
            new PopoutSection(Text::localized("System"), stackedRows({m_thermal, m_uptime}, rowSpacing)),
            new PopoutFooter({open}),
        },
        PopoutContainer::spacing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PopoutContainer(PopoutContainer::standardWidth, content, this));

    // The uptime and the memory total have no signal of their own here; they are renewed whenever
    // one of these ten arrives.
    if (m_service) {
        for (const auto changed : {&SystemStatsService::cpuLoadChanged, &SystemStatsService::coreLoadsChanged,
                 &SystemStatsService::loadAverageChanged, &SystemStatsService::memoryUsedChanged,
                 &SystemStatsService::memoryUsageChanged, &SystemStatsService::memoryPressureChanged,
                 &SystemStatsService::memoryWiredChanged, &SystemStatsService::memoryCompressedChanged,
                 &SystemStatsService::swapUsedChanged, &SystemStatsService::thermalStateChanged})
            connect(m_service, changed, this, &SystemActivityPopout::refresh);
    }
    refresh();
    // The pressure's and the thermal state's colours are of the light or dark appearance.
    onAppearanceChange(this, [this] { refresh(); });
}

std::optional<QString> SystemActivityPopout::loadAverageText(
    const QList<double>& averages, const QLocale& locale)
{
    if (averages.size() != 3)
        return std::nullopt;
    QStringList texts;
    // In an English locale 1.516, 1.38 and 1.2 become 1.52, 1.38 and 1.20, joined by two spaces.
    for (const double average : averages)
        texts.append(locale.toString(average, 'f', 2));
    return texts.join(QStringLiteral("  "));
}

QString SystemActivityPopout::pressureName(LoadLevel level)
{
    switch (level) {
    case LoadLevel::normal:
        return Text::localized("Normal");
    case LoadLevel::elevated:
        return Text::localized("Elevated");
    case LoadLevel::critical:
        return Text::localized("Critical");
    }
    // Reached only by a value outside the enumerators. With no default in the switch, a compiler
    // can warn when a new level is left unhandled.
    return Text::localized("Normal");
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
        return Text::localized("Normal");
    case ThermalState::fair:
        return Text::localized("Fair");
    case ThermalState::serious:
        return Text::localized("Serious");
    case ThermalState::critical:
        return Text::localized("Critical");
    }
    // Unlike the pressure, a state outside the list is named as unknown instead of passing for
    // normal.
    return Text::localized("Unknown");
}

QColor SystemActivityPopout::thermalColor(ThermalState state)
{
    switch (state) {
    case ThermalState::nominal:
    // Fair is named apart from nominal but shares its neutral colour, so only the two upper states
    // stand out.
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
    // The cast drops fractions of a second: 59.9 seconds count as 59.
    return DurationText::text(std::chrono::duration_cast<std::chrono::seconds>(sinceBoot), uptimeUnits);
}

void SystemActivityPopout::refresh()
{
    // The pointer empties itself when the service is destroyed; the rows then keep their last
    // figures.
    if (!m_service)
        return;
    const SystemStatsService& stats = *m_service;
    m_cpu->valueRow()->setValue(SystemMath::percent(stats.cpuLoad()));
    m_cpu->meter()->setFraction(stats.cpuLoad());
    m_cores->setLoads(stats.coreLoads());
    // An empty list hides the bars instead of leaving an empty strip, and they return once loads
    // arrive.
    m_cores->setVisible(!stats.coreLoads().isEmpty());
    const auto averages = loadAverageText(stats.loadAverage());
    m_loadAverage->setValue(averages.value_or(QString()));
    m_loadAverage->setVisible(averages.has_value());

    m_memory->valueRow()->setValue(
        SystemMath::formatMemory(stats.memoryUsed(), stats.memoryTotal(), QLocale()));
    m_memory->meter()->setFraction(stats.memoryUsage());
    m_pressure->setValue(pressureName(stats.memoryPressure()));
    // The colour is passed as a value, so it must be set again with the text on each refresh, also
    // after a change of appearance.
    m_pressure->valueView()->setColor(pressureColor(stats.memoryPressure()));
    m_wired->setValue(ByteCountFormat::memory(stats.memoryWired()));
    m_compressed->setValue(ByteCountFormat::memory(stats.memoryCompressed()));
    m_swap->setValue(ByteCountFormat::memory(stats.swapUsed()));

    m_thermal->setValue(thermalName(stats.thermalState()));
    m_thermal->valueView()->setColor(thermalColor(stats.thermalState()));
    // A monotonic clock does not jump when the time of day is set, so the uptime does not run
    // backwards.
    if (m_clock)
        m_uptime->setValue(uptimeText(m_clock->monotonic()));
}

} // namespace pelvane
