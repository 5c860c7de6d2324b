#include "widgets/kit/DockBackdrop.h"

#include "widgets/kit/CachedPicture.h"
#include "widgets/kit/RoundedShape.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>

namespace pelvane {

namespace {

// The glass: a cool tint with a brighter top; the heads-up-display material: a denser tint. Each
// in a light and a dark form. Without compositing each is opaque, light or dark as its tint, so
// that labels keep their contrast on it.
constexpr QColor glassTint {240, 243, 248, 168};
constexpr QColor glassDarkTint {34, 35, 40, 168};
constexpr QColor glassHighlight {255, 255, 255, 46};
constexpr QColor glassDarkHighlight {255, 255, 255, 14};
constexpr QColor glassOpaque {226, 229, 235};
constexpr QColor glassDarkOpaque {50, 51, 56};
constexpr QColor blurTint {222, 222, 226, 200};
constexpr QColor blurDarkTint {30, 30, 32, 200};
constexpr QColor blurOpaque {212, 213, 218};
constexpr QColor blurDarkOpaque {40, 40, 44};
// What a see-through fill is taken to lie over when its colour as shown is judged.
constexpr QColor averageDesktop {112, 116, 124};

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

void DockBackdrop::setDense(bool dense)
{
    if (dense == m_dense)
        return;
    m_dense = dense;
    update();
}

void DockBackdrop::setDrawsBorder(bool draws)
{
    if (draws == m_drawsBorder)
        return;
    m_drawsBorder = draws;
    update();
}

QColor DockBackdrop::fillColor(
    DockMaterial material, bool compositing, SystemColors::Appearance appearance, bool dense)
{
    const bool dark = appearance == SystemColors::Appearance::dark;
    QColor fill;
    if (material == DockMaterial::glass)
        fill = compositing ? (dark ? glassDarkTint : glassTint) : (dark ? glassDarkOpaque : glassOpaque);
    else
        fill = compositing ? (dark ? blurDarkTint : blurTint) : (dark ? blurDarkOpaque : blurOpaque);
    if (dense && fill.alphaF() < denseOpacity)
        fill.setAlphaF(float(denseOpacity));
    return fill;
}

QColor DockBackdrop::shownColor(DockMaterial material, bool compositing, SystemColors::Appearance appearance)
{
    const QColor fill = fillColor(material, compositing, appearance);
    const qreal a = fill.alphaF();
    const auto over = [a](qreal top, qreal below) { return a * top + (1 - a) * below; };
    return QColor::fromRgbF(float(over(fill.redF(), averageDesktop.redF())),
        float(over(fill.greenF(), averageDesktop.greenF())),
        float(over(fill.blueF(), averageDesktop.blueF())));
}

SystemColors::Appearance DockBackdrop::labelAppearance(
    DockMaterial material, bool compositing, SystemColors::Appearance appearance)
{
    return SystemColors::appearanceOver(shownColor(material, compositing, appearance));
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

namespace {

// The inside of a rounded rectangle: two bands, across and down, clear of its corners and edge.
std::array<QRect, 2> insideBands(const QRectF& rect, qreal cornerRadius)
{
    const qreal r = std::clamp<qreal>(cornerRadius, 0, std::min(rect.width(), rect.height()) / 2);
    const int margin = 2;
    return RoundedShape::cross(rect.toAlignedRect(), qCeil(r) + margin, margin);
}

} // namespace

QRegion DockBackdrop::inside(const QRectF& rect, qreal cornerRadius)
{
    QRegion region;
    for (const QRect& part : insideBands(rect, cornerRadius)) {
        if (part.isValid())
            region += part;
    }
    return region;
}

bool DockBackdrop::liesInside(const QRegion& region, const QRectF& rect, qreal cornerRadius)
{
    return RoundedShape::liesWithin(region, insideBands(rect, cornerRadius));
}

void DockBackdrop::changeEvent(QEvent* event)
{
    // A new desktop preference comes as a new application palette.
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

void DockBackdrop::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    const SystemColors::Appearance appearance = SystemColors::currentAppearance();
    // The sheen of glass: light falling on its upper half.
    const auto sheen = [&] {
        QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
        gradient.setColorAt(
            0, appearance == SystemColors::Appearance::dark ? glassDarkHighlight : glassHighlight);
        gradient.setColorAt(0.5, QColor(255, 255, 255, 0));
        return gradient;
    };
    // A repaint inside the rounded edge and the border (behind a widget's changing figure) copies
    // what the shape would fill there from a picture of the fill, drawn once for each look and size,
    // without building and filling the shape.
    if (liesInside(event->region(), bounds, m_cornerRadius)) {
        const CachedPicture::Key key {
            "backdrop-fill", {int(m_material) * 2 + int(m_compositing), int(appearance), int(m_dense)}};
        CachedPicture::draw(painter, key, size(), [&](QPainter& fill) {
            fill.fillRect(bounds, fillColor(m_material, m_compositing, appearance, m_dense));
            // Below the middle the sheen is clear: only its upper half is filled.
            if (m_material == DockMaterial::glass)
                fill.fillRect(QRectF(bounds.topLeft(), QSizeF(bounds.width(), bounds.height() / 2)), sheen());
        });
        return;
    }
    const QPainterPath path = roundedPath(bounds, m_cornerRadius);

    painter.setPen(Qt::NoPen);
    painter.fillPath(path, fillColor(m_material, m_compositing, appearance, m_dense));
    if (m_material == DockMaterial::glass)
        painter.fillPath(path, sheen());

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
