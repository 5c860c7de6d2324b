/*
 * Combines the click and keyboard handling of QAbstractButton with a symbol that SymbolTransition
 * holds and paints. Hover changes and transition changes both only request an update, and
 * paintEvent then draws the highlight first and the symbol over it.
 */
#include "widgets/popout/TransportButton.h"

#include "widgets/kit/FocusRing.h"
#include "widgets/kit/HoverTracker.h"
#include "widgets/kit/SymbolTransition.h"
#include "widgets/kit/SystemColors.h"

#include <QPainter>

#include <cmath>

namespace pelvane {

TransportButton::TransportButton(QString symbol, qreal size, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(new SymbolTransition(std::move(symbol), *this))
    , m_size(size)
    , m_hover(new HoverTracker(this, [this](bool inside) {
        m_hovered = inside;
        update();
    }))
{
    // Reached by Tab with its ring, pressed by Space, Return or a screen reader's "Press".
    FocusRing::watch(this);
    FocusRing::pressOnReturn(this);
    // Needs m_size, which the initializer list has set by now.
    setFixedSize(sizeHint());
    connect(m_symbol, &SymbolTransition::changed, this, qOverload<>(&QWidget::update));
    // The action lives in this connection alone, and an empty one is accepted: the click then does
    // nothing.
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
}

QSize TransportButton::sizeHint() const
{
    // Rounded up to whole pixels: a size of 13 gives 23.4 by 20.8, so 24 by 21.
    return {int(std::ceil(m_size * 1.8)), int(std::ceil(m_size * 1.6))};
}

const QString& TransportButton::symbol() const
{
    return m_symbol->symbol();
}

void TransportButton::setSymbol(QString symbol)
{
    m_symbol->setSymbol(std::move(symbol));
}

void TransportButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_hovered) {
        QColor fill = SystemColors::primary();
        fill.setAlphaF(0.08f);
        // The shorter side sets the diameter, so the highlight stays a circle within the frame, 21
        // wide in a 24 by 21 button.
        const qreal side = std::min(width(), height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(rect()).center(), side / 2.0, side / 2.0);
    }
    m_symbol->paint(painter, rect(), SystemColors::primary(), m_size);
}

} // namespace pelvane
