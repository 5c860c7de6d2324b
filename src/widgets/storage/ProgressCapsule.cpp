/*
 * Paints a rounded bar whose filled width and opacity each follow a spring of their own. The
 * setters move the springs' targets, each change of value asks for a repaint, and painting reads
 * the values of that moment. These are clamped to 0 to 1 when read, because a spring can overshoot
 * its target.
 */
#include "widgets/storage/ProgressCapsule.h"

#include "core/ClampedFraction.h"
#include "widgets/kit/SpringValue.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace pelvane {

ProgressCapsule::ProgressCapsule(double fraction, QColor color, QWidget* parent, Spring spring)
    : QWidget(parent)
    , m_fraction(clampedFraction(fraction))
    , m_color(std::move(color))
    , m_filled(new SpringValue(spring, m_fraction, this))
    , m_opacity(new SpringValue(spring, 1, this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_filled, &SpringValue::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_opacity, &SpringValue::valueChanged, this, [this] {
        // The target is checked too, because a fade-in also starts from 0 and must not hide the
        // capsule again.
        if (m_opacity->target() == 0 && m_opacity->value() <= 0)
            hide();
        update();
    });
}

void ProgressCapsule::setFraction(double fraction, bool animated)
{
    m_fraction = clampedFraction(fraction);
    m_filled->setTarget(m_fraction, animated);
}

void ProgressCapsule::setShown(bool shown, bool animated)
{
    if (shown) {
        // A hidden capsule starts its fade from 0; one still fading out turns back from the
        // opacity it has.
        if (isHidden())
            m_opacity->setTarget(0, false);
        show();
    } else if (isHidden()) {
        return;
    }
    m_opacity->setTarget(shown ? 1 : 0, animated);
}

void ProgressCapsule::finish()
{
    m_filled->finish();
    m_opacity->finish();
}

bool ProgressCapsule::isAnimating() const
{
    return m_filled->isAnimating() || m_opacity->isAnimating();
}

qreal ProgressCapsule::filledWidth() const
{
    return width() * std::clamp(m_filled->value(), 0.0, 1.0);
}

double ProgressCapsule::opacity() const
{
    return std::clamp(m_opacity->value(), 0.0, 1.0);
}

void ProgressCapsule::paintEvent(QPaintEvent*)
{
    const qreal filled = filledWidth();
    if (filled <= 0 || opacity() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity());
    // Right to left the leading edge is on the right: 50 filled of 200 starts at 150.
    const qreal left = layoutDirection() == Qt::RightToLeft ? width() - filled : 0;
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(left, 0, filled, height()), height() / 2.0, height() / 2.0);
    painter.fillPath(capsule, m_color);
}

} // namespace pelvane
