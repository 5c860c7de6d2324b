/*
 * Builds the storage page, a row for each volume above a section for the home scan and a settings
 * button, and keeps it current from two signals of the service. A change of volumes updates the
 * rows in place as long as the list of volumes is the same. A change of the scan either moves the
 * running bar or builds a new section, which the cross-fade holder swaps in. Changes glide only in
 * sight, and leaving sight brings every running motion to its end.
 */
#include "widgets/storage/StoragePopout.h"

#include "core/Texts.h"
#include "core/system/ByteCountFormat.h"
#include "model/DockModel.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/MeterBar.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/popout/PopoutContainer.h"
#include "widgets/popout/PopoutFooter.h"
#include "widgets/popout/PopoutMeterRow.h"
#include "widgets/popout/PopoutSection.h"
#include "widgets/popout/PopoutValueRow.h"
#include "widgets/storage/SpringCrossFade.h"
#include "widgets/storage/StorageResultsWindow.h"
#include "widgets/storage/StorageService.h"
#include "widgets/storage/StorageWidget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace pelvane {

namespace {

// A layout made with a widget as its parent is installed on it and belongs to it. The margins are
// cleared because the style would otherwise add its own.
QVBoxLayout* column(QWidget* box, int spacing)
{
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// A button across the section, so that its hover highlight reaches the section's edges. (Reaching
// past them is not possible: a view draws only inside the views that hold it.)
QWidget* spanning(PopoutButton* button)
{
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

} // namespace

StoragePopout::StoragePopout(WidgetContext context, QWidget* parent)
    : StoragePopout(std::move(context), StorageService::shared(), parent)
{ }

StoragePopout::StoragePopout(WidgetContext context, StorageService* service, QWidget* parent)
    : PopoutView(std::move(context), parent)
    , m_service(service)
    , m_volumes(new QWidget)
    , m_scanHolder(new SpringCrossFade(StorageWidget::spring))
    , m_guard(*this, service)
    , m_sight(*this, [this] {
        if (!m_sight.isInSight())
            settle();
    })
{
    column(m_volumes, volumeSpacing);
    // this->context() is the stored context; the parameter of the same name has been moved from by
    // now. The guarded pointer lets the button do nothing once the model is gone.
    const QPointer<DockModel> model = this->context().model;
    auto* settings = new PopoutButton(
        Text::localized("Storage Settings"), QStringLiteral("arrow.up.forward.app"), true, [model] {
            if (model && model->workspace())
                StorageService::openStorageSettings(*model->workspace());
        });
    settings->setVisible(StorageService::hasStorageSettings());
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
    // The signals only tell of later changes, so the present state is drawn once here. Without a
    // service that is no volumes and the section that offers a scan.
    showVolumes();
    showScan();
}

void StoragePopout::showVolumes()
{
    const QList<StorageVolume> volumes = m_service ? m_service->volumes() : QList<StorageVolume>();
    QStringList urls;
    for (const StorageVolume& volume : volumes)
        urls.append(volume.url);
    // The same volumes keep their rows, so their meters can glide; new rows stand at once.
    const bool kept = urls == m_shownURLs;
    // The comparison includes the order, so the same volumes listed the other way round also get
    // new rows. The list must be emptied after the deletion, or it would keep dangling pointers.
    if (!kept) {
        qDeleteAll(m_volumeRows);
        m_volumeRows.clear();
        for (qsizetype i = 0; i < volumes.size(); ++i) {
            auto* row = new PopoutMeterRow({}, {}, 0, SystemColors::meterBlue());
            m_volumes->layout()->addWidget(row);
            m_volumeRows.append(row);
        }
        m_shownURLs = urls;
    }
    const bool animated = kept && m_sight.isInSight();
    for (qsizetype i = 0; i < volumes.size(); ++i) {
        const StorageVolume& volume = volumes[i];
        PopoutMeterRow* row = m_volumeRows[i];
        row->valueRow()->setLabel(volume.name);
        row->valueRow()->labelView()->setToolTip(volume.name.toHtmlEscaped());
        // Negative sizes are raised to 0 before the cast; as an unsigned number, -1 would read as
        // more than 18 quintillion bytes.
        row->valueRow()->setValue(
            Text::localized("%1 free of %2")
                .arg(ByteCountFormat::file(quint64(std::max<qint64>(volume.available, 0))),
                    ByteCountFormat::file(quint64(std::max<qint64>(volume.total, 0)))));
        row->meter()->setTint(StorageWidget::tint(volume));
        row->meter()->setFraction(StorageWidget::usedFraction(volume));
        // A new row is made with a fraction of 0; without this its meter would glide up from
        // empty.
        if (!animated)
            row->meter()->motion().finish();
    }
}

// Shows the scan as one of three sections: a bar while it runs, the first folders of a result, or
// a button that offers a scan. Only a step within a running scan reuses the section; every other
// call builds a new one.
void StoragePopout::showScan()
{
    const ScanState scan = m_service ? m_service->scan() : ScanState::idle();
    const bool animated = m_sight.isInSight();
    const ScanState::Scanning* progress = scan.progress();
    // A scan under way that moves on keeps its section: the bar grows and the entry's name changes.
    if (progress && m_progress) {
        m_progress->setFraction(StorageWidget::scanFraction(*progress));
        if (!animated)
            m_progress->motion().finish();
        m_progressLabel->setText(Text::localized("Scanning %@…", {progress->current}));
        return;
    }
    // The old bar stays behind in the section that is about to fade out. Clearing the pointers
    // first keeps m_progress set only while the current section shows a running scan, which the
    // test above and settle rely on.
    m_progress = nullptr;
    m_progressLabel = nullptr;
    const WidgetContext& context = this->context();
    // Captures a copy of the context, although the local name is a reference, so the buttons can
    // use it after this call.
    const auto showWindow = [context] { StorageResultsWindow::queue(context, &StorageResultsWindow::show); };
    const auto confirm
        = [context] { StorageResultsWindow::queue(context, &StorageResultsWindow::confirmScan); };
    auto* content = new QWidget;
    QVBoxLayout* lines = column(content, PopoutSection::spacing);
    QString title = Text::localized("Home Folder");
    if (progress) {
        m_progress
            = new MeterBar(StorageWidget::scanFraction(*progress), SystemColors::brand(), progressThickness);
        lines->addWidget(m_progress);
        auto* row = new QWidget;
        auto* across = new QHBoxLayout(row);
        across->setContentsMargins(0, 0, 0, 0);
        m_progressLabel = new ElidedLabel(Text::localized("Scanning %@…", {progress->current}));
        m_progressLabel->setFont(PopoutStyle::caption());
        m_progressLabel->setColor(&SystemColors::secondaryLabel);
        // The stretch gives the label all the width the button leaves, so a long entry name does
        // not push the button out.
        across->addWidget(m_progressLabel, 1);
        across->addSpacing(8);
        across->addWidget(new PopoutButton(Text::localized("Show Progress"), std::nullopt, true, showWindow));
        lines->addWidget(row);
    } else if (const ScanResult* result = scan.result()) {
        title = Text::localized("Largest in Home Folder");
        // first() must not be asked for more entries than there are, hence the minimum. The
        // folders keep the order of the result, and one without a size shows a dash.
        for (const FolderSize& folder :
            result->folders.first(std::min<qsizetype>(result->folders.size(), shownFolders)))
            lines->addWidget(new PopoutValueRow(folder.name,
                folder.bytes ? ByteCountFormat::file(quint64(std::max<qint64>(*folder.bytes, 0)))
                             : QStringLiteral("\u2014")));
        lines->addWidget(
            spanning(new PopoutButton(Text::localized("Show Results"), std::nullopt, true, showWindow)));
    } else {
        lines->addWidget(
            spanning(new PopoutButton(Text::localized("Scan Home Folder…"), std::nullopt, true, confirm)));
    }
    // The first section stands at once; later ones fade in over the one before.
    const bool first = !m_section;
    m_section = new PopoutSection(title, content);
    // The holder takes the section over and deletes the one before once it has faded. A section
    // still fading from an earlier swap is deleted at once, so at most two exist in the holder.
    m_scanHolder->setCurrent(m_section, animated && !first);
}

// Finishing the swap first removes the old section; m_progress belongs to the current one and
// stays valid.
void StoragePopout::settle()
{
    m_scanHolder->finish();
    if (m_progress)
        m_progress->motion().finish();
    for (PopoutMeterRow* row : std::as_const(m_volumeRows))
        row->meter()->motion().finish();
}

} // namespace pelvane
