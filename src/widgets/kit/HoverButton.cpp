#include "widgets/kit/HoverButton.h"

#include "widgets/kit/HoverTracker.h"

#include <algorithm>

namespace pelvane {

HoverButton::HoverButton(std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
    new HoverTracker(this, [this](bool inside) {
        m_hovered = inside;
        update();
    });
}

bool HoverButton::hitButton(const QPoint& position) const
{
    if (!m_round)
        return QAbstractButton::hitButton(position);
    const QRectF bounds = rect();
    const QPointF offset = QPointF(position) + QPointF(0.5, 0.5) - bounds.center();
    const qreal radius = std::min(bounds.width(), bounds.height()) / 2;
    return offset.x() * offset.x() + offset.y() * offset.y() <= radius * radius;
}

} // namespace pelvane
