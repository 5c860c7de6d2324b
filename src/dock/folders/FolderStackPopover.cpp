/*
 * Wraps a folder's stack page in a translucent window and paints the rounded body and its arrow
 * behind it. place() has to run first: it stores the placement and the edge, and outline() derives
 * the shape from these two. That single path serves both the painting and the region handed to the
 * window system, so the two agree. orderFront() then shows the window, and showEvent() sets its
 * level and region on the way. A page that changes size needs another place(), which reads the
 * page's current size.
 */
#include "dock/folders/FolderStackPopover.h"

#include "dock/folders/FolderStackView.h"
#include "platform/PanelWindowSystem.h"
#include "widgets/kit/HoverHelp.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/SystemColors.h"

#include <QPainter>
#include <QPolygonF>
#include <QWindow>

#include <cmath>

namespace pelvane {

namespace {

// The popover's body: the window colour of the current appearance, nearly opaque.
QColor bodyColor()
{
    return SystemColors::currentAppearance() == SystemColors::Appearance::dark ? QColor(40, 40, 42, 250)
                                                                               : QColor(246, 246, 246, 250);
}

} // namespace

// The window has no Qt parent, so the owner does not delete it. The owner is only tracked through
// a QPointer, which turns null if the owner goes first; the later calls test for that.
FolderStackPopover::FolderStackPopover(PanelWindowSystem& windowSystem, QWidget* owner, FolderStackView* page)
    : QWidget(nullptr,
        Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint)
    , m_windowSystem(windowSystem)
    , m_owner(owner)
    , m_page(page)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The window is never active, and the cells' names are shown as tool tips.
    showHelpWhileInactive(this);
    setWindowTitle(QStringLiteral("Stack"));
    m_page->setParent(this);
    winId(); // the native window exists from here on, so its kind is set before it is shown
    // With `this` as context the connection ends with the popover, although the window system
    // lives longer.
    connect(&m_windowSystem, &PanelWindowSystem::compositingChanged, this, [this] {
        updateDrawnRegion();
        update();
    });
}

void FolderStackPopover::place(const QRectF& tile, DockEdge edge, const QRectF& available)
{
    m_edge = edge;
    m_placement = StackPlacement::place(QSizeF(m_page->size()), tile, edge, available);
    const QRectF frame = m_placement.frame;
    // The position is rounded but the size is rounded up, so a fractional frame is not cut short:
    // one at x 100.4 and 360.2 wide becomes 361 wide at 100.
    const QRect geometry(QPoint(int(std::round(frame.x())), int(std::round(frame.y()))),
        QSize(int(std::ceil(frame.width())), int(std::ceil(frame.height()))));
    m_page->move(m_placement.body.topLeft().toPoint());
    if (geometry != this->geometry())
        setGeometry(geometry);
    // Needed even when the geometry stayed the same: a frame held at the area's edge keeps its
    // place while the arrow's tip still follows the tile.
    updateDrawnRegion();
    update();
}

QPainterPath FolderStackPopover::outline() const
{
    // The arrow's base lies 1 inside the body, so both shapes overlap and united() leaves no line
    // between them. On a bottom Dock, a body 120 high has the base at y 119 and the tip at 130.
    const QRectF body = m_placement.body;
    const QPointF tip = m_placement.arrowTip;
    const qreal half = StackPlacement::arrowWidth / 2;
    QPolygonF arrow;
    switch (m_edge) {
    case DockEdge::bottom:
        arrow << QPointF(tip.x() - half, body.bottom() - 1) << tip
              << QPointF(tip.x() + half, body.bottom() - 1);
        break;
    case DockEdge::left:
        arrow << QPointF(body.left() + 1, tip.y() - half) << tip << QPointF(body.left() + 1, tip.y() + half);
        break;
    case DockEdge::right:
        arrow << QPointF(body.right() - 1, tip.y() - half) << tip
              << QPointF(body.right() - 1, tip.y() + half);
        break;
    }
    QPainterPath path = RoundedShape::rect(body, StackPlacement::cornerRadius);
    QPainterPath pointer;
    pointer.addPolygon(arrow);
    pointer.closeSubpath();
    return path.united(pointer);
}

void FolderStackPopover::orderFront()
{
    show();
    raise();
    if (m_owner && m_owner->windowHandle() && windowHandle())
        m_windowSystem.stackAbove(*windowHandle(), *m_owner->windowHandle());
}

void FolderStackPopover::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = outline();
    painter.fillPath(path, bodyColor());
    painter.setPen(QPen(SystemColors::separator(), 0.5));
    painter.drawPath(path);
}

void FolderStackPopover::showEvent(QShowEvent* event)
{
    // Given again before every mapping: window managers forget a hidden window's kind and state.
    if (m_owner && m_owner->windowHandle() && windowHandle())
        m_windowSystem.setPopoutLevel(*windowHandle(), *m_owner->windowHandle());
    updateDrawnRegion();
    QWidget::showEvent(event);
}

void FolderStackPopover::updateDrawnRegion()
{
    if (!windowHandle())
        return;
    // A region holds whole pixels, so the curved outline is flattened to a polygon and its points
    // rounded.
    m_windowSystem.setDrawnShape(
        *windowHandle(), QRegion(outline().toFillPolygon().toPolygon(), Qt::WindingFill));
}

} // namespace pelvane
