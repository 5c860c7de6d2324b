/*
 * Draws the face of an action tile and, as a separate widget, the border shown while a drag hovers
 * over it. The label fits its title to the space inside the padding and centres glyph and title as
 * one block. Its pulse and the border's width are both driven by animated values whose changes
 * only ask for a repaint; the paint code then reads the current value. Neither widget takes mouse
 * events, so they reach what lies beneath.
 */
#include "widgets/actions/ActionLabel.h"

#include "widgets/kit/PausedOutOfSight.h"
#include "widgets/kit/Spring.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/kit/WidgetReadout.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>
#include <numbers>

namespace pelvane {

ActionLabel::ActionLabel(WidgetContext context, QString symbol, QColor glyphColor, QWidget* parent)
    : QWidget(parent)
    , m_context(std::move(context))
    , m_symbol(std::move(symbol))
    , m_glyphColor(glyphColor)
    , m_card(new WidgetCard(this))
    , m_pulse(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pulse->setStartValue(0.0);
    m_pulse->setEndValue(1.0);
    m_pulse->setDuration(pulseMilliseconds);
    // A loop count of -1 repeats until the animation is stopped.
    m_pulse->setLoopCount(-1);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    new PausedOutOfSight(*this, *m_pulse);
}

void ActionLabel::setContext(WidgetContext context)
{
    m_context = std::move(context);
    update();
}

void ActionLabel::setTitle(QString title, std::optional<QColor> color)
{
    if (title == m_title && color == m_titleColor)
        return;
    m_title = std::move(title);
    m_titleColor = color;
    update();
}

bool ActionLabel::isPulsing() const
{
    // Paused while out of sight, it still pulses as far as anyone asking is concerned.
    return m_pulse->state() != QAbstractAnimation::Stopped;
}

void ActionLabel::setPulsing(bool pulsing)
{
    // Comparing with isPulsing also covers a paused animation: calling start on it would set it
    // running again while the label is out of sight.
    if (pulsing == isPulsing())
        return;
    if (pulsing)
        m_pulse->start();
    else
        m_pulse->stop();
    // Stopping sends no value change, so without this the glyph would stay at the faded opacity it
    // was last drawn with.
    update();
}

QStringList ActionLabel::titleLines() const
{
    // Must use the same width, font and line limit as paintEvent, or the lines told here would
    // differ from those drawn.
    const QRectF inner = QRectF(rect()).marginsRemoved(m_context.padding());
    const int lines = isHorizontal(m_context.edge) ? 1 : 2;
    return WidgetReadout::fit(m_title, m_context.bodyFont(), inner.width(), lines).lines;
}

void ActionLabel::resizeEvent(QResizeEvent*)
{
    // The card sits in no layout, so its size has to be set by hand.
    m_card->setGeometry(rect());
}

void ActionLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const qreal h = m_context.referenceHeight();
    const QRectF inner = QRectF(rect()).marginsRemoved(m_context.padding());
    const int maximumLines = isHorizontal(m_context.edge) ? 1 : 2;
    const WidgetReadout::Fitted fitted
        = WidgetReadout::fit(m_title, m_context.bodyFont(), inner.width(), maximumLines);
    const QFont font = fitted.scaled(m_context.bodyFont());
    const QFontMetricsF metrics(font);
    const qreal glyph = glyphShare * h;
    const qreal spacing = spacingShare * h;
    const qreal titleHeight = metrics.height() * fitted.lines.size();
    // Half the block's height above the centre. With a reference height of 100 the glyph takes 30
    // and the gap 6; a title 16 high makes 52, so the block starts 26 above the centre.
    const qreal top = inner.center().y() - (glyph + spacing + titleHeight) / 2;

    qreal opacity = 1;
    if (isPulsing()) {
        const double phase = m_pulse->currentValue().toDouble();
        // The cosine runs from full opacity at phase 0 through 0.35 at 0.5 and back to full at 1,
        // so there is no jump where the loop restarts. At 0.25 it gives 0.675.
        opacity = pulseLowest + (1 - pulseLowest) * (0.5 + 0.5 * std::cos(2 * std::numbers::pi * phase));
    }
    painter.setOpacity(opacity);
    Symbols::draw(painter, QRectF(inner.left(), top, inner.width(), glyph), m_symbol, m_glyphColor, glyph);
    // Only the glyph pulses; the title is drawn at full opacity.
    painter.setOpacity(1);

    painter.setFont(font);
    painter.setPen(m_titleColor.value_or(SystemColors::primary()));
    qreal y = top + glyph + spacing;
    for (const QString& line : fitted.lines) {
        painter.drawText(QRectF(inner.left(), y, inner.width(), metrics.height()),
            Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += metrics.height();
    }
}

DropHighlight::DropHighlight(WidgetContext context, QWidget* parent)
    : QWidget(parent)
    , m_context(std::move(context))
    , m_width(new SpringValue(contentSpring, 0, this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_width, &SpringValue::valueChanged, this, qOverload<>(&QWidget::update));
}

void DropHighlight::setContext(WidgetContext context)
{
    m_context = std::move(context);
    update();
}

void DropHighlight::setTargeted(bool targeted)
{
    if (targeted == m_targeted)
        return;
    m_targeted = targeted;
    m_width->setTarget(targeted ? borderWidth : 0, isVisible());
}

qreal DropHighlight::shownWidth() const
{
    // Keeps the width from going negative should the spring swing past its target of 0.
    return std::max(0.0, m_width->value());
}

void DropHighlight::paintEvent(QPaintEvent*)
{
    const qreal width = shownWidth();
    // Besides saving work, this avoids a pen of width 0, which Qt draws as a line one pixel wide.
    if (width <= 0.01)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = cornerShare * m_context.referenceHeight();
    // The pen is centred on its path, so insetting by half the width keeps the whole border inside
    // the tile. At width 2 the path lies 1 inside, and the radius shrinks by 1 as well so that the
    // outer curve keeps the full corner radius.
    const QRectF edge = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.setPen(QPen(SystemColors::brand(), width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(edge, std::max(0.0, radius - width / 2), std::max(0.0, radius - width / 2));
}

} // namespace pelvane
