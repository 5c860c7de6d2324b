#include "widgets/storage/StorageWidget.h"

#include "core/Texts.h"
#include "core/system/ByteCountFormat.h"
#include "core/system/SystemMath.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/GlyphRing.h"
#include "widgets/kit/GlyphStack.h"
#include "widgets/kit/MeterBar.h"
#include "widgets/kit/RingLabel.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/popout/WidgetPopoutController.h"
#include "widgets/storage/ProgressCapsule.h"
#include "widgets/storage/StorageService.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace pelvane {

namespace {

QString bytes(qint64 count)
{
    return ByteCountFormat::file(quint64(std::max<qint64>(count, 0)));
}

QWidget* box(QLayout* layout)
{
    auto* widget = new QWidget;
    layout->setContentsMargins(0, 0, 0, 0);
    widget->setLayout(layout);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return widget;
}

} // namespace

StorageWidget::StorageWidget(WidgetContext context, QWidget* parent)
    : StorageWidget(std::move(context), StorageService::shared(), parent)
{ }

StorageWidget::StorageWidget(WidgetContext context, StorageService* service, QWidget* parent)
    : TappableWidget(std::move(context), parent)
    , m_service(service)
    , m_card(new WidgetCard(this))
    , m_guard(*this, service)
{
    setAttribute(Qt::WA_TranslucentBackground);
    if (m_service) {
        connect(m_service, &StorageService::volumesChanged, this, &StorageWidget::build);
        connect(m_service, &StorageService::scanChanged, this, &StorageWidget::showScan);
    }
    contextChanged();
}

double StorageWidget::usedFraction(const StorageVolume& volume)
{
    if (volume.total < 1)
        return 0;
    return std::clamp(double(volume.total - volume.available) / double(volume.total), 0.0, 1.0);
}

QColor StorageWidget::tint(const StorageVolume& volume)
{
    switch (volume.level()) {
    case LoadLevel::normal:
        return SystemColors::meterBlue();
    case LoadLevel::elevated:
        return SystemColors::orange();
    case LoadLevel::critical:
        return SystemColors::red();
    }
    return SystemColors::meterBlue();
}

double StorageWidget::scanFraction(const ScanState::Scanning& progress)
{
    return std::clamp(double(progress.done) / double(std::max(progress.total, 1)), 0.0, 1.0);
}

void StorageWidget::click()
{
    if (WidgetPopoutController* controller = WidgetPopoutController::shared())
        controller->toggle(context());
}

void StorageWidget::contextChanged()
{
    build();
    showScan();
}

