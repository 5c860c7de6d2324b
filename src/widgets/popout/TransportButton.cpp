#include "widgets/popout/TransportButton.h"

#include "widgets/kit/HoverTracker.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"

#include <QPainter>

#include <cmath>

namespace pelvane {

TransportButton::TransportButton(QString symbol, qreal size, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(std::move(symbol))
    , m_size(size)
    , m_hover(new HoverTracker(this, [this](bool inside) {
        m_hovered = inside;
        update();
    }))
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
}

QSize TransportButton::sizeHint() const
{
    return {int(std::ceil(m_size * 1.8)), int(std::ceil(m_size * 1.6))};
}

void TransportButton::setSymbol(QString symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = std::move(symbol);
    update();
}

void TransportButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_hovered) {
        QColor fill = SystemColors::primary();
        fill.setAlphaF(0.08f);
        const qreal side = std::min(width(), height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(rect()).center(), side / 2.0, side / 2.0);
    }
    Symbols::draw(painter, rect(), m_symbol, SystemColors::primary(), m_size);
}

} // namespace pelvane
