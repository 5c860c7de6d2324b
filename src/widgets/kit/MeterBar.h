#pragma once

#include <QColor>
#include <QWidget>

namespace pelvane {

class SpringValue;

// A horizontal gauge: a faint capsule track as wide as it is offered and `thickness` tall, with a
// capsule fill from the leading end. A fill that is not empty is at least as wide as the bar is
// thick, so a tiny fraction still shows a round dot. The fill moves along a spring while shown.
class MeterBar : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal trackOpacity = 0.15;
    static constexpr double springResponse = 0.6;
    static constexpr double springDamping = 1;

    MeterBar(double fraction, QColor tint, qreal thickness, QWidget* parent = nullptr);

    double fraction() const { return m_fraction; }
    void setFraction(double fraction);
    const QColor& tint() const { return m_tint; }
    void setTint(QColor tint);
    qreal thickness() const { return m_thickness; }
    void setThickness(qreal thickness);

    // The width of the fill for a clamped fraction `c` on a track `width` long.
    static qreal fillWidth(double c, qreal thickness, qreal width);
    // The fill's width as drawn now.
    qreal displayedFillWidth() const;
    SpringValue& motion() const { return *m_motion; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction;
    QColor m_tint;
    qreal m_thickness;
    SpringValue* m_motion;
};

} // namespace pelvane
