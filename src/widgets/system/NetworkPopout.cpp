/*
 * Builds a popout from two live rates, a history chart with its peak and a footer button, and
 * refills it from the sampler's signals. The constructor assembles the widgets, ties five change
 * signals to one refresh and runs that once, so current figures stand there before a signal
 * arrives. The connection section goes another way: each show requests a lookup, which throws the
 * old section away and inserts a new one into the same layout. Both public constructors end in the
 * private one, which settles whose interface source is used.
 */
#include "widgets/system/NetworkPopout.h"

#include "core/Texts.h"
#include "core/system/SystemMath.h"
#include "model/DockModel.h"
#include "platform/DesktopTools.h"
#include "platform/linux/LinuxNetworkInterfaceInfo.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/StackedRows.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/popout/PopoutContainer.h"
#include "widgets/popout/PopoutFooter.h"
#include "widgets/popout/PopoutSection.h"
#include "widgets/popout/PopoutValueRow.h"
#include "widgets/system/NetworkChart.h"
#include "widgets/system/SystemStatsService.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace pelvane {

namespace {

// Sample counts of a full chart. With the titles refresh pairs them with, 60 over two minutes is
// one sample every 2 seconds, and 180 over thirty minutes one every 10.
constexpr qsizetype shortCapacity = 60;
constexpr qsizetype longCapacity = 180;

// A symbol and a caption over a large rate.
QWidget* rateColumn(const QString& symbol, const QColor& tint, const QString& title, ElidedLabel* value)
{
    auto* heading = new QWidget;
    auto* line = new QHBoxLayout(heading);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    auto* icon = new SymbolView(symbol, 11, tint);
    icon->setFixedSize(icon->sizeHint());
    auto* caption = new ElidedLabel(title);
    caption->setFont(PopoutStyle::caption());
    caption->setColor(&SystemColors::secondaryLabel);
    line->addWidget(icon);
    line->addWidget(caption, 1);
    value->setFont(SystemFont::monospacedDigits(SystemFont::ofSize(20, QFont::DemiBold)));
    return stackedRows({heading, value}, 2);
}

double largest(const QList<double>& values)
{
    // On an empty range max_element returns the end iterator, which must not be dereferenced.
    return values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
}

} // namespace

NetworkPopout::NetworkPopout(WidgetContext context, QWidget* parent)
    : NetworkPopout(std::move(context), SystemStatsService::shared(),
        std::make_unique<LinuxNetworkInterfaceInfo>(), nullptr, parent)
{ }

// Only a reference to the interfaces is kept, so the caller must keep them alive as long as the
// popout.
NetworkPopout::NetworkPopout(
    WidgetContext context, SystemStatsService* service, NetworkInterfaceInfo& interfaces, QWidget* parent)
    : NetworkPopout(std::move(context), service, nullptr, &interfaces, parent)
{ }

// Each public constructor passes one source and leaves the other null; a given pointer wins over
// the owned object. The owned object is declared before the reference in the class, so it is
// already in place when the reference binds to it. Reversing the two fields would read a pointer
// not yet set.
NetworkPopout::NetworkPopout(WidgetContext context, SystemStatsService* service,
    std::unique_ptr<NetworkInterfaceInfo> owned, NetworkInterfaceInfo* interfaces, QWidget* parent)
    : PopoutView(std::move(context), parent)
    , m_service(service)
    , m_ownedInterfaces(std::move(owned))
    , m_interfaces(interfaces ? *interfaces : *m_ownedInterfaces)
    , m_download(new ElidedLabel)
    , m_upload(new ElidedLabel)
    , m_chart(new NetworkChart({}, {}, shortCapacity))
    , m_peak(new PopoutValueRow(Text::localized("Peak"), {}))
    , m_lookUp([this] { lookUpInterface(); })
    , m_guard(*this, service)
{
    Workspace* workspace = this->context().model ? this->context().model->workspace() : nullptr;
    auto* open
        = new PopoutButton(Text::localized("Open Activity Monitor"), QStringLiteral("arrow.up.forward.app"),
            true, [workspace] { DesktopTools::shared().open(DesktopTools::Tool::systemMonitor, workspace); });
    open->setVisible(DesktopTools::shared().has(DesktopTools::Tool::systemMonitor));

    auto* rates = new QWidget;
    auto* row = new QHBoxLayout(rates);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(rateColumn(QStringLiteral("arrow.down"), SystemColors::meterBlue(),
                       Text::localized("Download"), m_download),
        1);
    row->addWidget(rateColumn(QStringLiteral("arrow.up"), SystemColors::meterPurple(),
                       Text::localized("Upload"), m_upload),
        1);
    m_history = new PopoutSection(
        Text::localized("Last 2 Minutes"), stackedRows({m_chart, m_peak}, PopoutSection::spacing));

    auto* content = new QWidget;
    m_content = new QVBoxLayout(content);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(PopoutContainer::spacing);
    m_content->addWidget(rates);
    m_content->addWidget(m_history);
    m_content->addWidget(new PopoutFooter({open}));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PopoutContainer(PopoutContainer::standardWidth, content, this));

    // Without a service the rates, title and peak keep what they were built with, as refresh
    // returns at once.
    if (m_service) {
        for (const auto changed :
            {&SystemStatsService::networkChanged, &SystemStatsService::receivedHistoryChanged,
                &SystemStatsService::sentHistoryChanged, &SystemStatsService::receivedLongHistoryChanged,
                &SystemStatsService::sentLongHistoryChanged})
            connect(m_service, changed, this, &NetworkPopout::refresh);
    }
    refresh();
}