ElidedLabel* StorageWidget::text(const QString& shown, const QFont& font, QColor color)
{
    auto* label = new ElidedLabel(shown);
    label->setFont(font);
    if (color.isValid())
        label->setColor(color);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void StorageWidget::build()
{
    delete m_content;
    m_content = nullptr;
    m_names.clear();
    m_bars.clear();
    const QList<StorageVolume> volumes = m_service ? m_service->volumes() : QList<StorageVolume>();
    const WidgetContext& c = context();
    if (volumes.isEmpty()) {
        m_layout = Layout::drive;
        auto* layout = new QVBoxLayout;
        auto* drive = new SymbolView(QStringLiteral("internaldrive"), driveShare * c.referenceHeight(),
            SystemColors::secondaryLabel());
        drive->setObjectName(QStringLiteral("drive"));
        layout->addWidget(drive, 0, Qt::AlignCenter);
        m_content = box(layout);
    } else if (c.style.id == u"bars") {
        if (isHorizontal(c.edge))
            buildRows(volumes);
        else
            buildColumns(volumes);
    } else {
        buildRing(volumes.first());
    }
    m_content->setParent(m_card);
    m_content->show();
    if (m_scanBar)
        m_scanBar->raise();
    place();
}

void StorageWidget::buildRing(const StorageVolume& volume)
{
    m_layout = Layout::ring;
    const WidgetContext& c = context();
    const qreal r = c.referenceHeight();
    const double used = usedFraction(volume);
    const QString percent = SystemMath::percent(used);
    auto* ring = new GlyphRing(used, tint(volume), ringShare * r, new RingLabel(percent, ringShare * r));
    ring->setToolTip(localized("%1: %2 used").arg(volume.name, percent).toHtmlEscaped());
    const QFont headline = SystemFont::monospacedDigits(c.headlineFont());
    const QColor secondary = SystemColors::secondaryLabel();
    auto* lines = new QVBoxLayout;
    if (isHorizontal(c.edge)) {
        lines->setSpacing(int(readoutSpacingShare * r));
        lines->addWidget(text(localized("%1 free").arg(bytes(volume.available)), headline));
        lines->addWidget(text(localized("of %1").arg(bytes(volume.total)), c.captionFont(), secondary));
    } else {
        lines->setSpacing(int(sideReadoutSpacingShare * r));
        lines->addWidget(text(bytes(volume.available), headline));
        lines->addWidget(text(localized("free"), c.captionFont(), secondary));
        for (int i = 0; i < lines->count(); ++i)
            static_cast<ElidedLabel*>(lines->itemAt(i)->widget())->setAlignment(Qt::AlignCenter);
    }
    m_content = new GlyphStack(c, ring, box(lines));
    m_content->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StorageWidget::buildRows(const QList<StorageVolume>& volumes)
{
    m_layout = Layout::rows;
    const WidgetContext& c = context();
    const qreal r = c.referenceHeight();
    const QList<StorageVolume> shown = volumes.first(std::min<qsizetype>(volumes.size(), maxRows));
    const bool dense = shown.size() >= maxRows;
    m_rowFont = dense ? c.captionFont() : c.bodyFont();
    m_rowSpacing = (dense ? denseRowSpacingShare : rowSpacingShare) * r;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(int(gridSpacingShare * r));
    grid->setVerticalSpacing(int(m_rowSpacing));
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const StorageVolume& volume = shown[i];
        const QString free = bytes(volume.available);
        auto* name = text(volume.name, m_rowFont);
        name->setElideMode(Qt::ElideMiddle);
        name->setMaximumWidth(int(nameWidthShare * r));
        auto* bar = new MeterBar(usedFraction(volume), tint(volume), barThicknessShare * r);
        auto* value = text(localized("%1 free").arg(free), SystemFont::monospacedDigits(m_rowFont),
            SystemColors::secondaryLabel());
        value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        const QString help
            = localized("%1: %2 free of %3").arg(volume.name, free, bytes(volume.total)).toHtmlEscaped();
        for (QWidget* cell :
            {static_cast<QWidget*>(name), static_cast<QWidget*>(bar), static_cast<QWidget*>(value)})
            cell->setToolTip(help);
        grid->addWidget(name, int(i), 0, Qt::AlignLeading | Qt::AlignVCenter);
        grid->addWidget(bar, int(i), 1, Qt::AlignVCenter);
        grid->addWidget(value, int(i), 2, Qt::AlignTrailing | Qt::AlignVCenter);
        m_names.append(name);
        m_bars.append(bar);
    }
    grid->setColumnStretch(1, 1);
    m_content = box(grid);
}

void StorageWidget::buildColumns(const QList<StorageVolume>& volumes)
{
    m_layout = Layout::columns;
    const WidgetContext& c = context();
    const qreal r = c.referenceHeight();
    m_rowFont = c.captionFont();
    m_rowSpacing = columnSpacingShare * r;
    auto* blocks = new QVBoxLayout;
    blocks->setSpacing(int(m_rowSpacing));
    for (const StorageVolume& volume : volumes.first(std::min<qsizetype>(volumes.size(), maxColumns))) {
        auto* lines = new QVBoxLayout;
        lines->setSpacing(int(columnLineSpacingShare * r));
        auto* name = text(volume.name, m_rowFont, SystemColors::secondaryLabel());
        name->setElideMode(Qt::ElideMiddle);
        auto* bar = new MeterBar(usedFraction(volume), tint(volume), barThicknessShare * r);
        QFont strong = SystemFont::monospacedDigits(m_rowFont);
        strong.setWeight(QFont::DemiBold);
        lines->addWidget(name);
        lines->addWidget(bar);
        lines->addWidget(text(localized("%1 free").arg(bytes(volume.available)), strong));
        blocks->addWidget(box(lines), 1);
        m_names.append(name);
        m_bars.append(bar);
    }
    m_content = box(blocks);
}

void StorageWidget::showScan()
{
    delete m_scanBar;
    m_scanBar = nullptr;
    const ScanState::Scanning* progress = m_service ? m_service->scan().progress() : nullptr;
    if (progress) {
        m_scanBar = new ProgressCapsule(scanFraction(*progress), SystemColors::brand(), m_card);
        m_scanBar->show();
    }
    place();
}

void StorageWidget::resizeEvent(QResizeEvent*)
{
    place();
}

void StorageWidget::place()
{
    m_card->setGeometry(rect());
    if (m_content)
        m_content->setGeometry(QRectF(rect()).marginsRemoved(context().padding()).toRect());
    if (m_scanBar) {
        const int height = std::max(1, int(std::round(scanBarShare * context().referenceHeight())));
        m_scanBar->setGeometry(0, this->height() - height, width(), height);
    }
}

} // namespace pelvane
