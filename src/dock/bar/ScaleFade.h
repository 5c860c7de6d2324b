#pragma once

#include <QGraphicsEffect>
#include <QPointF>

namespace pelvane {

// How a piece of the bar comes and goes: it grows from a smaller scale about a centre point while it
// fades in, and shrinks while it fades out. Progress 0 draws it at `fromScale` and fully transparent,
// 1 draws it as it is; a spring may carry the progress a little beyond 1, which overshoots the scale.
class ScaleFade final : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit ScaleFade(qreal fromScale, QObject* parent = nullptr);

    qreal fromScale() const { return m_fromScale; }
    qreal progress() const { return m_progress; }
    void setProgress(qreal progress);
    // The point the scale is taken about, in the widget's coordinates.
    QPointF center() const { return m_center; }
    void setCenter(QPointF center);

    // What the progress gives now.
    qreal currentScale() const;
    qreal currentOpacity() const;

    QRectF boundingRectFor(const QRectF& sourceRect) const override;

protected:
    void draw(QPainter* painter) override;

private:
    qreal m_fromScale;
    qreal m_progress = 1;
    QPointF m_center;
};

} // namespace pelvane
