#include "widgets/popout/RoundIconButton.h"

#include "dock/window/HoverTracker.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace pelvane {

RoundIconButton::RoundIconButton(QString symbol, std::optional<QColor> tint, qreal diameter,
    std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(std::move(symbol))
    , m_tint(tint)
    , m_diameter(diameter)
    , m_fade(new QVariantAnimation(this))
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    const int side = static_cast<int>(std::ceil(diameter));
    setFixedSize(side, side);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->setDuration(symbolFadeMilliseconds);
    connect(m_fade, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
    new HoverTracker(this, [this](bool inside) {
        m_hovered = inside;
        update();
    });
}

void RoundIconButton::setSymbol(QString symbol)
{
    if (symbol == m_symbol)
        return;
    m_previousSymbol = std::exchange(m_symbol, std::move(symbol));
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
            SystemColors::primary(), m_hovered ? secondaryHoveredOpacity : secondaryOpacity);
    return SystemColors::withOpacity(*m_tint, m_hovered ? tintHoveredOpacity : 1);
}

QColor RoundIconButton::symbolColor() const
{
    return m_tint ? QColor(Qt::white) : SystemColors::primary();
}

QSize RoundIconButton::sizeHint() const
{
    return size();
}

bool RoundIconButton::hitButton(const QPoint& position) const
{
    const QPointF offset = QPointF(position) + QPointF(0.5, 0.5) - QRectF(rect()).center();
    return offset.x() * offset.x() + offset.y() * offset.y() <= m_diameter * m_diameter / 4;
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
    const qreal shown = m_fade->currentValue().toDouble();
    Symbols::draw(painter, disc, m_previousSymbol, SystemColors::withOpacity(color, 1 - shown), symbolSize);
    Symbols::draw(painter, disc, m_symbol, SystemColors::withOpacity(color, shown), symbolSize);
}

} // namespace pelvane
