#include "widgets/kit/HoverButton.h"

#include "widgets/kit/FocusRing.h"
#include "widgets/kit/HoverTracker.h"

#include <algorithm>

namespace pelvane {

HoverButton::HoverButton(std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
{
    // Reached with Tab once the user has clicked into the popout or window holding it.
    FocusRing::watch(this, focusRadius);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
    m_tracker = new HoverTracker(this, [this](bool inside) {
        m_hovered = inside;
        update();
    });
}

// A button deleted under the pointer hears of the pointer leaving from the widget's own destructor,
// when the button is no longer whole: its tracker goes first.
HoverButton::~HoverButton()
{
    delete m_tracker;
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
