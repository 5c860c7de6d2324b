#include "widgets/system/BatteryPopout.h"

#include "core/Texts.h"
#include "core/system/DurationText.h"
#include "core/system/SystemMath.h"
#include "dock/model/DockModel.h"
#include "platform/Scheduler.h"
#include "platform/Workspace.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/popout/PopoutContainer.h"
#include "widgets/popout/PopoutFooter.h"
#include "widgets/popout/PopoutSection.h"
#include "widgets/popout/PopoutValueRow.h"
#include "widgets/system/BatteryRing.h"
#include "widgets/system/BatterySources.h"
#include "widgets/system/SystemStatsService.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelvane {

namespace {

ElidedLabel* line(const QString& text, const QFont& font, QColor color = {})
{
    auto* label = new ElidedLabel(text);
    label->setFont(font);
    if (color.isValid())
        label->setColor(color);
    return label;
}

void clear(QVBoxLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

Scheduler* modelScheduler(const WidgetContext& context)
{
    return context.model ? &context.model->scheduler() : nullptr;
}

} // namespace

BatteryPopout::BatteryPopout(WidgetContext context, QWidget* parent)
    : BatteryPopout(context, SystemStatsService::shared(), modelScheduler(context), parent)
{ }

BatteryPopout::BatteryPopout(
    WidgetContext context, SystemStatsService* service, Scheduler* scheduler, QWidget* parent)
    : PopoutView(std::move(context), parent)
    , m_service(service)
    , m_scheduler(scheduler)
    , m_devices(new QWidget)
    , m_deviceRows(new QVBoxLayout(m_devices))
    , m_mac(new QWidget)
    , m_macRows(new QVBoxLayout(m_mac))
    , m_guard(*this, service)
{
    m_deviceRows->setContentsMargins(0, 0, 0, 0);
    m_deviceRows->setSpacing(rowSpacing);
    m_macRows->setContentsMargins(0, 0, 0, 0);
    m_macRows->setSpacing(0);

    auto* settings = new PopoutButton(
        localized("Battery Settings"), QStringLiteral("arrow.up.forward.app"), true, [this] {
            if (Workspace* workspace = this->context().model ? this->context().model->workspace() : nullptr)
                workspace->openURL(QString::fromLatin1(settingsURL));
        });
    auto* refresh = new PopoutButton(localized("Refresh"), std::nullopt, false, [this] { refreshNow(); });
    auto* spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* footer = new PopoutFooter({settings, spacer, refresh});

    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(PopoutContainer::spacing);
    rows->addWidget(m_devices);
    rows->addWidget(m_mac);
    rows->addWidget(footer);
    m_container = new PopoutContainer(PopoutContainer::standardWidth, content, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_container);

    if (m_service)
        connect(m_service, &SystemStatsService::batteriesChanged, this, &BatteryPopout::rebuild);
    rebuild();
}

QString BatteryPopout::duration(qint64 minutes)
{
    return DurationText::hoursAndMinutes(std::chrono::minutes(minutes));
}

QString BatteryPopout::state(const BatteryDevice& device, const std::optional<MacBatteryDetails>& details)
{
    if (device.isCharging)
        return localized("Charging");
    if (device.kind == BatteryDeviceKind::mac && details && details->isOnPower)
        return localized("Power Adapter");
    return localized("On Battery");
}

BatteryPopout::Row BatteryPopout::timeRow(const MacBatteryDetails& details)
{
    if (details.isOnPower) {
        if (details.minutesToFull)
            return {localized("Until Full"), duration(*details.minutesToFull)};
        return {localized("Power Source"), localized("Power Adapter")};
    }
    if (details.minutesToEmpty)
        return {localized("Time Remaining"), duration(*details.minutesToEmpty)};
    return {localized("Time Remaining"), localized("Calculating…")};
}

QList<BatteryPopout::Row> BatteryPopout::macRows(const MacBatteryDetails& details)
{
    QList<Row> rows;
    const bool normal = !details.health || *details.health == u"Good";
    rows.append({localized("Condition"), normal ? localized("Normal") : localized("Service Recommended")});
    if (details.maximumCapacity)
        rows.append({localized("Maximum Capacity"), SystemMath::percent(*details.maximumCapacity)});
    if (details.cycleCount)
        rows.append({localized("Cycle Count"), QString::number(*details.cycleCount)});
    rows.append(timeRow(details));
    return rows;
}

void BatteryPopout::refreshNow()
{
    if (m_service)
        m_service->setBatteries(BatterySources::read());
    m_details = BatterySources::macDetails();
    rebuild();
}

QList<QStringList> BatteryPopout::deviceTexts() const
{
    return m_deviceTexts;
}

void BatteryPopout::showEvent(QShowEvent* event)
{
    PopoutView::showEvent(event);
    if (m_loop.isActive())
        return;
    readDetails();
    if (m_scheduler)
        m_loop = m_scheduler->every(detailsPeriod, [this] { readDetails(); });
}

void BatteryPopout::hideEvent(QHideEvent* event)
{
    PopoutView::hideEvent(event);
    m_loop.cancel();
}

void BatteryPopout::readDetails()
{
    m_details = BatterySources::macDetails();
    rebuild();
}

void BatteryPopout::rebuild()
{
    clear(m_deviceRows);
    m_deviceTexts.clear();
    const QList<BatteryDevice> devices = m_service ? m_service->batteries() : QList<BatteryDevice> {};
    if (devices.isEmpty())
        m_deviceRows->addWidget(
            line(localized("No Batteries"), PopoutStyle::body(), SystemColors::secondaryLabel()));
    for (const BatteryDevice& device : devices) {
        const QString stateText = state(device, m_details);
        const QString percent = SystemMath::percent(device.fraction);
        m_deviceTexts.append({device.name, stateText, percent});
        auto* row = new QWidget;
        auto* columns = new QHBoxLayout(row);
        columns->setContentsMargins(0, 0, 0, 0);
        columns->setSpacing(rowSpacing);
        columns->addWidget(new BatteryRing(device, ringSize));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        texts->addWidget(line(device.name, PopoutStyle::bodyStrong()));
        texts->addWidget(line(stateText, PopoutStyle::caption(),
            device.isCharging ? SystemColors::green() : SystemColors::secondaryLabel()));
        columns->addLayout(texts, 1);
        columns->addSpacing(8);
        columns->addWidget(
            line(percent, SystemFont::monospacedDigits(SystemFont::ofSize(percentSize, QFont::DemiBold))));
        m_deviceRows->addWidget(row);
    }

    clear(m_macRows);
    m_macSection = nullptr;
    if (m_details) {
        auto* values = new QWidget;
        auto* list = new QVBoxLayout(values);
        list->setContentsMargins(0, 0, 0, 0);
        for (const Row& row : macRows(*m_details))
            list->addWidget(new PopoutValueRow(row.label, row.value));
        m_macSection = new PopoutSection(localized("This Mac"), values);
        m_macRows->addWidget(m_macSection);
    }
    m_mac->setVisible(m_details.has_value());
    // Shown now rather than on the layout's next turn, so the popout never draws without its rows.
    for (QVBoxLayout* rows : {m_deviceRows, m_macRows}) {
        for (int i = 0; i < rows->count(); ++i)
            rows->itemAt(i)->widget()->setVisible(isVisible());
    }
}

} // namespace pelvane
