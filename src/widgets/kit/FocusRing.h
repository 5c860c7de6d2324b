#pragma once

#include <QPointer>

class QAbstractButton;
#include <QWidget>

namespace pelvane {

// The mark of the keyboard focus around a control the program draws itself: a ring in the brand
// colour just outside the control's shape, shown while the control has the focus and its window is
// active. It lies over the control's parent (or the nearest ancestor with room for it) and takes no
// pointer events, so the control keeps its size. `watch` makes the control reachable with Tab (not
// by a click, which chooses at once) and gives it its ring.
class FocusRing final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal ringWidth = 3;
    static constexpr qreal ringOpacity = 0.6;

    // `radius` is the corner radius of the control's shape; a negative one makes a capsule.
    static FocusRing* watch(QWidget* control, qreal radius = -1);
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

    QPointer<QWidget> m_control;
    qreal m_radius;
};

} // namespace pelvane
