#pragma once

#include <QColor>
#include <QPointer>
#include <QRegion>
#include <QWidget>

namespace pelvane {

class SpringValue;

// A circular gauge: a faint track, an arc in the tint that starts at 12 o'clock and grows clockwise
// with the progress, and an optional view in the middle, in a `size` × `size` square. The stroke's
// outer edge touches the square. A change of progress moves the arc along a spring while the ring
// is shown.
class GlyphRing : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal lineShare = 0.11;
    static constexpr qreal trackOpacity = 0.15;
    static constexpr double springResponse = 0.6;
    static constexpr double springDamping = 1;

    // The ring takes ownership of `center`.
    GlyphRing(double progress, QColor tint, qreal size, QWidget* center = nullptr, QWidget* parent = nullptr);

    double progress() const { return m_progress; }
    void setProgress(double progress);
    const QColor& tint() const { return m_tint; }
    void setTint(QColor tint);
    qreal ringSize() const { return m_size; }
    void setRingSize(qreal size);
    QWidget* center() const { return m_center; }

    // The filled fraction drawn now, 0 … 1 (NaN draws as empty).
    double displayedProgress() const;
    // The spring that moves the arc.
    SpringValue& motion() const { return *m_motion; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCenter();
    // The pixels of the wedge swept clockwise from 12 o'clock by `sweep` radians around `centre`,
    // out to `reach`.
    static QRegion wedge(QPointF centre, qreal reach, double sweep);
    // The share of the ring the arc covers for a progress: 0 … 1, NaN none.
    static double shownFraction(double progress);
    // What changes when the arc's end moves between two shares of the ring.
    QRect sweptRect(double from, double to) const;

    double m_progress;
    QColor m_tint;
    qreal m_size;
    QPointer<QWidget> m_center;
    SpringValue* m_motion;
    double m_shownProgress = 0;
};

} // namespace pelvane
