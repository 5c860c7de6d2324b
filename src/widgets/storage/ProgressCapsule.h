#pragma once

#include "widgets/kit/Spring.h"

#include <QColor>
#include <QWidget>

namespace pelvane {

class SpringValue;

// A capsule as high as the view, from its leading edge across `fraction` (0 to 1) of its width:
// the scan's progress along a tile and a folder's share in the results. Takes no clicks. A new
// fraction, and its coming and going, can glide along the spring it is made with.
class ProgressCapsule final : public QWidget {
    Q_OBJECT
public:
    ProgressCapsule(double fraction, QColor color, QWidget* parent = nullptr, Spring spring = {});

    double fraction() const { return m_fraction; }
    void setFraction(double fraction, bool animated);
    // Fades in and shows the capsule, or fades it out and then hides it.
    void setShown(bool shown, bool animated);
    // Ends a running motion at its target.
    void finish();
    bool isAnimating() const;

    // The width filled now.
    qreal filledWidth() const;
    // The opacity drawn now.
    double opacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction;
    QColor m_color;
    SpringValue* m_filled;
    SpringValue* m_opacity;
};

} // namespace pelvane
