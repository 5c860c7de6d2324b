/*
 * Shows the first few batteries of the sampler as a row or column of cells, each a charge ring
 * with, depending on the style, a percentage or a symbol next to it. A change in the sampler runs
 * refresh(), which matches cells to devices by id, writes the new values and calls place() only if
 * the list itself changed. A new context runs contextChanged(), which rebuilds the cells if layout
 * or edge differ and then places them without animation. place() also records the area of each
 * cell, which the tooltips look up by the same index as the devices shown.
 */
#include "widgets/system/BatteryWidget.h"

#include "core/Texts.h"
#include "core/system/SystemMath.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/MatchByID.h"
#include "widgets/kit/PlainText.h"
#include "widgets/kit/RingLabel.h"
#include "widgets/kit/RollingText.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/kit/WidgetReadout.h"
#include "widgets/kit/WindowConcealment.h"
#include "widgets/popout/WidgetPopoutController.h"
#include "widgets/system/BatteryRing.h"
#include "widgets/system/SystemStatsService.h"
#include "widgets/system/SystemViewParts.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace pelvane {

namespace { } // namespace

BatteryWidget::BatteryWidget(WidgetContext context, QWidget* parent)
    : BatteryWidget(std::move(context), SystemStatsService::shared(), parent)
{ }

BatteryWidget::BatteryWidget(WidgetContext context, SystemStatsService* service, QWidget* parent)
    : TappableWidget(std::move(context), parent)
    , m_service(service)
    , m_card(new WidgetCard(this))
    , m_empty(SystemViewParts::passiveLabel(m_card, &SystemColors::secondaryLabel))
    , m_guard(*this, service)
    , m_motion(*this)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_empty->setText(Text::localized("No Batteries"));
    m_empty->setAlignment(Qt::AlignCenter);
    if (m_service)
        connect(m_service, &SystemStatsService::batteriesChanged, this, &BatteryWidget::refresh);
    // Called directly so that the first cells are made and placed here; within the constructor the
    // call resolves to this class's own version. Without a service it leaves the widget with its
    // empty label.
    contextChanged();
}

BatteryWidget::Layout BatteryWidget::layout(const QString& styleID)
{
    if (styleID == u"icons")
        return Layout::icons;
    if (styleID == u"percentRing")
        return Layout::percentRing;
    // An id that is neither of the two above falls back to the status layout, so an unknown style
    // still shows something.
    return Layout::status;
}

QList<BatteryDevice> BatteryWidget::devices() const
{
    // QList::first(n) requires n to be no larger than the list, hence the minimum. Without a
    // service the list is empty, which the rest of the code treats like a computer with no
    // batteries.
    return m_service
        ? m_service->batteries().first(std::min<qsizetype>(m_service->batteries().size(), shownDevices))
        : QList<BatteryDevice> {};
}

void BatteryWidget::click()
{
    if (WidgetPopoutController* controller = WidgetPopoutController::shared())
        controller->toggle(context());
}

void BatteryWidget::contextChanged()
{
    const Layout wanted = layout(context().style.id);
    // The layout decides which views a cell has, and the edge decides the colour and alignment its
    // percentage gets in makeCell(). Neither is changed on an existing cell, so a difference in
    // either means new cells.
    if (wanted != m_layout || context().edge != m_builtEdge) {
        m_layout = wanted;
        m_builtEdge = context().edge;
        // Made again for the new layout.
        m_motion.finish();
        // The label inside a ring is not deleted here, because the ring owns it as its middle
        // view. The lists of rings, percentages, labels and symbols still point to the deleted
        // views until refresh() below refills them.
        for (const Cell& cell : std::as_const(m_cells)) {
            delete cell.ring;
            delete cell.percent;
            delete cell.symbol;
        }
        m_cells.clear();
    }
    refresh();
    // refresh() places the cells only when their ids or order changed. A context with, say,
    // another height but the same devices needs this call, and it also puts freshly built cells in
    // position without a glide.
    place(false);
}

// In the percentRing layout both ringLabel and symbol are set, and place() relies on finding them
// together. The status layout sets only percent, and icons sets none of the three. The sizes here
// are starting values for either orientation; place() sets the final ones.
BatteryWidget::Cell BatteryWidget::makeCell(const BatteryDevice& device)
{
    const qreal h = context().referenceHeight();
    Cell cell {device.id};
    const QString percent = SystemMath::percent(device.fraction);
    if (m_layout == Layout::percentRing) {
        cell.ringLabel = new RingLabel({}, bottomRingShare * h);
        cell.ringLabel->setNumericText(percent, device.fraction);
    }
    // Outside percentRing the label is null, which makes the ring show the device's own symbol in
    // its middle.
    cell.ring = new BatteryRing(device, bottomRingShare * h, cell.ringLabel, m_card);
    cell.ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (m_layout == Layout::percentRing) {
        cell.symbol
            = new SymbolView(BatteryRing::glyph(device.kind), bottomSymbolShare * h, std::nullopt, m_card);
        cell.symbol->setAttribute(Qt::WA_TransparentForMouseEvents);
    } else if (m_layout == Layout::status) {
        const bool across = isHorizontal(context().edge);
        cell.percent = SystemViewParts::passiveLabel(
            m_card, across ? &SystemColors::secondaryLabel : &SystemColors::label);
        cell.percent->setAlignment((across ? Qt::AlignHCenter : Qt::AlignLeading) | Qt::AlignVCenter);
        cell.percent->setFont(percentFont());
        cell.percent->setNumericText(percent, device.fraction);
    }
    return cell;
}

