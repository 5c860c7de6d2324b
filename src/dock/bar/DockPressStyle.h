#pragma once

#include <QGraphicsEffect>

class QAbstractButton;
class QVariantAnimation;

namespace pelvane {

// The pressed look of the Dock's buttons: while the button is held down its whole drawing is
// darkened (brightness lowered by 0.3), easing in and out over 0.08 s.
class DockPressStyle final : public QGraphicsEffect {
    Q_OBJECT
public:
    static constexpr qreal pressedBrightness = -0.3;
    static constexpr int durationMilliseconds = 80;

    explicit DockPressStyle(QObject* parent = nullptr);

    // Gives `button` the style: the effect darkens it while it is down.
    static DockPressStyle* apply(QAbstractButton* button);

    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed);

    // The brightness change of the moment, from 0 (released) to -0.3 (pressed).
    qreal brightness() const { return m_brightness; }

    // The running change of brightness, for tests that step through it.
    QVariantAnimation* animation() const { return m_animation; }

protected:
    void draw(QPainter* painter) override;

private:
    bool m_pressed = false;
    qreal m_brightness = 0;
    QVariantAnimation* m_animation;
};

} // namespace pelvane
