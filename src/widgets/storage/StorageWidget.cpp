/*
 * Shows how full the volumes are inside a card, with a thin scan bar laid over its lower edge. The
 * build functions create empty views for the current context and volumes, and fill then writes the
 * figures into them, so both the first showing and later updates take the same path. Service
 * signals lead to showVolumes and showScan, which animate only while the tile is in sight. The
 * lists of URLs, names, bars and free texts share one index per volume, so they have to be emptied
 * and filled together. Every change of layout or size ends in place, which sets all geometry by
 * hand.
 */
#include "widgets/storage/StorageWidget.h"

#include "core/Texts.h"
#include "core/system/ByteCountFormat.h"
#include "core/system/SystemMath.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/GlyphRing.h"
#include "widgets/kit/GlyphStack.h"
#include "widgets/kit/MeterBar.h"
#include "widgets/kit/RingLabel.h"
#include "widgets/kit/RollingText.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/popout/WidgetPopoutController.h"
#include "widgets/storage/ProgressCapsule.h"
#include "widgets/storage/StorageService.h"

#include <QGridLayout>
#include <QHelpEvent>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace pelvane {

namespace {

// A negative count is raised to 0 before the cast, because -1 as an unsigned 64-bit number would
// read as more than 18 quintillion bytes.
QString bytes(qint64 count)
{
    return ByteCountFormat::file(quint64(std::max<qint64>(count, 0)));
}

// Wraps a layout in a widget without margins. The widget takes over the layout and the views in
// it, so deleting the widget removes them all; it ignores the mouse so that clicks reach the tile.
QWidget* box(QLayout* layout)
{
    auto* widget = new QWidget;
    layout->setContentsMargins(0, 0, 0, 0);
    widget->setLayout(layout);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return widget;
}

} // namespace

// Uses the shared service. The other constructor accepts a null service, which build and showScan
// treat as no volumes and no scan.
StorageWidget::StorageWidget(WidgetContext context, QWidget* parent)
    : StorageWidget(std::move(context), StorageService::shared(), parent)
{ }

StorageWidget::StorageWidget(WidgetContext context, StorageService* service, QWidget* parent)
    : TappableWidget(std::move(context), parent)
    , m_service(service)
    , m_card(new WidgetCard(this))
    , m_scanBar(new ProgressCapsule(0, SystemColors::brand(), m_card, spring))
    , m_guard(*this, service)
    , m_sight(*this, [this] {
        // Leaving sight ends the running motions at their targets. Updates that arrive afterwards
        // ask m_sight themselves and come in without motion.
        if (!m_sight.isInSight())
            settle();
    })
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_scanBar->hide();
    if (m_service) {
        connect(m_service, &StorageService::volumesChanged, this, &StorageWidget::showVolumes);
        connect(m_service, &StorageService::scanChanged, this, &StorageWidget::showScan);
    }
    // Builds the first layout. A virtual call in a constructor runs this class's own version,
    // which is the one wanted here.
    contextChanged();
}

// With a total of 500 and 125 available this gives 375 / 500 = 0.75. The clamp covers figures that
// disagree: more available than the total gives 0, a negative available gives 1. The early return
// keeps a total of 0 out of the division.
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

// 30 of 120 gives 0.25. A total of 0 is divided as 1, so 0 done gives 0 and 3 done is clamped to
// 1.
double StorageWidget::scanFraction(const ScanState::Scanning& progress)
{
    return std::clamp(double(progress.done) / double(std::max(progress.total, 1)), 0.0, 1.0);
}

// Returns the first match in the order of findChildren and leaves `area` untouched when there is
// none.
const QWidget* StorageWidget::helpPartAt(const QPoint& point, QRect* area) const
{
    // The parts let the pointer through to the tile, so the tile shows the help text they carry.
    for (const QWidget* part : findChildren<QWidget*>()) {
        // isVisibleTo asks whether the part would show if the tile did, so the answer does not
        // depend on the tile itself being on screen.
        if (part->toolTip().isEmpty() || !part->isVisibleTo(this))
            continue;
        // The parts sit inside nested boxes, so their corner is mapped to the tile's coordinates,
        // the ones `point` is given in.
        const QRect rect(part->mapTo(this, QPoint(0, 0)), part->size());
        if (rect.contains(point)) {
            if (area)
                *area = rect;
            return part;
        }
    }
    return nullptr;
}

