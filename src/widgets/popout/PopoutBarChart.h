#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

namespace pelvane {

class SpringValue;

// A small column chart: one column per bar in equal shares of the width, each with an optional
// caption above and a label below, the last column emphasized, and an optional dashed goal line.
// The columns share one scale, max(largest value, goal, 1), so values of 1 or less never stretch
// the chart. A change of the values moves the columns along a spring; new captions or labels alone
// do not.
class PopoutBarChart final : public QWidget {
    Q_OBJECT
public:
    struct Bar {
        // Unique within the chart: the bar's identity across changes.
        QString id;
        QString label;
        double value = 0;
        std::optional<QString> caption;

        friend bool operator==(const Bar&, const Bar&) = default;
    };

    static constexpr int rowSpacing = 4;
    static constexpr int columnSpacing = 6;
    static constexpr qreal textSize = 10;
    static constexpr qreal minimumTextScale = 0.7;
    static constexpr qreal cornerRadius = 4;
    static constexpr qreal minimumBarHeight = 4;
    static constexpr qreal trackOpacity = 0.08;
    static constexpr qreal otherBarOpacity = 0.55;
    static constexpr qreal goalOpacity = 0.4;
    static constexpr qreal goalDash = 3;
    static constexpr double springResponse = 0.5;
    static constexpr double springDamping = 0.85;

    // `height` is that of the column area alone.
    PopoutBarChart(
        QList<Bar> bars, QColor tint, std::optional<double> goal, qreal height, QWidget* parent = nullptr);

    const QList<Bar>& bars() const { return m_bars; }
    void setBars(QList<Bar> bars);
    std::optional<double> goal() const { return m_goal; }
    void setGoal(std::optional<double> goal);
    const QColor& tint() const { return m_tint; }
    void setTint(QColor tint);

    // max(largest value, goal, 1).
    static double scale(const QList<Bar>& bars, std::optional<double> goal);

    // Where things are drawn now, in the chart's coordinates.
    QRectF columnArea() const;
    QRectF trackRect(qsizetype index) const;
    // Empty for a value at or below 0.
    QRectF barRect(qsizetype index) const;
    qreal barOpacity(qsizetype index) const;
    // From the top of the column area; none without a goal above 0.
    std::optional<qreal> goalLineY() const;
    bool isAnimating() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The fractions of the area that the columns and the goal line reach, by bar id.
    struct Heights {
        QHash<QString, double> bars;
        std::optional<double> goal;
    };

    Heights targetHeights() const;
    // Where the spring has carried the heights so far.
    double shownFraction(const QString& id) const;
    void moveTo(Heights heights, bool animated);
    qreal rowHeight() const;
    qreal cellWidth() const;
    void drawRow(QPainter& painter, qreal top, bool captions) const;

    QList<Bar> m_bars;
    QColor m_tint;
    std::optional<double> m_goal;
    qreal m_height;
    Heights m_from;
    Heights m_to;
    SpringValue* m_progress;
};

} // namespace pelvane
