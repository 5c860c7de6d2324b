/*
 * Turns pointer, keyboard and screen-reader input into a fraction of 0 … 1 and draws it as a bar.
 * Pointer reports go through ScrubberGesture, which returns the values to commit but leaves
 * m_fraction alone, so after a drag the bar shows whatever the owner has given to setFraction().
 * Keys and screen readers move the slider's own value instead, which stepped() converts into
 * m_fraction and commits. While m_showing is set, the slider is only following the fraction, and
 * its change must not count as a user's step.
 */
#include "widgets/popout/PopoutScrubber.h"

#include "core/ClampedFraction.h"
#include "widgets/kit/Accessibility.h"
#include "widgets/kit/FocusRing.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/WindowConcealment.h"

#include <QPainter>
#include <QScopedValueRollback>
#include <QWheelEvent>

#include <cmath>

namespace pelvane {

double ScrubberGesture::fractionAt(double x, double width)
{
    // At width 200, x = 50 gives 0.25; a drag past the ends, to x = -20 or x = 260, gives 0 or 1.
    return clampedFraction(x / width);
}

std::optional<double> ScrubberGesture::dragFraction() const
{
    if (!pointer.location)
        return std::nullopt;
    return fractionAt(pointer.location->x(), width);
}

double ScrubberGesture::drawn(double fraction) const
{
    if (pointer.dragStart) {
        if (const auto dragged = dragFraction())
            return *dragged;
    }
    return clampedFraction(fraction);
}

std::optional<double> ScrubberGesture::labelValue() const
{
    return pointer.dragStart ? dragFraction() : std::nullopt;
}

// At width 200, a press at x = 50 and a move to 100 set lastDrag to 0.25 and then 0.5, and the
// release returns 0.5. With commitsWhileDragging the calls return 0.25, 0.5 and again 0.5.
QList<double> ScrubberGesture::report(const PointerTracking::State& state, bool commitsWhileDragging)
{
    // The new state is stored first; the old one tells the end of a drag from plain hovering.
    const PointerTracking::State old = std::exchange(pointer, state);
    if (!state.dragStart || !state.location) {
        if (!old.dragStart)
            return {};
        // Emptied as it is read, so a drag commits its end once. If the location is lost while the
        // button is still down, the value is committed then and the later release returns nothing.
        if (const auto last = std::exchange(lastDrag, std::nullopt))
            return {*last};
        return {};
    }
    const double value = fractionAt(state.location->x(), width);
    lastDrag = value;
    return commitsWhileDragging ? QList<double> {value} : QList<double> {};
}

PopoutScrubber::PopoutScrubber(
    bool commitsWhileDragging, std::function<void(double)> onCommit, QWidget* parent)
    : QAbstractSlider(parent)
    , m_commitsWhileDragging(commitsWhileDragging)
    , m_onCommit(std::move(onCommit))
    , m_tracking(
          new PointerTracking([this](const PointerTracking::State& state) { pointerChanged(state); }, this))
    , m_hover(new SpringValue(hoverSpring, 0, this))
{
    connect(m_hover, &SpringValue::valueChanged, this, qOverload<>(&QWidget::update));
    setFixedHeight(stripHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setOrientation(Qt::Horizontal);
    setSteps(100, 5);
    Accessibility::setValueScale(this, 1);
    FocusRing::watch(this);
    connect(this, &QAbstractSlider::valueChanged, this, &PopoutScrubber::stepped);
}

void PopoutScrubber::setSteps(int units, int singleStep)
{
    // At least one unit, since stepped() divides by maximum().
    units = std::max(units, 1);
    if (units == maximum() && singleStep == this->singleStep())
        return;
    setSingleStep(singleStep);
    // A tenth of the range, but no less than an arrow step: 300 units with step 5 give 30, while
    // 20 units give 5.
    setPageStep(std::max(units / 10, singleStep));
    {
        // A smaller range can pull the slider's value down and emit valueChanged, which would
        // otherwise be committed.
        const QScopedValueRollback showing(m_showing, true);
        setRange(0, units);
    }
    // The same fraction falls on another unit in the new range: 0.8 is 80 of 100 but 40 of 50.
    showFraction();
}

void PopoutScrubber::showFraction()
{
    const QScopedValueRollback showing(m_showing, true);
    // Only the slider's value is rounded. A fraction of 0.333 over 100 units gives 33, while the
    // bar is still drawn at 0.333.
    setValue(int(std::lround(clampedFraction(m_fraction) * maximum())));
}

void PopoutScrubber::stepped(int value)
{
    if (m_showing || !m_enabled)
        return;
    // A key or a screen reader moved it: that step is what the user chose.
    m_fraction = double(value) / maximum();
    update();
    if (m_onCommit)
        m_onCommit(m_fraction);
}

void PopoutScrubber::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

QSize PopoutScrubber::sizeHint() const
{
    return {100, stripHeight};
}

void PopoutScrubber::setFraction(double fraction)
{
    if (fraction == m_fraction)
        return;
    // Taken over during a drag too, but drawn() prefers the dragged value until the drag ends.
    m_fraction = fraction;
    showFraction();
    update();
}

void PopoutScrubber::setTint(QColor tint)
{
    m_tint = tint;
    update();
}

void PopoutScrubber::setScrubEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // Also for Tab and a screen reader, which pass a disabled slider by.
    setEnabled(enabled);
    m_tracking->setVisible(enabled);
    if (!enabled) {
        // Without tracking there is no drag and no hover.
        m_gesture.pointer = {};
        // A drag cut short by disabling therefore commits nothing.
        m_gesture.lastDrag.reset();
        if (m_onLabel)
            m_onLabel(std::nullopt);
    }
    followHover();
    update();
}

void PopoutScrubber::followHover()
{
    // Runs along the spring only while the bar is in sight; otherwise the look jumps to its end.
    m_hover->setTarget(isHovered() ? 1 : 0, WindowConcealment::isInSight(*this));
}

qreal PopoutScrubber::shownBarHeight() const
{
    // Halfway the bar is 5 high. The value is not capped, so a spring that swings to 1.05 gives
    // 6.1.
    return barHeight + (hoveredBarHeight - barHeight) * m_hover->value();
}

bool PopoutScrubber::isHovered() const
{
    return m_enabled && m_gesture.pointer.location.has_value();
}

void PopoutScrubber::resizeEvent(QResizeEvent*)
{
    m_tracking->setGeometry(rect());
    // The gesture turns x into a fraction with this width, so it must follow each resize.
    m_gesture.setWidth(width());
}

void PopoutScrubber::pointerChanged(const PointerTracking::State& state)
{
    if (!m_enabled)
        return;
    // Read before report() changes the gesture, to tell whether the label has to change.
    const std::optional<double> label = m_gesture.labelValue();
    const QList<double> commits = m_gesture.report(state, m_commitsWhileDragging);
    // The label hears of a change before the commits go out; on release it is cleared first.
    if (m_onLabel && m_gesture.labelValue() != label)
        m_onLabel(m_gesture.labelValue());
    for (const double value : commits) {
        if (m_onCommit)
            m_onCommit(value);
    }
    followHover();
    update();
}

void PopoutScrubber::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // How far towards the hovered look: thickness, fill and knob move together.
    const qreal hover = m_hover->value();
    const qreal thickness = shownBarHeight();
    // Centred in the strip: at height 14, a thickness of 4 starts at y = 5 and one of 6 at y = 4.
    const QRectF track(0, (height() - thickness) / 2, width(), thickness);
    QColor base = SystemColors::primary();
    base.setAlphaF(0.15f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(base);
    painter.drawPath(RoundedShape::capsule(track));
    const double value = m_gesture.drawn(m_fraction);
    const qreal fill = std::max(value * m_gesture.width, 0.0);
    if (fill > 0) {
        QColor tint = m_tint.value_or(SystemColors::primary());
        // Capped at 1, so an overshooting spring cannot push the opacity past hoveredFillOpacity;
        // a hover of 0.5 gives 0.775.
        tint.setAlphaF(float(fillOpacity + (hoveredFillOpacity - fillOpacity) * std::min<qreal>(hover, 1)));
        painter.setBrush(tint);
        painter.drawPath(RoundedShape::capsule(
            QRectF(track.topLeft(), QSizeF(std::min<qreal>(fill, width()), thickness))));
    }
    if (hover > 0) {
        // The knob fades in with the hover and out with it.
        const QRectF knob(fill - knobSide / 2, (height() - knobSide) / 2.0, knobSide, knobSide);
        painter.setOpacity(std::min<qreal>(hover, 1));
        painter.setBrush(QColor(0, 0, 0, 77));
        // Slightly larger and lower than the white knob drawn over it, so its edge shows as a soft
        // shadow.
        painter.drawEllipse(knob.translated(0, 0.5).adjusted(-0.75, -0.75, 0.75, 0.75));
        painter.setBrush(Qt::white);
        painter.drawEllipse(knob);
    }
}

} // namespace pelvane
