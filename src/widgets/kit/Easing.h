#pragma once

#include <QEasingCurve>

namespace pelvane {

// The timing curves the views use, as cubic Bézier curves through (0, 0) and (1, 1).
struct Easing {
    // A curve with the two inner control points (x1, y1) and (x2, y2).
    static QEasingCurve bezier(qreal x1, qreal y1, qreal x2, qreal y2)
    {
        QEasingCurve curve(QEasingCurve::BezierSpline);
        curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
        return curve;
    }
    // Starts slowly, ends at full speed.
    static QEasingCurve easeIn() { return bezier(0.42, 0, 1, 1); }
    // Starts at full speed, slows to a stop.
    static QEasingCurve easeOut() { return bezier(0, 0, 0.58, 1); }
    static QEasingCurve easeInOut() { return bezier(0.42, 0, 0.58, 1); }
};

} // namespace pelvane