QString StorageWidget::toolTipAt(const QPoint& point) const
{
    const QWidget* part = helpPartAt(point);
    return part ? part->toolTip() : QString();
}

bool StorageWidget::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return TappableWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    QRect area;
    if (const QWidget* part = helpPartAt(help->pos(), &area)) {
        // It goes when the pointer leaves the part.
        QToolTip::showText(help->globalPos(), part->toolTip(), this, area);
    } else {
        QToolTip::hideText();
        // An ignored help event lets Qt offer it to the parent widget, although this function
        // returns true.
        event->ignore();
    }
    return true;
}

void StorageWidget::click()
{
    if (WidgetPopoutController* controller = WidgetPopoutController::shared())
        controller->toggle(context());
}

// A new context can change the style, the edge and the reference height, all of which are fixed
// into the views when they are made, so everything is laid out again. showScan follows to bring
// the scan bar in line.
void StorageWidget::contextChanged()
{
    build();
    showScan();
}

ElidedLabel* StorageWidget::text(const QString& shown, const QFont& font, QColor color)
{
    auto* label = new ElidedLabel(shown);
    label->setFont(font);
    label->setMinimumScale(textMinimumScale);
    // The default QColor is invalid and leaves the label its own colour.
    if (color.isValid())
        label->setColor(color);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void StorageWidget::build()
{
    // Deleting the content deletes the views in it, so every pointer to them has to be dropped
    // before anything reads the lists again. The scan bar belongs to the card and survives.
    delete m_content;
    m_content = nullptr;
    m_shownURLs.clear();
    m_names.clear();
    m_bars.clear();
    m_freeTexts.clear();
    m_ring = nullptr;
    m_percent = nullptr;
    m_totalText = nullptr;
    const QList<StorageVolume> volumes = m_service ? m_service->volumes() : QList<StorageVolume>();
    const WidgetContext& c = context();
    const qsizetype shown = shownCount(volumes);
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
            buildRows(volumes.first(shown));
        else
            buildColumns(volumes.first(shown));
    } else {
        buildRing();
    }
    // Records which volumes have views. fill runs over this list, so it has to be complete before
    // the call below.
    for (const StorageVolume& volume : volumes.first(shown))
        m_shownURLs.append(volume.url);
    // New views start at 0 or empty. Without motion they show the true figures at once instead of
    // growing from nothing.
    fill(volumes, false);
    m_content->setParent(m_card);
    // Qt hides a widget when its parent changes, so the content has to be shown explicitly.
    m_content->show();
    // The new content joined the card after the scan bar and would otherwise be stacked above it.
    m_scanBar->raise();
    place();
}

// Five volumes give 3 rows on a horizontal edge, 2 blocks on a vertical one and 1 ring in any
// other style. The result never exceeds the size of the list, so first() and the indexing in fill
// stay in range.
qsizetype StorageWidget::shownCount(const QList<StorageVolume>& volumes) const
{
    if (volumes.isEmpty())
        return 0;
    if (context().style.id != u"bars")
        return 1;
    return std::min<qsizetype>(volumes.size(), isHorizontal(context().edge) ? maxRows : maxColumns);
}

void StorageWidget::showVolumes()
{
    const QList<StorageVolume> volumes = m_service ? m_service->volumes() : QList<StorageVolume>();
    // The same volumes in the same places keep their views, so their figures can glide.
    bool fits = shownCount(volumes) == m_shownURLs.size();
    // The counts were compared first, so volumes[i] exists for each i. Order matters: A, B turning
    // into B, A lays the tile out again. In the ring style a change to the second volume does not,
    // as only the first is compared.
    for (qsizetype i = 0; fits && i < m_shownURLs.size(); ++i)
        fits = volumes[i].url == m_shownURLs[i];
    if (fits)
        fill(volumes, m_sight.isInSight());
    else
        build();
}

