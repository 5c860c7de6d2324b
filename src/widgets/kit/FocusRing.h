#pragma once

#include "widgets/kit/SystemColors.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QAbstractButton;

namespace pelvane {

// The mark of the keyboard focus around a control: a ring just outside the control's shape, shown
// while the control has the focus and its window is active. It lies over the control's parent (or
// the nearest ancestor with room for it) and takes no pointer events, so the control keeps its size.
// The ring has two tones, a thin inner one and a wider outer one far apart in lightness, so that it
// reads against whatever control it surrounds and whatever lies around it: a brand-red switch, a
// white field, a light or dark window. `watch` makes the control reachable with Tab (not by a click,
// which chooses at once) and gives it its ring; `surround` only gives it the ring.
class FocusRing final : public QWidget {
    Q_OBJECT
public:
    // The tones, from the control's edge outwards.
    static constexpr qreal innerWidth = 1;
    static constexpr qreal outerWidth = 2;
    static constexpr qreal ringWidth = innerWidth + outerWidth;
    // The corners of a pop-up list's (a combo box's) shape, which its ring follows.
    static constexpr qreal popUpListRadius = 3;

    struct Tones {
        QColor inner;
        QColor outer;
    };
    // In light mode white inside a dark brand red; in dark mode black inside a light brand red. The
    // two differ by a contrast of at least 9:1, so one of them reaches 3:1 against any colour.
    static Tones tones(SystemColors::Appearance appearance = SystemColors::currentAppearance());

    // `radius` is the corner radius of the control's shape; a negative one makes a capsule.
    static FocusRing* watch(QWidget* control, qreal radius = -1);
    // The ring of a control that keeps its own focus policy (a text field taking a click).
    static FocusRing* surround(QWidget* control, qreal radius = -1);
    // Return and Enter press the button as Space does (where no window's default button takes them).
    static void pressOnReturn(QAbstractButton* button);
    // The ring of a control, if it has one.
    static FocusRing* of(const QWidget* control);

    QWidget* control() const { return m_control; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    FocusRing(QWidget* control, qreal radius);
    void follow();
    void watchAncestors(QWidget* host);

    QPointer<QWidget> m_control;
    qreal m_radius;
    // The widgets between the control and the ring's host: when one of them moves (a layout placing
    // what was built before it was shown), the control moves on the host without a move of its own.
    QList<QPointer<QWidget>> m_ancestors;
};

} // namespace pelvane
