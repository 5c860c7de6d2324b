/*
 * Lists the battery devices with ring, name, state and percentage, and below them the details of
 * the computer's own battery. Devices come from the service: showDevices matches them to existing
 * rows by ID, fills them and has placeRows start a motion when the set of rows changes. Details
 * come from BatterySources, read on showing, periodically while shown and on refresh, and pass
 * through showDetails. The two meet in the state line of each row, which needs both the device and
 * the details, so either path rewrites it. m_rows and m_shown must stay index for index in step.
 */
#include "widgets/system/BatteryPopout.h"

#include "core/LinuxTexts.h"
#include "core/Texts.h"
#include "core/system/DurationText.h"
#include "core/system/SystemMath.h"
#include "model/DockModel.h"
#include "platform/DesktopTools.h"
#include "platform/Scheduler.h"
#include "platform/Workspace.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/MatchByID.h"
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
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace pelvane {

namespace {

// A colour of the light or dark appearance, read where it is drawn so that it follows a switch.
using ColorOfAppearance = QColor (*)(SystemColors::Appearance);

ElidedLabel* line(const QString& text, const QFont& font, ColorOfAppearance color = nullptr)
{
    auto* label = new ElidedLabel(text);
    label->setFont(font);
    if (color)
        label->setColor(color);
    return label;
}

// A layout does not own the widgets it arranges, so each widget is deleted along with its item;
// deleting the item alone would leave the widget behind.
void clear(QVBoxLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

ColorOfAppearance stateColor(const BatteryDevice& device)
{
    return device.isCharging ? &SystemColors::green : &SystemColors::secondaryLabel;
}

// Without a model there is no scheduler, and the details are then read once per showing instead of
// periodically.
Scheduler* modelScheduler(const WidgetContext& context)
{
    return context.model ? &context.model->scheduler() : nullptr;
}

} // namespace

// The context is copied rather than moved, because modelScheduler reads it in the same argument
// list and the order of evaluation is not fixed.
BatteryPopout::BatteryPopout(WidgetContext context, QWidget* parent)
    : BatteryPopout(context, SystemStatsService::shared(), modelScheduler(context), parent)
{ }

BatteryPopout::BatteryPopout(
    WidgetContext context, SystemStatsService* service, Scheduler* scheduler, QWidget* parent)
    : PopoutView(std::move(context), parent)
    , m_service(service)
    , m_scheduler(scheduler)
    , m_devices(new QWidget)
    , m_empty(line(Text::localized("No Batteries"), PopoutStyle::body(), &SystemColors::secondaryLabel))
    , m_mac(new QWidget)
    , m_macRows(new QVBoxLayout(m_mac))
    , m_guard(*this, service)
    , m_motion(*m_devices)
{
    // The empty text and the rows are children of m_devices without a layout; placeRows positions
    // them, which lets the motion move rows freely.
    m_empty->setParent(m_devices);
    m_devices->installEventFilter(this);
    m_macRows->setContentsMargins(0, 0, 0, 0);
    m_macRows->setSpacing(0);

    auto* settings = new PopoutButton(
        Text::localized("Battery Settings"), QStringLiteral("arrow.up.forward.app"), true, [this] {
            DesktopTools::shared().open(DesktopTools::Tool::powerSettings,
                this->context().model ? this->context().model->workspace() : nullptr);
        });
    // The button is left out of sight on a desktop where no power settings tool is found.
    settings->setVisible(DesktopTools::shared().has(DesktopTools::Tool::powerSettings));
    m_refresh = new PopoutButton(Text::localized("Refresh"), std::nullopt, false, [this] { refreshNow(); });
    m_footer = new PopoutFooter({settings, PopoutFooter::flexibleSpace(), m_refresh});

    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(PopoutContainer::spacing);
    rows->addWidget(m_devices);
    rows->addWidget(m_mac);
    rows->addWidget(m_footer);
    m_container = new PopoutContainer(PopoutContainer::standardWidth, content, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_container);

    // The list's height follows the motion's progress, so the popout grows or shrinks together
    // with the moving rows.
    connect(&m_motion, &ListMotion::moved, this, &BatteryPopout::followMotion);
    if (m_service)
        connect(m_service, &SystemStatsService::batteriesChanged, this, &BatteryPopout::showDevices);
    showDevices();
    showDetails();
}

QString BatteryPopout::duration(qint64 minutes)
{
    return DurationText::hoursAndMinutes(std::chrono::minutes(minutes));
}

// Charging comes first. A computer battery that is plugged in but not charging, such as a full
// one, reads "Power Adapter". Other devices never do, as the details describe the computer alone.
// Without details a battery that is not charging reads "On Battery".
QString BatteryPopout::state(
    const BatteryDevice& device, const std::optional<InternalBatteryDetails>& details)
{
    if (device.isCharging)
        return Text::localized("Charging");
    if (device.kind == BatteryDeviceKind::mac && details && details->isOnPower)
        return Text::localized("Power Adapter");
    return Text::localized("On Battery");
}

// Always gives one row, but its label depends on the state: on power with no estimate it names the
// source instead of a time, and on battery with no estimate it says that one is being worked out.
// A changed label makes showDetails rebuild the section.
BatteryPopout::Row BatteryPopout::timeRow(const InternalBatteryDetails& details)
{
    if (details.isOnPower) {
        if (details.minutesToFull)
            return {Text::localized("Until Full"), duration(*details.minutesToFull)};
        return {Text::localized("Power Source"), Text::localized("Power Adapter")};
    }
    if (details.minutesToEmpty)
        return {Text::localized("Time Remaining"), duration(*details.minutesToEmpty)};
    return {Text::localized("Time Remaining"), Text::localized("Calculating…")};
}

// Condition and time are always present, while capacity and cycle count appear only when known, so
// the list has two to four rows. An unknown health counts as normal; any text other than exactly
// "Good" recommends service.
QList<BatteryPopout::Row> BatteryPopout::macRows(const InternalBatteryDetails& details)
{
    QList<Row> rows;
    const bool normal = !details.health || *details.health == u"Good";
    rows.append({Text::localized("Condition"),
        normal ? Text::localized("Normal") : Text::localized("Service Recommended")});
    if (details.maximumCapacity)
        rows.append({Text::localized("Maximum Capacity"), SystemMath::percent(*details.maximumCapacity)});
    if (details.cycleCount)
        rows.append({Text::localized("Cycle Count"), QString::number(*details.cycleCount)});
    rows.append(timeRow(details));
    return rows;
}

// Reads both sources at once. showDetails comes last so that the state lines are written with the
// new details.
void BatteryPopout::refreshNow()
{
    if (m_service)
        m_service->setBatteries(BatterySources::read());
    m_details = BatterySources::macDetails();
    showDetails();
}

QList<QStringList> BatteryPopout::deviceTexts() const
{
    QList<QStringList> texts;
    for (const DeviceRow& row : m_rows)
        texts.append({row.name->text(), row.state->text(), row.percent->text()});
    return texts;
}

QList<QWidget*> BatteryPopout::deviceRows() const
{
    QList<QWidget*> views;
    for (const DeviceRow& row : m_rows)
        views.append(row.view);
    return views;
}

void BatteryPopout::showEvent(QShowEvent* event)
{
    PopoutView::showEvent(event);
    // A repeated show event while the loop runs must not start a second one.
    if (m_loop.isActive())
        return;
    readDetails();
    if (m_scheduler)
        m_loop = m_scheduler->every(detailsPeriod, [this] { readDetails(); });
}

void BatteryPopout::hideEvent(QHideEvent* event)
{
    PopoutView::hideEvent(event);
    // Stops the periodic reading while the popout is hidden; the next show event reads at once and
    // starts it again.
    m_loop.cancel();
}

bool BatteryPopout::eventFilter(QObject* watched, QEvent* event)
{
    // A new width lays the rows out again at once; a new height is the motion's own doing.
    if (watched == m_devices && event->type() == QEvent::Resize
        && static_cast<QResizeEvent*>(event)->oldSize().width() != m_devices->width())
        placeRows(false);
    return PopoutView::eventFilter(watched, event);
}

void BatteryPopout::readDetails()
{
    m_details = BatterySources::macDetails();
    showDetails();
}

// Builds the view of one device as a child of m_devices, without a position. The name and state
// column takes the spare width, which pushes the percentage to the trailing edge.
BatteryPopout::DeviceRow BatteryPopout::makeRow(const BatteryDevice& device)
{
    DeviceRow row {device.id, new QWidget(m_devices)};
    auto* columns = new QHBoxLayout(row.view);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(rowSpacing);
    row.ring = new BatteryRing(device, ringSize);
    columns->addWidget(row.ring);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    row.name = line(device.name, PopoutStyle::bodyStrong());
    row.state = line(state(device, m_details), PopoutStyle::caption(), stateColor(device));
    texts->addWidget(row.name);
    texts->addWidget(row.state);
    columns->addLayout(texts, 1);
    columns->addSpacing(8);
    row.percent = line({}, SystemFont::monospacedDigits(SystemFont::ofSize(percentSize, QFont::DemiBold)));
    row.percent->setNumericText(SystemMath::percent(device.fraction), device.fraction);
    columns->addWidget(row.percent);
    return row;
}

void BatteryPopout::fill(const DeviceRow& row, const BatteryDevice& device)
{
    row.ring->setDevice(device);
    row.name->setText(device.name);
    row.state->setText(state(device, m_details));
    row.state->setColor(stateColor(device));
    const QString percent = SystemMath::percent(device.fraction);
    // The number is set only when its text differs, so a change too small to show leaves the label
    // alone.
    if (row.percent->text() != percent)
        row.percent->setNumericText(percent, device.fraction);
}

// Rows of devices that stay are reused, so their ring and figures carry on from the old values.
// New devices get a row from makeRow, and every row is then filled.
void BatteryPopout::showDevices()
{
    const QList<BatteryDevice> devices = m_service ? m_service->batteries() : QList<BatteryDevice> {};
    const QList<DeviceRow> before = m_rows;
    QList<DeviceRow> rows
        = matchByID(m_rows, devices, [this](const BatteryDevice& device) { return makeRow(device); });
    // The matched rows stand in the order of the devices, so one index serves both lists.
    for (qsizetype i = 0; i < devices.size(); ++i)
        fill(rows[i], devices[i]);
    // The rows left over belong to devices that have gone: the motion fades them out and deletes
    // them.
    const bool moved = !sameIDs(before, rows);
    m_rows = std::move(rows);
    // showDetails reads m_shown[i] for m_rows[i], so the two lists are replaced together.
    m_shown = devices;
    // An update that only changes figures keeps the same rows and needs no new layout.
    if (moved)
        placeRows(true);
}

// Stacks the rows from the top with a gap between them but none before the first. Two rows 40 high
// end at 80 plus one rowSpacing. With no rows the height is that of the empty text. The new height
// is only noted here; followMotion applies it.
void BatteryPopout::placeRows(bool animated)
{
    const int width = m_devices->width();
    QList<ListMotion::Place> places;
    int height = 0;
    for (const DeviceRow& row : std::as_const(m_rows)) {
        if (!places.isEmpty())
            height += rowSpacing;
        const int rowHeight = row.view->sizeHint().height();
        places.append({row.view, QRect(0, height, width, rowHeight)});
        height += rowHeight;
    }
    if (m_rows.isEmpty()) {
        height = m_empty->sizeHint().height();
        m_empty->setGeometry(0, 0, width, height);
    }
    m_empty->setVisible(m_rows.isEmpty());
    // Both heights have to be set before the motion gets its places, because followMotion reads
    // them whenever the motion moves. Starting from the current height lets a change in mid-motion
    // carry on from where the list stands.
    m_fromHeight = m_devices->height();
    m_toHeight = height;
    m_motion.setPlaces(places, animated);
}

// Going from 100 to 160, a progress of 0.25 gives 115. Progress beyond 1 could take a shrinking
// list below zero, so the height is held at 0 or more.
void BatteryPopout::followMotion()
{
    const double progress = m_motion.progress();
    m_devices->setFixedHeight(
        std::max(0, static_cast<int>(std::lround(m_fromHeight + (m_toHeight - m_fromHeight) * progress))));
}

// Rewrites the state lines, then updates the computer's section in place when its labels are
// unchanged, or builds it anew. A remaining time that goes from 80 to 79 minutes only sets a
// value; unplugging turns "Until Full" into "Time Remaining" and rebuilds.
void BatteryPopout::showDetails()
{
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        m_rows[i].state->setText(state(m_shown[i], m_details));
    const QList<Row> rows = m_details ? macRows(*m_details) : QList<Row> {};
    const bool sameLabels = rows.size() == m_macShown.size()
        && std::equal(rows.begin(), rows.end(), m_macShown.begin(),
            [](const Row& a, const Row& b) { return a.label == b.label; });
    m_macShown = rows;
    // A layout skips hidden widgets, so without details the section leaves no gap above the
    // footer.
    m_mac->setVisible(m_details.has_value());
    // m_macValues has one entry per row in the same order, so equal labels are enough to set the
    // values by index. With no details before or now, both lists are empty and nothing is built.
    if (sameLabels && (m_macSection || rows.isEmpty())) {
        for (qsizetype i = 0; i < rows.size(); ++i)
            m_macValues[i]->setValue(rows[i].value);
        return;
    }
    clear(m_macRows);
    m_macSection = nullptr;
    m_macValues.clear();
    // Details that have gone away leave the section cleared and the pointers reset, ready for a
    // rebuild when they return.
    if (!m_details)
        return;
    auto* values = new QWidget;
    auto* list = new QVBoxLayout(values);
    list->setContentsMargins(0, 0, 0, 0);
    for (const Row& row : rows) {
        m_macValues.append(new PopoutValueRow(row.label, row.value));
        list->addWidget(m_macValues.back());
    }
    m_macSection = new PopoutSection(Text::localized(linuxTexts::thisComputer), values);
    m_macRows->addWidget(m_macSection);
    // Shown now rather than on the layout's next turn, so the popout never draws without its rows.
    m_macSection->setVisible(isVisible());
}

} // namespace pelvane