NetworkPopout::~NetworkPopout() = default;

QString NetworkPopout::peakText(const QList<double>& received, const QList<double>& sent)
{
    return QStringLiteral("↓ ") + SystemMath::formatRate(largest(received)) + QStringLiteral("   ↑ ")
        + SystemMath::formatRate(largest(sent));
}

QString NetworkPopout::historyTitle() const
{
    return m_history->titleLabel()->text();
}

QString NetworkPopout::downloadText() const
{
    return m_download->text();
}

QString NetworkPopout::uploadText() const
{
    return m_upload->text();
}

void NetworkPopout::showEvent(QShowEvent* event)
{
    PopoutView::showEvent(event);
    // Asked for on every show, so a network that changed while the popout was closed appears on
    // reopening.
    m_lookUp.request();
}

void NetworkPopout::lookUpInterface()
{
    m_interface = m_interfaces.primary();
    // Deleting the section also takes it out of the layout. The pointer is cleared before the
    // early return, so connectionSection() gives null, not a dangling pointer, when there is no
    // primary interface.
    delete m_connection;
    m_connection = nullptr;
    if (!m_interface)
        return;
    // Interface names are anybody's with network rights: shown as plain text, never as markup.
    const int rowSpacing = PopoutSection::spacing;
    m_connection = new PopoutSection(Text::localized("Connection"),
        stackedRows(
            {
                new PopoutValueRow(Text::localized("Network"), m_interface->displayName),
                new PopoutValueRow(Text::localized("Interface"), m_interface->bsdName),
                new PopoutValueRow(
                    Text::localized("Local IP"), m_interface->address.value_or(QStringLiteral("–"))),
            },
            rowSpacing));
    // Index 2 comes after the rates at 0 and the history at 1, and pushes the footer down to 3.
    m_content->insertWidget(2, m_connection);
    // A widget added to a parent already on screen is not visible at once, so it is shown here.
    m_connection->show();
}

void NetworkPopout::refresh()
{
    if (!m_service)
        return;
    const SystemStatsService& stats = *m_service;
    m_download->setNumericText(SystemMath::formatRate(stats.network().received), stats.network().received);
    m_upload->setNumericText(SystemMath::formatRate(stats.network().sent), stats.network().sent);
    // The received history alone decides for both curves, so they cannot come from different time
    // spans: 12 long samples still show the short pair, 13 switch to the long one.
    const bool long_ = stats.receivedLongHistory().size() >= longHistoryThreshold;
    const QList<double>& received = long_ ? stats.receivedLongHistory() : stats.receivedHistory();
    const QList<double>& sent = long_ ? stats.sentLongHistory() : stats.sentHistory();
    m_history->titleLabel()->setText(
        long_ ? Text::localized("Last 30 Minutes") : Text::localized("Last 2 Minutes"));
    m_chart->setHistories(received, sent, long_ ? longCapacity : shortCapacity);
    m_peak->setValue(peakText(received, sent));
}

} // namespace pelvane
