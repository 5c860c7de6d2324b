/*
 * Paints a disc and a symbol by hand, with colours worked out at each paint from the tint and the
 * hover state. setSymbol keeps the outgoing symbol and runs a fade from 0 to 1; each step of it
 * requests a repaint, and paintEvent reads the progress to blend the two symbols. When the fade is
 * not running, only the current symbol is drawn.
 */
#include "widgets/popout/RoundIconButton.h"

#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace pelvane {

RoundIconButton::RoundIconButton(
    QString symbol, std::optional<QColor> tint, qreal diameter, std::function<void()> action, QWidget* parent)
    : HoverButton(std::move(action), parent)
    , m_symbol(std::move(symbol))
    , m_tint(tint)
    , m_diameter(diameter)
    , m_fade(new QVariantAnimation(this))
{
    setRound(true);
    // Rounded up so that a fractional diameter is not cut off: 28.5 gives a 29 by 29 widget, with
    // the disc still drawn 28.5 wide.
    const int side = static_cast<int>(std::ceil(diameter));
    setFixedSize(side, side);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->setDuration(symbolFadeMilliseconds);
    connect(m_fade, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void RoundIconButton::setSymbol(QString symbol)
{
    // Setting the same symbol again must not restart the fade or overwrite the previous symbol.
    if (symbol == m_symbol)
        return;
    m_previousSymbol = std::exchange(m_symbol, std::move(symbol));
    // Starting an animation that is already running does nothing, so it is stopped first to begin
    // again from 0. A hidden button skips the fade and shows the new symbol at once.
    m_fade->stop();
    if (isVisible())
        m_fade->start();
    update();
}

void RoundIconButton::setTint(std::optional<QColor> tint)
{
    m_tint = tint;
    update();
}

QColor RoundIconButton::discColor() const
{
    if (!m_tint)
        return SystemColors::withOpacity(
            SystemColors::primary(), isHovered() ? secondaryHoveredOpacity : secondaryOpacity);
    return SystemColors::withOpacity(*m_tint, isHovered() ? tintHoveredOpacity : 1);
}

QColor RoundIconButton::symbolColor() const
{
    return m_tint ? QColor(Qt::white) : SystemColors::primary();
}

QSize RoundIconButton::sizeHint() const
{
    return size();
}

void RoundIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1 : disabledOpacity);
    const QRectF disc(0, 0, m_diameter, m_diameter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(discColor());
    painter.drawEllipse(disc);
    const qreal symbolSize = m_diameter * symbolShare;
    const QColor color = symbolColor();
    if (m_fade->state() != QAbstractAnimation::Running) {
        Symbols::draw(painter, disc, m_symbol, color, symbolSize);
        return;
    }
    // At 0.25 the old symbol is drawn with 0.75 and the new one with 0.25.
    const qreal shown = m_fade->currentValue().toDouble();
    Symbols::draw(painter, disc, m_previousSymbol, SystemColors::withOpacity(color, 1 - shown), symbolSize);
    Symbols::draw(painter, disc, m_symbol, SystemColors::withOpacity(color, shown), symbolSize);
}

} // namespace pelvane
