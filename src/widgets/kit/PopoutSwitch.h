#pragma once

#include "widgets/kit/Binding.h"

#include <QAbstractButton>

namespace pelvane {

class SpringValue;

// An on/off switch drawn by the program: a 30 × 18 capsule in the brand colour when on, faint when
// off, with a white knob at the trailing or leading end. Each click flips the bound value once; the
// knob slides and the fill cross-fades along a spring. Tab reaches it and Space flips it; screen
// readers see a check box with the bound value as its checked state.
class PopoutSwitch : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int switchWidth = 30;
    static constexpr int switchHeight = 18;
    static constexpr qreal knobPadding = 2;
    static constexpr qreal offOpacity = 0.18;
    static constexpr double springResponse = 0.2;
    static constexpr double springDamping = 0.85;

    explicit PopoutSwitch(Binding<bool> isOn, QWidget* parent = nullptr);

    // Reads the bound value again (after it changed elsewhere) and moves the knob there.
    void refresh();

    // 0 with the knob at the leading end, 1 at the trailing end, as drawn now.
    double knobPosition() const;
    SpringValue& motion() const { return *m_motion; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Binding<bool> m_isOn;
    SpringValue* m_motion;
};

} // namespace pelvane
