#pragma once

#include <QWidget>

namespace pelvane {

// One day's low and high as a bar within the span of all days shown together, on a faint track:
// cyan to orange across the bar itself, wherever it sits. Temperatures in degrees Celsius.
class TemperatureRange final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal barHeight = 5;
    static constexpr qreal minimumBarWidth = 6;
    static constexpr qreal trackOpacity = 0.1;

    // Where the bar goes on a track `width` wide: its start and its width.
    struct Bar {
        qreal x = 0;
        qreal width = 0;
        friend bool operator==(const Bar&, const Bar&) = default;
    };

    TemperatureRange(double low, double high, double lowest, double highest, QWidget* parent = nullptr);

    void setRange(double low, double high, double lowest, double highest);
    double low() const { return m_low; }
    double high() const { return m_high; }
    double lowest() const { return m_lowest; }
    double highest() const { return m_highest; }

    // At least 6 points wide, never past the track's end nor before its start (a track narrower than
    // the shortest bar starts it at 0).
    static Bar bar(double low, double high, double lowest, double highest, qreal width);

    QSize sizeHint() const override { return QSize(60, int(barHeight)); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_low;
    double m_high;
    double m_lowest;
    double m_highest;
};

} // namespace pelvane
