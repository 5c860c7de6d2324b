#pragma once

#include "widgets/kit/Spring.h"
#include "widgets/kit/VisibilityWatch.h"

#include <QColor>
#include <QPainterPath>
#include <QWidget>

class QTimer;

namespace pelvane {

class SpringValue;

// The glass behind the hydration tile's readout: a dark gradient, and once anything was drunk two
// waves over it that rise to the filled share. The waves move at most 24 times a second, and only
// while the tile is in sight and holds water; an empty glass draws once and stands still.
class HydrationWater final : public QWidget {
    Q_OBJECT
public:
    static inline const QColor emptyTop {26, 43, 69};
    static inline const QColor emptyBottom {18, 29, 49};
    static inline const QColor waterTop {92, 194, 255};
    static inline const QColor waterBottom {31, 111, 224};
    static constexpr int framesPerSecond = 24;
    static constexpr Spring levelSpring {0.8, 0.75};
    static constexpr qreal backAmplitudeShare = 0.035;
    static constexpr qreal frontAmplitudeShare = 0.045;
    static constexpr qreal backOpacity = 0.35;
    static constexpr qreal outlineShare = 0.03;
    static constexpr qreal outlineBehindOpacity = 0.55;
    static constexpr qreal outlineOpacity = 0.3;
    // Linux desktops report no wish for reduced motion through Qt, so the waves always move; the
    // flag stays for a setting that may come.
    static constexpr bool reduceMotion = false;

    explicit HydrationWater(QWidget* parent = nullptr);

    // The filled share, 0 to 1; a change rises or falls along the level spring while in sight.
    double fraction() const { return m_fraction; }
    void setFraction(double fraction);
    // The level drawn now.
    double level() const;
    bool isBehind() const { return m_isBehind; }
    void setBehind(bool behind);
    // The reference length the wave sizes are shares of.
    void setReferenceHeight(qreal height);
    bool isWaving() const;

    // The wave's outline: from the bottom-left corner along the surface in steps of 2 points to the
    // bottom-right corner, closed. `phase` in radians.
    static QPainterPath surface(const QRectF& rect, double level, qreal amplitude, double phase);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    double m_fraction = 0;
    bool m_isBehind = false;
    qreal m_reference = 48;
    SpringValue* m_level;
    QTimer* m_clock;
    VisibilityWatch m_sight;
};

} // namespace pelvane
