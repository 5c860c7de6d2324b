#pragma once

#include "widgets/kit/Binding.h"

#include <QString>
#include <QWidget>

class QLabel;
class QSlider;

namespace pelvane {

// A size in points on a continuous slider, with the whole points it holds beside it ("48 pt").
// Every value the slider gives is rounded to whole points (halves away from zero) before it is
// written; a stored value outside the range stays until the user moves the slider.
class SizeSlider final : public QWidget {
    Q_OBJECT
public:
    // The bounds of a slider: never reversed, never infinite.
    struct Range {
        double lower = 0;
        double upper = 0;
        friend bool operator==(const Range&, const Range&) = default;
    };

    static constexpr int valueWidth = 44;
    static constexpr int sliderWidth = 200;
    // Slider steps per point, so that a drag passes through fractions as the pointer moves.
    static constexpr int stepsPerPoint = 100;

    SizeSlider(Binding<double> value, QWidget* parent = nullptr);

    // Sets the range and shows the bound value again; the stored value itself is never changed here.
    void refresh(double lower, double upper);

    const Range& range() const { return m_range; }
    QSlider* slider() const { return m_slider; }
    QLabel* valueLabel() const { return m_valueLabel; }

    // `lower` and `upper` as usable bounds: a bound that is not a number or infinite gives way to the
    // other (0 when neither is finite), and a lower bound above the upper one comes down to it.
    static Range normalized(double lower, double upper);
    // The size to write for a position of the slider: the nearest whole point, halves away from zero.
    static double rounded(double value);
    // The whole points shown for a value: the fraction dropped, held within the 64-bit range; a value
    // that is not a number shows 0.
    static qint64 wholePoints(double value);
    // The value text, "48 pt" in English.
    static QString valueText(double value);

private:
    int position(double value) const;

    Binding<double> m_value;
    Range m_range;
    QSlider* m_slider;
    QLabel* m_valueLabel;
};

} // namespace pelvane
