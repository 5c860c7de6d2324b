#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <optional>

namespace pelvane {

// Draws a view with everything inside it as one picture, at an opacity and with a round hole cut
// out of it, without a graphics effect.
//
// A graphics effect inside another one that draws its view straight onto the window (the rounded
// cut of a widget in the bar, away from its corners) opens a second painter on the window, which Qt
// refuses: the view is left out and every repaint prints a warning. So a view that fades, dims or
// has a hole paints that itself: while it does, a layer lying just over the view draws a picture of
// the view and its children, and the view and its children draw nothing on the window of their
// own. Back at full opacity and with no hole, the layer goes and the view draws straight again,
// with nothing in between. The view keeps its place, its focus and its clicks all along; the layer
// takes none.
class PaintedLayer final : public QWidget {
    Q_OBJECT
public:
    // Draws `view` at `opacity` (0 … 1) from now on; `view` must have a parent.
    static void setOpacity(QWidget& view, qreal opacity);
    // The opacity `view` is drawn at: 1 with no layer over it.
    static qreal opacity(const QWidget& view);
    // Cuts the circle within `bounds` (in the view's coordinates) out of `view` and its children, so
    // what lies behind shows through; none draws the view whole.
    static void setCutOut(QWidget& view, std::optional<QRectF> bounds);
    // The layer over `view`, if it has one.
    static PaintedLayer* of(const QWidget& view);

    ~PaintedLayer() override;

    QWidget* view() const { return m_view; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PaintedLayer(QWidget& view);

    // The layer of `view`, made when missing (null when `view` has no parent).
    static PaintedLayer* make(QWidget& view);
    // Goes when it no longer changes how the view looks.
    void dropWhenPlain();
    void watch(QObject& object);
    void unwatch(QObject& object);
    void follow();

    QPointer<QWidget> m_view;
    qreal m_opacity = 1;
    std::optional<QRectF> m_cutOut;
    // While the layer draws its picture, the view's own painting goes into it.
    bool m_drawing = false;
};

} // namespace pelvane
