#include "widgets/storage/StoragePopout.h"

#include "core/Texts.h"
#include "core/system/ByteCountFormat.h"
#include "dock/model/DockModel.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/MeterBar.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/popout/PopoutContainer.h"
#include "widgets/popout/PopoutFooter.h"
#include "widgets/popout/PopoutMeterRow.h"
#include "widgets/popout/PopoutSection.h"
#include "widgets/popout/PopoutValueRow.h"
#include "widgets/storage/StorageResultsWindow.h"
#include "widgets/storage/StorageService.h"
#include "widgets/storage/StorageWidget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace pelvane {

namespace {

QVBoxLayout* column(QWidget* box, int spacing)
{
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// A button whose hover highlight reaches past the section's edges.
QWidget* outset(PopoutButton* button)
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(-StoragePopout::buttonOutset, 0, -StoragePopout::buttonOutset, 0);
    layout->addWidget(button);
    return box;
}

} // namespace

StoragePopout::StoragePopout(WidgetContext context, QWidget* parent)
    : StoragePopout(std::move(context), StorageService::shared(), parent)
{ }

StoragePopout::StoragePopout(WidgetContext context, StorageService* service, QWidget* parent)
    : PopoutView(std::move(context), parent)
    , m_service(service)
    , m_volumes(new QWidget)
    , m_scanHolder(new QWidget)
    , m_guard(*this, service)
{
    column(m_volumes, volumeSpacing);
    column(m_scanHolder, 0);
    const QPointer<DockModel> model = this->context().model;
    auto* settings = new PopoutButton(
        localized("Storage Settings"), QStringLiteral("arrow.up.forward.app"), true, [model] {
            if (model && model->workspace())
                StorageService::openStorageSettings(*model->workspace());
        });
    auto* content = new QWidget;
    QVBoxLayout* blocks = column(content, PopoutContainer::spacing);
    blocks->addWidget(m_volumes);
    blocks->addWidget(m_scanHolder);
    blocks->addWidget(new PopoutFooter({settings}));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PopoutContainer(PopoutContainer::standardWidth, content, this));
    if (m_service) {
        connect(m_service, &StorageService::volumesChanged, this, &StoragePopout::showVolumes);
        connect(m_service, &StorageService::scanChanged, this, &StoragePopout::showScan);
    }
    showVolumes();
    showScan();
}

void StoragePopout::showVolumes()
{
    qDeleteAll(m_volumeRows);
    m_volumeRows.clear();
    if (!m_service)
        return;
    for (const StorageVolume& volume : m_service->volumes()) {
        auto* row = new PopoutMeterRow(volume.name,
            localized("%1 free of %2")
                .arg(ByteCountFormat::file(quint64(std::max<qint64>(volume.available, 0))),
                    ByteCountFormat::file(quint64(std::max<qint64>(volume.total, 0)))),
            StorageWidget::usedFraction(volume), StorageWidget::tint(volume));
        row->valueRow()->labelView()->setToolTip(volume.name.toHtmlEscaped());
        m_volumes->layout()->addWidget(row);
        m_volumeRows.append(row);
    }
}

void StoragePopout::showScan()
{
    delete m_section;
    m_section = nullptr;
    m_progress = nullptr;
    const ScanState scan = m_service ? m_service->scan() : ScanState::idle();
    const WidgetContext& context = this->context();
    const auto showWindow = [context] { StorageResultsWindow::queue(context, &StorageResultsWindow::show); };
    const auto confirm
        = [context] { StorageResultsWindow::queue(context, &StorageResultsWindow::confirmScan); };
    auto* content = new QWidget;
    QVBoxLayout* lines = column(content, PopoutSection::spacing);
    QString title = localized("Home Folder");
    if (const ScanState::Scanning* progress = scan.progress()) {
        m_progress
            = new MeterBar(StorageWidget::scanFraction(*progress), SystemColors::brand(), progressThickness);
        lines->addWidget(m_progress);
        auto* row = new QWidget;
        auto* across = new QHBoxLayout(row);
        across->setContentsMargins(0, 0, 0, 0);
        auto* current = new ElidedLabel(localized("Scanning %1…").arg(progress->current));
        current->setFont(PopoutStyle::caption());
        current->setColor(SystemColors::secondaryLabel());
        across->addWidget(current, 1);
        across->addSpacing(8);
        across->addWidget(new PopoutButton(localized("Show Progress"), std::nullopt, true, showWindow));
        lines->addWidget(row);
    } else if (const ScanResult* result = scan.result()) {
        title = localized("Largest in Home Folder");
        for (const FolderSize& folder :
            result->folders.first(std::min<qsizetype>(result->folders.size(), shownFolders)))
            lines->addWidget(new PopoutValueRow(folder.name,
                folder.bytes ? ByteCountFormat::file(quint64(std::max<qint64>(*folder.bytes, 0)))
                             : QStringLiteral("\u2014")));
        lines->addWidget(outset(new PopoutButton(localized("Show Results"), std::nullopt, true, showWindow)));
    } else {
        lines->addWidget(
            outset(new PopoutButton(localized("Scan Home Folder…"), std::nullopt, true, confirm)));
    }
    m_section = new PopoutSection(title, content);
    m_scanHolder->layout()->addWidget(m_section);
}

} // namespace pelvane
