#include "widgets/system/BatteryWidget.h"

#include "core/Texts.h"
#include "core/system/SystemMath.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/PlainText.h"
#include "widgets/kit/RingLabel.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/kit/WidgetReadout.h"
#include "widgets/popout/WidgetPopoutController.h"
#include "widgets/system/BatteryRing.h"
#include "widgets/system/SystemStatsService.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace pelvane {

namespace {

ElidedLabel* label(QWidget* parent, QColor color)
{
    auto* text = new ElidedLabel({}, parent);
    text->setColor(color);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    return text;
}

// One line in `font`, shrunk to fit `width` down to 70 %.
void fitLine(ElidedLabel* label, const QFont& font, qreal width)
{
    label->setFont(
        WidgetReadout::fit(label->text(), font, std::max(0.0, std::floor(width) - 1)).scaled(font));
}

// Places a ring by its square, the badge's overhang lying outside it.
void placeRing(BatteryRing* ring, qreal size, const QPointF& center)
{
    ring->setRingSize(size);
    ring->move(QPointF(center.x() - ring->width() / 2.0, center.y() - ring->height() / 2.0).toPoint());
}

} // namespace

BatteryWidget::BatteryWidget(WidgetContext context, QWidget* parent)
    : BatteryWidget(std::move(context), SystemStatsService::shared(), parent)
{ }

BatteryWidget::BatteryWidget(WidgetContext context, SystemStatsService* service, QWidget* parent)
    : TappableWidget(std::move(context), parent)
    , m_service(service)
    , m_card(new WidgetCard(this))
    , m_empty(label(m_card, SystemColors::secondaryLabel()))
    , m_guard(*this, service)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_empty->setText(localized("No Batteries"));
    m_empty->setAlignment(Qt::AlignCenter);
    if (m_service)
        connect(m_service, &SystemStatsService::batteriesChanged, this, &BatteryWidget::refresh);
    contextChanged();
}

BatteryWidget::Layout BatteryWidget::layout(const QString& styleID)
{
    if (styleID == u"icons")
        return Layout::icons;
    if (styleID == u"percentRing")
        return Layout::percentRing;
    return Layout::status;
}

QList<BatteryDevice> BatteryWidget::devices() const
{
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
    if (wanted != m_layout || context().edge != m_builtEdge) {
        m_layout = wanted;
        m_builtEdge = context().edge;
        // Made again for the new layout.
        qDeleteAll(m_rings);
        qDeleteAll(m_percents);
        qDeleteAll(m_symbols);
        m_rings.clear();
        m_percents.clear();
        m_ringLabels.clear();
        m_symbols.clear();
    }
    refresh();
}

void BatteryWidget::refresh()
{
    m_shown = devices();
    while (m_rings.size() > m_shown.size())
        delete m_rings.takeLast();
    while (m_percents.size() > m_shown.size())
        delete m_percents.takeLast();
    while (m_symbols.size() > m_shown.size())
        delete m_symbols.takeLast();
    m_ringLabels.resize(std::min(m_ringLabels.size(), m_shown.size()));
    const qreal h = context().referenceHeight();
    for (qsizetype i = 0; i < m_shown.size(); ++i) {
        const BatteryDevice& device = m_shown[i];
        const QString percent = SystemMath::percent(device.fraction);
        if (i < m_rings.size()) {
            m_rings[i]->setDevice(device);
        } else {
            RingLabel* center = nullptr;
            if (m_layout == Layout::percentRing) {
                center = new RingLabel(percent, bottomRingShare * h);
                m_ringLabels.append(center);
            }
            auto* ring = new BatteryRing(device, bottomRingShare * h, center, m_card);
            ring->setAttribute(Qt::WA_TransparentForMouseEvents);
            ring->show();
            m_rings.append(ring);
        }
        if (m_layout == Layout::icons)
            continue;
        if (m_layout == Layout::percentRing) {
            m_ringLabels[i]->setText(percent);
            if (i < m_symbols.size()) {
                m_symbols[i]->setSymbol(BatteryRing::glyph(device.kind));
            } else {
                auto* symbol = new SymbolView(
                    BatteryRing::glyph(device.kind), bottomSymbolShare * h, std::nullopt, m_card);
                symbol->setAttribute(Qt::WA_TransparentForMouseEvents);
                symbol->show();
                m_symbols.append(symbol);
            }
            continue;
        }
        if (i >= m_percents.size()) {
            const bool across = isHorizontal(context().edge);
            auto* percent = label(m_card, across ? SystemColors::secondaryLabel() : SystemColors::label());
            percent->setAlignment((across ? Qt::AlignHCenter : Qt::AlignLeading) | Qt::AlignVCenter);
            percent->show();
            m_percents.append(percent);
        }
        m_percents[i]->setText(percent);
    }
    m_empty->setVisible(m_shown.isEmpty());
    place();
}