// Writes the figures into the views already laid out. `volumes` must hold at least as many entries
// as m_shownURLs, in the same order; further entries are ignored.
void StorageWidget::fill(const QList<StorageVolume>& volumes, bool animated)
{
    // The free space rolls its digits, keyed by the free bytes; out of sight it changes at once.
    const auto setFree = [animated](ElidedLabel* label, const QString& text, qint64 available) {
        label->setNumericText(text, double(available));
        if (!animated)
            label->rolling()->finish();
    };
    for (qsizetype i = 0; i < m_shownURLs.size(); ++i) {
        const StorageVolume& volume = volumes[i];
        const double used = usedFraction(volume);
        const QString free = bytes(volume.available);
        if (m_layout == Layout::ring) {
            const QString percent = SystemMath::percent(used);
            m_ring->setTint(tint(volume));
            m_ring->setProgress(used);
            if (!animated)
                m_ring->motion().finish();
            m_percent->setNumericText(percent, used);
            if (!animated)
                m_percent->rolling()->finish();
            m_ring->setToolTip(Text::localized("%1: %2 used").arg(volume.name, percent).toHtmlEscaped());
            // Only the horizontal ring layout has a total line. The vertical one carries the word
            // "free" in a label of its own, so the figure there stands alone.
            if (m_totalText) {
                setFree(m_freeTexts[i], Text::localized("%1 free").arg(free), volume.available);
                m_totalText->setText(Text::localized("of %1").arg(bytes(volume.total)));
            } else {
                setFree(m_freeTexts[i], free, volume.available);
            }
            continue;
        }
        m_names[i]->setText(volume.name);
        m_bars[i]->setTint(tint(volume));
        m_bars[i]->setFraction(used);
        if (!animated)
            m_bars[i]->motion().finish();
        setFree(m_freeTexts[i], Text::localized("%1 free").arg(free), volume.available);
        if (m_layout == Layout::rows) {
            // The arguments go in with one call, so a "%2" inside a volume name is not taken for a
            // placeholder.
            const QString help = Text::localized("%1: %2 free of %3")
                                     .arg(volume.name, free, bytes(volume.total))
                                     .toHtmlEscaped();
            // The three cells carry the same text, so the help is the same over the name, the
            // meter and the figure of a row.
            for (QWidget* cell : {static_cast<QWidget*>(m_names[i]), static_cast<QWidget*>(m_bars[i]),
                     static_cast<QWidget*>(m_freeTexts[i])})
                cell->setToolTip(help);
        }
    }
}