// Returns true only if the text of the percentage beside or below the ring changed, since that
// label must then be fitted to its width again: going from 99 to 100 adds a digit. A cell just
// made by makeCell() already has the same values, so it returns false.
bool BatteryWidget::fill(Cell& cell, const BatteryDevice& device)
{
    cell.ring->setDevice(device);
    const QString percent = SystemMath::percent(device.fraction);
    // A Dock slid out of sight still counts as visible: its figures change at once all the same.
    const bool concealed = WindowConcealment::isConcealed(*this);
    if (cell.ringLabel && cell.ringLabel->text() != percent) {
        cell.ringLabel->setNumericText(percent, device.fraction);
        if (concealed)
            cell.ringLabel->rolling()->finish();
    }
    if (cell.symbol)
        cell.symbol->setSymbol(BatteryRing::glyph(device.kind));
    if (!cell.percent || cell.percent->text() == percent)
        return false;
    cell.percent->setNumericText(percent, device.fraction);
    if (concealed)
        cell.percent->rolling()->finish();
    return true;
}

void BatteryWidget::refresh()
{
    const QList<BatteryDevice> shown = devices();
    // Kept for the comparison below, as m_cells is handed to matchByID() and then replaced.
    const QList<Cell> before = m_cells;
    QList<Cell> cells
        = matchByID(m_cells, shown, [this](const BatteryDevice& device) { return makeCell(device); });
    QList<ElidedLabel*> rewritten;
    // cells[i] belongs to shown[i]; place() and toolTipAt() depend on this shared order too.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (fill(cells[i], shown[i]))
            rewritten.append(cells[i].percent);
    }
    // The cells left over belong to devices no longer shown: the motion fades them out and deletes
    // them.
    const bool moved = !sameIDs(before, cells);
    m_cells = std::move(cells);
    m_shown = shown;
    m_rings.clear();
    m_percents.clear();
    m_ringLabels.clear();
    m_symbols.clear();
    for (const Cell& cell : std::as_const(m_cells)) {
        m_rings.append(cell.ring);
        if (cell.percent)
            m_percents.append(cell.percent);
        if (cell.ringLabel)
            m_ringLabels.append(cell.ringLabel);
        if (cell.symbol)
            m_symbols.append(cell.symbol);
    }
    m_empty->setVisible(m_shown.isEmpty());
    // place() fits the font of each percentage itself, so the rewritten labels need no separate
    // pass. If ids and order are unchanged, the positions and m_areas still hold and only the
    // rewritten labels are fitted.
    if (moved) {
        place(true);
        return;
    }
    for (ElidedLabel* percent : std::as_const(rewritten))
        percent->setFittingFont(percentFont(), percentWidth(), WidgetReadout::minimumScale);
}

void BatteryWidget::resizeEvent(QResizeEvent*)
{
    place(false);
}

QFont BatteryWidget::percentFont() const
{
    QFont font = context().captionFont();
    if (!isHorizontal(context().edge))
        font.setWeight(QFont::DemiBold);
    return SystemFont::monospacedDigits(font);
}

// Has to give the same width as place() does, or a label would change its font size between a new
// value and the next placing. Only the status layout has these labels, hence stackPadding(). The
// count is at least 1 to avoid dividing by zero.
qreal BatteryWidget::percentWidth() const
{
    const WidgetContext& c = context();
    const qreal h = c.referenceHeight();
    if (!isHorizontal(c.edge))
        return sidePercentWidthShare * h;
    const qsizetype count = std::max<qsizetype>(m_cells.size(), 1);
    const qreal inner = QRectF(rect()).marginsRemoved(c.stackPadding()).width();
    return (inner - bottomRowSpacingShare * h * qreal(count - 1)) / qreal(count);
}

