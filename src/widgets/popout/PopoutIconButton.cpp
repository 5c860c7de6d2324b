#include "widgets/popout/PopoutIconButton.h"

#include "dock/window/HoverTracker.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/Symbols.h"

#include <QPainter>

namespace pelvane {

PopoutIconButton::PopoutIconButton(
    QString symbol, const QString& help, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(std::move(symbol))
{
    setToolTip(help);
    setAccessibleName(help);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(diameter, diameter);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
    new HoverTracker(this, [this](bool inside) {
        m_hovered = inside;
        update();
    });
}

QSize PopoutIconButton::sizeHint() const
{
    return QSize(diameter, diameter);
}

bool PopoutIconButton::hitButton(const QPoint& position) const
{
    const QPointF offset = QPointF(position) + QPointF(0.5, 0.5) - QRectF(rect()).center();
    return offset.x() * offset.x() + offset.y() * offset.y() <= diameter * diameter / 4.0;
}

void PopoutIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = SystemColors::primary();
    painter.setPen(Qt::NoPen);
    painter.setBrush(SystemColors::withOpacity(primary, m_hovered ? hoveredDiscOpacity : discOpacity));
    painter.drawEllipse(QRectF(rect()));
    Symbols::draw(painter, rect(), m_symbol, m_hovered ? primary : SystemColors::secondaryLabel(), symbolSize);
}

} // namespace pelvane
