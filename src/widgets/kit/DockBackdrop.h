#pragma once

#include "core/settings/DockMaterial.h"
#include "widgets/kit/SystemColors.h"

#include <QRegion>
#include <QWidget>

namespace pelvane {

// The see-through background behind the bar, the widget popouts and the window previews: a
// rounded, translucent fill in the look of its material, "Liquid Glass" (a thin glassy tint) or
// the blurred heads-up-display material (a denser tint). Both follow the desktop's light or dark
// preference, light glass under dark labels or dark glass under light ones, so the labels of the
// current appearance always read on them. The desktop gives no blur behind a window, so the tint
// alone carries the look, and surfaces with texts of their own (the bar, the popouts) are dense. Where the
// desktop shows no see-through windows (no compositing manager) the fill is opaque, so the surface never
// shows as a black slab; the window then draws only shape(), which cuts the rounded corners out.
//
// The view draws nothing else and takes no mouse events.
class DockBackdrop final : public QWidget {
    Q_OBJECT
public:
    // The outline: 0.5 points inside the edge, white at 18 %. The bar draws its own over its
    // entries; a popout's backdrop draws it.
    static constexpr qreal borderWidth = 0.5;
    static constexpr qreal borderOpacity = 0.18;
    // The corner radius of the bar and of the popouts.
    static constexpr qreal barCornerRadius = 22;
    static constexpr qreal popoutCornerRadius = 18;
    // The opacity of a dense fill: whole. Even 3 % of a window's black text on white, seen through a
    // light fill, stays legible strokes behind the popout's own text.
    static constexpr qreal denseOpacity = 1.0;

    DockBackdrop(DockMaterial material, qreal cornerRadius, QWidget* parent = nullptr);

    DockMaterial material() const { return m_material; }
    void setMaterial(DockMaterial material);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    // Whether see-through pixels show what lies below; true until told otherwise.
    bool isCompositing() const { return m_compositing; }
    void setCompositing(bool compositing);
    // Whether the fill is dense, for surfaces whose texts must read over any window: no desktop blurs
    // what lies behind our windows, so a see-through fill would let the texts below compete with them.
    // A dense fill lets nothing of what lies below through. The popouts and the bar are dense.
    bool isDense() const { return m_dense; }
    void setDense(bool dense);
    // Whether the outline is drawn over the fill; the popouts draw it.
    bool drawsBorder() const { return m_drawsBorder; }
    void setDrawsBorder(bool draws);

    // The colour the material is filled with, see-through or opaque, in an appearance.
    static QColor fillColor(DockMaterial material, bool compositing,
        SystemColors::Appearance appearance = SystemColors::currentAppearance(), bool dense = false);
    // The fill as it shows: opaque as it is, see-through over an average desktop.
    static QColor shownColor(DockMaterial material, bool compositing,
        SystemColors::Appearance appearance = SystemColors::currentAppearance());
    // The appearance whose labels read on the fill as it shows.
    static SystemColors::Appearance labelAppearance(DockMaterial material, bool compositing,
        SystemColors::Appearance appearance = SystemColors::currentAppearance());
    // The rounded outline of a backdrop of this size, for a window that draws only its shape: the
    // rounded rectangle, whole pixels inside the curve.
    static QRegion shape(const QSize& size, qreal cornerRadius);
    // The inside of a rounded rectangle that its outline and smoothed edge leave alone: more than
    // two pixels in from each side, without the squares of its corners.
    static QRegion inside(const QRectF& rect, qreal cornerRadius);
    // Whether `region` lies in that inside, found without building it: asked at every frame.
    static bool liesInside(const QRegion& region, const QRectF& rect, qreal cornerRadius);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    DockMaterial m_material;
    qreal m_cornerRadius;
    bool m_compositing = true;
    bool m_drawsBorder = false;
    bool m_dense = false;
};

} // namespace pelvane
