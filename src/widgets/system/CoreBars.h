#pragma once

#include <QList>
#include <QWidget>

namespace pelvane {

class SpringValue;

// One bar per processor core, side by side and sharing the width, 34 high: a faint track and, from
// its bottom, the core's load in purple, never lower than 3 (an idle core shows a sliver) and never
// above the track. Loads move along a spring.
class CoreBars final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal height = 34;
    static constexpr qreal spacing = 3;
    static constexpr qreal radius = 3;
    static constexpr qreal trackOpacity = 0.1;

    explicit CoreBars(QList<double> loads, QWidget* parent = nullptr);

    const QList<double>& loads() const { return m_loads; }
    void setLoads(QList<double> loads);

    // The loads as drawn now, on their way to `loads`.
    QList<double> shownLoads() const;

    // The height of the level of a core at `load` in a track `trackHeight` high.
    static qreal levelHeight(double load, qreal trackHeight = height);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<double> m_loads;
    QList<SpringValue*> m_shown;
};

} // namespace pelvane