void BatteryWidget::resizeEvent(QResizeEvent*)
{
    place();
}

void BatteryWidget::place()
{
    m_card->setGeometry(rect());
    const WidgetContext& c = context();
    const qreal h = c.referenceHeight();
    const QFont caption = c.captionFont();
    m_cells.clear();
    if (m_shown.isEmpty()) {
        m_empty->setGeometry(QRectF(rect()).marginsRemoved(c.padding()).toRect());
        fitLine(m_empty, caption, m_empty->width());
        return;
    }
    const qsizetype count = m_shown.size();
    const bool icons = m_layout == Layout::icons;
    if (isHorizontal(c.edge)) {
        const QRectF inner = QRectF(rect()).marginsRemoved(icons ? c.padding() : c.stackPadding());
        const qreal spacing = bottomRowSpacingShare * h;
        const qreal width = (inner.width() - spacing * qreal(count - 1)) / qreal(count);
        const QFont percent = SystemFont::monospacedDigits(caption);
        const qreal textHeight = QFontMetricsF(percent).height();
        const qreal ring = (icons ? bottomIconRingShare : bottomRingShare) * h;
        const qreal below = m_layout == Layout::percentRing ? bottomSymbolFrameShare * h : textHeight;
        const qreal block = icons ? ring : ring + columnSpacingShare * h + below;
        for (qsizetype i = 0; i < count; ++i) {
            const qreal left = inner.left() + qreal(i) * (width + spacing);
            const qreal top = inner.top() + (inner.height() - block) / 2;
            m_cells.append(QRectF(left, inner.top(), width, inner.height()));
            placeRing(m_rings[i], ring, {left + width / 2, top + ring / 2});
            if (icons)
                continue;
            if (m_layout == Layout::percentRing) {
                m_ringLabels[i]->setRing(ring);
                m_symbols[i]->setPixelSize(bottomSymbolShare * h);
                m_symbols[i]->setGeometry(
                    QRectF(left, top + ring + columnSpacingShare * h, width, below).toRect());
                continue;
            }
            const QRectF text(left, top + ring + columnSpacingShare * h, width, textHeight);
            m_percents[i]->setGeometry(text.toRect());
            fitLine(m_percents[i], percent, width);
        }
        return;
    }
    const QRectF inner = QRectF(rect()).marginsRemoved(c.padding());
    const qreal spacing = sideStackSpacingShare * h;
    const qreal height = (inner.height() - spacing * qreal(count - 1)) / qreal(count);
    const qreal ring = sideRingShare * h;
    QFont percent = caption;
    percent.setWeight(QFont::DemiBold);
    percent = SystemFont::monospacedDigits(percent);
    const qreal textWidth = sidePercentWidthShare * h;
    const qreal besideWidth = m_layout == Layout::percentRing ? sideSymbolFrameShare * h : textWidth;
    const qreal rowWidth = icons ? ring : ring + rowSpacingShare * h + besideWidth;
    for (qsizetype i = 0; i < count; ++i) {
        const qreal top = inner.top() + qreal(i) * (height + spacing);
        const qreal left = inner.left() + (inner.width() - rowWidth) / 2;
        m_cells.append(QRectF(inner.left(), top, inner.width(), height));
        placeRing(m_rings[i], ring, {left + ring / 2, top + height / 2});
        if (icons)
            continue;
        if (m_layout == Layout::percentRing) {
            m_ringLabels[i]->setRing(ring);
            m_symbols[i]->setPixelSize(sideSymbolShare * h);
            m_symbols[i]->setGeometry(
                QRectF(left + ring + rowSpacingShare * h, top, besideWidth, height).toRect());
            continue;
        }
        const QRectF text(left + ring + rowSpacingShare * h, top, textWidth, height);
        m_percents[i]->setGeometry(text.toRect());
        fitLine(m_percents[i], percent, textWidth);
    }
}

QString BatteryWidget::toolTipAt(const QPoint& point) const
{
    for (qsizetype i = 0; i < m_cells.size() && i < m_shown.size(); ++i) {
        if (m_cells[i].contains(point))
            return plainToolTip(m_shown[i].name);
    }
    return {};
}

bool BatteryWidget::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return TappableWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = toolTipAt(help->pos());
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, this);
    return true;
}

} // namespace pelvane
