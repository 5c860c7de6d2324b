#include "widgets/kit/PopoutSwitch.h"

#include "widgets/kit/Accessibility.h"
#include "widgets/kit/FocusRing.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SystemColors.h"

#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace pelvane {

namespace {

constexpr qreal shadowOpacity = 0.2;
constexpr qreal shadowOffset = 0.5;
constexpr qreal shadowSpread = 1;

QColor mixed(const QColor& from, const QColor& to, double t)
{
    const auto mix = [t](qreal a, qreal b) { return a + (b - a) * t; };
    QColor color;
    color.setRgbF(static_cast<float>(mix(from.redF(), to.redF())),
        static_cast<float>(mix(from.greenF(), to.greenF())),
        static_cast<float>(mix(from.blueF(), to.blueF())),
        static_cast<float>(mix(from.alphaF(), to.alphaF())));
    return color;
}

} // namespace

PopoutSwitch::PopoutSwitch(Binding<bool> isOn, QWidget* parent)
    : QAbstractButton(parent)
    , m_isOn(std::move(isOn))
    , m_motion(new SpringValue(Spring {springResponse, springDamping}, m_isOn.get() ? 1 : 0, this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(switchWidth, switchHeight);
    // Checked follows the bound value, so that a screen reader reads the switch's state.
    setCheckable(true);
    setChecked(m_isOn.get());
    Accessibility::setRole(this, QAccessible::CheckBox);
    FocusRing::watch(this);
    connect(m_motion, &SpringValue::valueChanged, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The write may run a modal alert during which the page holding the switch is closed: the
        // setter runs from a copy, and the switch is touched afterwards only if it is still there.
        const QPointer<PopoutSwitch> self = this;
        const std::function<void(bool)> set = m_isOn.set;
        set(!m_isOn.get());
        if (self)
            refresh();
    });
}

void PopoutSwitch::refresh()
{
    setChecked(m_isOn.get());
    m_motion->setTarget(m_isOn.get() ? 1 : 0, isVisible());
}

double PopoutSwitch::knobPosition() const
{
    return m_motion->value();
}

QSize PopoutSwitch::sizeHint() const
{
    return QSize(switchWidth, switchHeight);
}

void PopoutSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = std::clamp(knobPosition(), 0.0, 1.0);
    const QRectF capsule(0, 0, switchWidth, switchHeight);
    const QColor off = SystemColors::withOpacity(SystemColors::primary(), offOpacity);
    painter.fillPath(RoundedShape::capsule(capsule), mixed(off, SystemColors::brand(), t));

    const qreal knob = switchHeight - 2 * knobPadding;
    const qreal travel = switchWidth - 2 * knobPadding - knob;
    // The leading end is the left one unless the layout runs right to left.
    const double along = layoutDirection() == Qt::RightToLeft ? 1 - knobPosition() : knobPosition();
    const QRectF knobRect(knobPadding + travel * along, knobPadding, knob, knob);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, qRound(255 * shadowOpacity / 2)));
    painter.drawEllipse(
        knobRect.translated(0, shadowOffset)
            .adjusted(-shadowSpread / 2, -shadowSpread / 2, shadowSpread / 2, shadowSpread / 2));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knobRect);
}

} // namespace pelvane