void BatteryWidget::place(bool animated)
{
    m_card->setGeometry(rect());
    const WidgetContext& c = context();
    const qreal h = c.referenceHeight();
    m_areas.clear();
    QList<ListMotion::Place> places;
    const auto put = [&](QWidget* view, const QRectF& area) { places.append({view, area.toRect()}); };
    // The size is set first because the view's width and height are read right after. The overhang
    // is the same on both sides, so centring the view centres the ring: a ring of 38 in a view of
    // 42 centred at 100 starts at 79 and the ring itself runs from 81 to 119.
    const auto putRing = [&](BatteryRing* ring, qreal size, const QPointF& center) {
        // The ring is placed by its square, the badge's overhang lying outside it.
        ring->setRingSize(size);
        put(ring,
            QRectF(QPointF(center.x() - ring->width() / 2.0, center.y() - ring->height() / 2.0),
                QSizeF(ring->size())));
    };
    const qsizetype count = m_cells.size();
    const bool icons = m_layout == Layout::icons;
    if (count == 0) {
        m_empty->setGeometry(QRectF(rect()).marginsRemoved(c.padding()).toRect());
        if (isHorizontal(c.edge)) {
            m_empty->setMaximumLines(1);
            m_empty->setFittingFont(c.captionFont(), m_empty->width(), WidgetReadout::minimumScale);
        } else {
            // A side Dock's narrow tile breaks it between its words ("Keine / Batterien").
            m_empty->setMaximumLines(2);
            m_empty->setFont(c.captionFont());
            m_empty->setMinimumScale(WidgetReadout::minimumScale);
        }
    } else if (isHorizontal(c.edge)) {
        const QRectF inner = QRectF(rect()).marginsRemoved(icons ? c.padding() : c.stackPadding());
        const qreal spacing = bottomRowSpacingShare * h;
        // Equal columns after taking off the gaps: an inner width of 100 with 3 cells and a
        // spacing of 5 gives (100 - 10) / 3 = 30, so the columns start at 0, 35 and 70 from the
        // inner edge.
        const qreal width = (inner.width() - spacing * qreal(count - 1)) / qreal(count);
        const qreal textHeight = QFontMetricsF(percentFont()).height();
        const qreal ring = (icons ? bottomIconRingShare : bottomRingShare) * h;
        const qreal below = m_layout == Layout::percentRing ? bottomSymbolFrameShare * h : textHeight;
        const qreal block = icons ? ring : ring + columnSpacingShare * h + below;
        for (qsizetype i = 0; i < count; ++i) {
            const Cell& cell = m_cells[i];
            const qreal left = inner.left() + qreal(i) * (width + spacing);
            const qreal top = inner.top() + (inner.height() - block) / 2;
            // The tooltip area is the full column, not just the ring, while the spacing between
            // columns belongs to no device.
            m_areas.append(QRectF(left, inner.top(), width, inner.height()));
            putRing(cell.ring, ring, {left + width / 2, top + ring / 2});
            const QRectF under(left, top + ring + columnSpacingShare * h, width, below);
            if (cell.ringLabel) {
                cell.ringLabel->setRing(ring);
                cell.symbol->setPixelSize(bottomSymbolShare * h);
                put(cell.symbol, under);
            } else if (cell.percent) {
                put(cell.percent, under);
                cell.percent->setFittingFont(percentFont(), width, WidgetReadout::minimumScale);
            }
        }
    } else {
        const QRectF inner = QRectF(rect()).marginsRemoved(c.padding());
        const qreal spacing = sideStackSpacingShare * h;
        const qreal height = (inner.height() - spacing * qreal(count - 1)) / qreal(count);
        const qreal ring = sideRingShare * h;
        const qreal textWidth = sidePercentWidthShare * h;
        const qreal besideWidth = m_layout == Layout::percentRing ? sideSymbolFrameShare * h : textWidth;
        // Ring, gap and the view beside it are centred as one block. Its width does not depend on
        // the text, so the rings of all rows line up.
        const qreal rowWidth = icons ? ring : ring + rowSpacingShare * h + besideWidth;
        for (qsizetype i = 0; i < count; ++i) {
            const Cell& cell = m_cells[i];
            const qreal top = inner.top() + qreal(i) * (height + spacing);
            const qreal left = inner.left() + (inner.width() - rowWidth) / 2;
            m_areas.append(QRectF(inner.left(), top, inner.width(), height));
            putRing(cell.ring, ring, {left + ring / 2, top + height / 2});
            const QRectF beside(left + ring + rowSpacingShare * h, top, besideWidth, height);
            if (cell.ringLabel) {
                cell.ringLabel->setRing(ring);
                cell.symbol->setPixelSize(sideSymbolShare * h);
                put(cell.symbol, beside);
            } else if (cell.percent) {
                put(cell.percent, beside);
                cell.percent->setFittingFont(percentFont(), textWidth, WidgetReadout::minimumScale);
            }
        }
    }
    // With no cells the list of places is empty, which still has to reach the motion so that the
    // rows of devices that went away are dealt with.
    m_motion.setPlaces(places, animated);
}

QString BatteryWidget::toolTipAt(const QPoint& point) const
{
    for (qsizetype i = 0; i < m_areas.size() && i < m_shown.size(); ++i) {
        if (m_areas[i].contains(point))
            return plainToolTip(m_shown[i].name);
    }
    return {};
}

bool BatteryWidget::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return TappableWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // The event's position is in this widget's coordinates, as are the areas. Over a gap the tip
    // is empty and one still showing is hidden.
    const QString tip = toolTipAt(help->pos());
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, this);
    return true;
}

} // namespace pelvane
