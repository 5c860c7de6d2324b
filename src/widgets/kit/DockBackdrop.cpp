#include "widgets/kit/DockBackdrop.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace pelvane {

namespace {

// The glass: a light, cool tint with a brighter top; the heads-up-display material: a dark tint.
// Without compositing each is the colour it shows over an average desktop, made opaque.
constexpr QColor glassTint {236, 240, 248, 72};
constexpr QColor glassHighlight {255, 255, 255, 46};
constexpr QColor glassOpaque {108, 112, 120};
constexpr QColor blurTint {30, 30, 32, 184};
constexpr QColor blurOpaque {46, 46, 50};

QPainterPath roundedPath(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    const qreal r = std::clamp<qreal>(radius, 0, std::min(rect.width(), rect.height()) / 2);
    path.addRoundedRect(rect, r, r);
    return path;
}

} // namespace

DockBackdrop::DockBackdrop(DockMaterial material, qreal cornerRadius, QWidget* parent)
    : QWidget(parent)
    , m_material(material)
    , m_cornerRadius(cornerRadius)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void DockBackdrop::setMaterial(DockMaterial material)
{
    if (material == m_material)
        return;
    m_material = material;
    update();
}

void DockBackdrop::setCornerRadius(qreal radius)
{
    if (radius == m_cornerRadius)
        return;
    m_cornerRadius = radius;
    update();
}

void DockBackdrop::setCompositing(bool compositing)
{
    if (compositing == m_compositing)
        return;
    m_compositing = compositing;
    update();
}

void DockBackdrop::setDrawsBorder(bool draws)
{
    if (draws == m_drawsBorder)
        return;
    m_drawsBorder = draws;
    update();
}

QColor DockBackdrop::fillColor(DockMaterial material, bool compositing)
{
    if (material == DockMaterial::glass)
        return compositing ? glassTint : glassOpaque;
    return compositing ? blurTint : blurOpaque;
}

QRegion DockBackdrop::shape(const QSize& size, qreal cornerRadius)
{
    if (size.isEmpty())
        return {};
    const int w = size.width();
    const int h = size.height();
    const qreal r = std::clamp<qreal>(cornerRadius, 0, std::min(w, h) / 2.0);
    if (r < 1)
        return QRegion(0, 0, w, h);
    // One strip per pixel row of the corners: the row keeps the pixels whose centres lie inside the
    // rounded rectangle.
    QRegion region(0, static_cast<int>(std::ceil(r)), w, h - 2 * static_cast<int>(std::ceil(r)));
    const int rows = static_cast<int>(std::ceil(r));
    for (int row = 0; row < rows; ++row) {
        const qreal dy = r - (row + 0.5);
        const qreal dx = dy > r ? 0 : r - std::sqrt(std::max<qreal>(0, r * r - dy * dy));
        const int inset = static_cast<int>(std::round(dx));
        if (w - 2 * inset <= 0)
            continue;
        region += QRect(inset, row, w - 2 * inset, 1);
        region += QRect(inset, h - 1 - row, w - 2 * inset, 1);
    }
    return region;
}

void DockBackdrop::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    const QPainterPath path = roundedPath(bounds, m_cornerRadius);

    painter.setPen(Qt::NoPen);
    painter.fillPath(path, fillColor(m_material, m_compositing));
    if (m_material == DockMaterial::glass) {
        // The sheen of glass: light falling on its upper half.
        QLinearGradient sheen(bounds.topLeft(), bounds.bottomLeft());
        sheen.setColorAt(0, glassHighlight);
        sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
        painter.fillPath(path, sheen);
    }

    if (m_drawsBorder) {
        QColor border(Qt::white);
        border.setAlphaF(borderOpacity);
        painter.setPen(QPen(border, borderWidth));
        painter.setBrush(Qt::NoBrush);
        const qreal inset = borderWidth / 2;
        painter.drawPath(roundedPath(bounds.adjusted(inset, inset, -inset, -inset), m_cornerRadius - inset));
    }
}

} // namespace pelvane