// Makes the ring with its percentage inside and the text lines beside it, all without figures.
// m_totalText stays null on a vertical edge, and fill reads that as the sign for the shorter text.
void StorageWidget::buildRing()
{
    m_layout = Layout::ring;
    const WidgetContext& c = context();
    const qreal r = c.referenceHeight();
    m_percent = new RingLabel({}, ringShare * r);
    m_ring = new GlyphRing(0, SystemColors::meterBlue(), ringShare * r, m_percent);
    const QFont headline = SystemFont::monospacedDigits(c.headlineFont());
    const QColor secondary = SystemColors::secondaryLabel();
    auto* lines = new QVBoxLayout;
    m_freeTexts.append(text({}, headline));
    lines->addWidget(m_freeTexts.last());
    if (isHorizontal(c.edge)) {
        lines->setSpacing(int(readoutSpacingShare * r));
        m_totalText = text({}, c.captionFont(), secondary);
        lines->addWidget(m_totalText);
    } else {
        lines->setSpacing(int(sideReadoutSpacingShare * r));
        lines->addWidget(text(Text::localized("free"), c.captionFont(), secondary));
        // The cast relies on the layout holding nothing but labels made by text(); a spacer or
        // another kind of widget here would break it.
        for (int i = 0; i < lines->count(); ++i)
            static_cast<ElidedLabel*>(lines->itemAt(i)->widget())->setAlignment(Qt::AlignCenter);
    }
    m_content = new GlyphStack(c, m_ring, box(lines));
    m_content->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StorageWidget::buildRows(const QList<StorageVolume>& shown)
{
    m_layout = Layout::rows;
    const WidgetContext& c = context();
    const qreal r = c.referenceHeight();
    // Three volumes use the smaller caption font and tighter spacing so that they fit. At a
    // reference height of 60 the spacing is 0.03 * 60 = 1.8, which the grid cuts to 1, against 4.8
    // cut to 4 for one or two volumes. m_rowSpacing keeps the uncut value.
    const bool dense = shown.size() >= maxRows;
    m_rowFont = dense ? c.captionFont() : c.bodyFont();
    m_rowSpacing = (dense ? denseRowSpacingShare : rowSpacingShare) * r;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(int(gridSpacingShare * r));
    grid->setVerticalSpacing(int(m_rowSpacing));
    for (int i = 0; i < int(shown.size()); ++i) {
        auto* name = text({}, m_rowFont);
        // Cutting in the middle keeps both ends of a long name readable, and the width limit below
        // keeps it from crowding out the meter.
        name->setElideMode(Qt::ElideMiddle);
        name->setMaximumWidth(int(nameWidthShare * r));
        auto* bar = new MeterBar(0, SystemColors::meterBlue(), barThicknessShare * r);
        auto* value = text({}, SystemFont::monospacedDigits(m_rowFont), SystemColors::secondaryLabel());
        value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        grid->addWidget(name, i, 0, Qt::AlignLeading | Qt::AlignVCenter);
        grid->addWidget(bar, i, 1, Qt::AlignVCenter);
        grid->addWidget(value, i, 2, Qt::AlignTrailing | Qt::AlignVCenter);
        m_names.append(name);
        m_bars.append(bar);
        m_freeTexts.append(value);
    }
    // The meter column takes the width the name and the figure leave over.
    grid->setColumnStretch(1, 1);
    m_content = box(grid);
}

void StorageWidget::buildColumns(const QList<StorageVolume>& shown)
{
    m_layout = Layout::columns;
    const WidgetContext& c = context();
    const qreal r = c.referenceHeight();
    m_rowFont = c.captionFont();
    m_rowSpacing = columnSpacingShare * r;
    QFont strong = SystemFont::monospacedDigits(m_rowFont);
    strong.setWeight(QFont::DemiBold);
    auto* blocks = new QVBoxLayout;
    blocks->setSpacing(int(m_rowSpacing));
    for (qsizetype i = 0; i < shown.size(); ++i) {
        auto* lines = new QVBoxLayout;
        lines->setSpacing(int(columnLineSpacingShare * r));
        auto* name = text({}, m_rowFont, SystemColors::secondaryLabel());
        name->setElideMode(Qt::ElideMiddle);
        auto* bar = new MeterBar(0, SystemColors::meterBlue(), barThicknessShare * r);
        auto* value = text({}, strong);
        lines->addWidget(name);
        lines->addWidget(bar);
        lines->addWidget(value);
        // Equal stretch gives each block the same share of the height; a single volume gets all of
        // it.
        blocks->addWidget(box(lines), 1);
        m_names.append(name);
        m_bars.append(bar);
        m_freeTexts.append(value);
    }
    m_content = box(blocks);
}

void StorageWidget::showScan()
{
    const ScanState::Scanning* progress = m_service ? m_service->scan().progress() : nullptr;
    const bool animated = m_sight.isInSight();
    if (progress) {
        // A bar that comes in starts where the scan stands; it grows from there.
        m_scanBar->setFraction(scanFraction(*progress), animated && m_scanning);
        m_scanBar->setShown(true, animated);
    } else {
        m_scanBar->setShown(false, animated);
    }
    m_scanning = progress != nullptr;
    place();
}

void StorageWidget::settle()
{
    m_scanBar->finish();
    if (m_ring)
        m_ring->motion().finish();
    // The rolling text is tested here because settle can run at any change of sight, whereas fill
    // asks for it right after setting a number.
    if (m_percent && m_percent->rolling())
        m_percent->rolling()->finish();
    for (MeterBar* bar : std::as_const(m_bars))
        bar->motion().finish();
    for (ElidedLabel* text : std::as_const(m_freeTexts)) {
        if (text->rolling())
            text->rolling()->finish();
    }
}

void StorageWidget::resizeEvent(QResizeEvent*)
{
    place();
}

// Sets the geometry of the card, the content within the context's padding and the scan bar across
// the full width. It runs after each build, scan update and resize, as no layout manages these
// three.
void StorageWidget::place()
{
    m_card->setGeometry(rect());
    if (m_content)
        m_content->setGeometry(QRectF(rect()).marginsRemoved(context().padding()).toRect());
    // At a reference height of 60 the bar is 0.035 * 60 = 2.1, rounded to 2 pixels. A very small
    // tile would round to 0, so at least 1 is kept.
    const int barHeight = std::max(1, int(std::round(scanBarShare * context().referenceHeight())));
    m_scanBar->setGeometry(0, height() - barHeight, width(), barHeight);
}

} // namespace pelvane
