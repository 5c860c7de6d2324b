#include "dock/bar/TileButton.h"

#include "dock/bar/DockPressStyle.h"
#include "widgets/kit/Accessibility.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVariantAnimation>

#include <cmath>

namespace pelvane {

TileButton::TileButton(const Clock& clock, Scheduler& scheduler, QWidget* parent)
    : QAbstractButton(parent)
    , m_tile(new IconTile(clock, scheduler, this))
    , m_pressStyle(DockPressStyle::apply(this))
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    // The darkening works on an image of the whole button, drawn afresh on every repaint; at rest it
    // changes nothing, so it is switched on only from a press until the release has faded out.
    m_pressStyle->setEnabled(false);
    connect(this, &QAbstractButton::pressed, m_pressStyle, [this] { m_pressStyle->setEnabled(true); });
    connect(m_pressStyle->animation(), &QAbstractAnimation::finished, m_pressStyle, [this] {
        if (!m_pressStyle->isPressed())
            m_pressStyle->setEnabled(false);
    });
    // The button takes the pointer for its tile.
    m_tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A screen reader presses it as a click does and opens the entry's menu as a secondary click
    // on the icon does.
    Accessibility::TileActions actions;
    actions.press = [this] { click(); };
    actions.area = [this] { return hitRect().toAlignedRect(); };
    Accessibility::setTile(this, std::move(actions));
    place();
}

void TileButton::setFields(IconTile::Fields fields)
{
    m_tile->setFields(std::move(fields));
    // The tile lets the pointer through, so the tooltip has to sit on the button.
    setToolTip(m_tile->toolTip());
    // Screen readers call the tile by its title whether or not the label or tooltip shows, followed by
    // its badge where it has one ("Mail, 3").
    const std::optional<QString>& badge = m_tile->fields().badge;
    setAccessibleName(badge && !badge->isEmpty() ? m_tile->fields().title + QStringLiteral(", ") + *badge
                                                 : m_tile->fields().title);
    place();
}

void TileButton::setSlot(const QRectF& slot)
{
    m_slot = slot;
    place();
}

void TileButton::place()
{
    const QSizeF size = IconTile::slotSize(fields());
    const QRectF slot = m_slot ? QRectF(m_slot->topLeft(), size) : QRectF(QPointF(), size);
    const QRectF frame = slot.marginsAdded(overflow());
    const QPoint topLeft(
        static_cast<int>(std::floor(frame.left())), static_cast<int>(std::floor(frame.top())));
    const QPoint bottomRight(
        static_cast<int>(std::ceil(frame.right())), static_cast<int>(std::ceil(frame.bottom())));
    setGeometry(QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())));
    m_tile->setSlot(slot.translated(-QPointF(topLeft)));
}

QRectF TileButton::slotRect() const
{
    return m_tile->slotRect().translated(m_tile->pos());
}

QRectF TileButton::hitRect() const
{
    return m_tile->hitRect().translated(m_tile->pos());
}

bool TileButton::hitButton(const QPoint& position) const
{
    return hitRect().contains(position);
}

void TileButton::paintEvent(QPaintEvent*)
{
    // The tile draws everything.
}

void TileButton::mousePressEvent(QMouseEvent* event)
{
    m_pressPosition.reset();
    if (event->button() == Qt::LeftButton && hitButton(event->position().toPoint()))
        m_pressPosition = event->position().toPoint();
    QAbstractButton::mousePressEvent(event);
}

void TileButton::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressPosition && m_onDragStart && (event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - *m_pressPosition).manhattanLength()
            >= QApplication::startDragDistance()) {
        m_pressPosition.reset();
        // The press ends here: no click follows and the button looks released.
        setDown(false);
        m_pressStyle->setPressed(false);
        event->accept();
        // The drag may end with this button gone (its item dropped on the Trash): nothing of it is
        // touched afterwards.
        const std::function<void()> onDragStart = m_onDragStart;
        onDragStart();
        return;
    }
    QAbstractButton::mouseMoveEvent(event);
}

void TileButton::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressPosition.reset();
    QAbstractButton::mouseReleaseEvent(event);
}

} // namespace pelvane
