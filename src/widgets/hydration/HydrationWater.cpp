#include "widgets/hydration/HydrationWater.h"

#include "widgets/kit/SpringValue.h"

#include <QDateTime>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelvane {

namespace {

// Seconds since 2001-01-01 00:00:00 UTC.
double waveTime()
{
    constexpr qint64 reference = 978307200000;
    return double(QDateTime::currentMSecsSinceEpoch() - reference) / 1000.0;
}

} // namespace

HydrationWater::HydrationWater(QWidget* parent)
    : QWidget(parent)
    , m_level(new SpringValue(levelSpring, 0, this))
    , m_clock(new QTimer(this))
    , m_sight(*this, [this] { follow(); })
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A plain timer at the frame rate: the animation driver would wake the program 60 times a second.
    m_clock->setInterval(1000 / framesPerSecond);
    m_clock->setTimerType(Qt::PreciseTimer);
    connect(m_clock, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    connect(m_level, &SpringValue::valueChanged, this, qOverload<>(&QWidget::update));
}

void HydrationWater::setFraction(double fraction)
{
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (fraction == m_fraction)
        return;
    m_fraction = fraction;
    m_level->setTarget(fraction, m_sight.isInSight());
    follow();
    update();
}

double HydrationWater::level() const
{
    return m_level->value();
}

void HydrationWater::setBehind(bool behind)
{
    if (behind == m_isBehind)
        return;
    m_isBehind = behind;
    update();
}

void HydrationWater::setReferenceHeight(qreal height)
{
    if (height == m_reference)
        return;
    m_reference = height;
    update();
}

bool HydrationWater::isWaving() const
{
    return m_clock->isActive();
}

void HydrationWater::follow()
{
    // Out of sight the level stands at its target: nothing moves that nobody sees.
    if (!m_sight.isInSight())
        m_level->finish();
    const bool wanted = m_sight.isInSight() && m_fraction > 0 && !reduceMotion;
    if (wanted == isWaving())
        return;
    if (wanted)
        m_clock->start();
    else
        m_clock->stop();
}

QPainterPath HydrationWater::surface(const QRectF& rect, double level, qreal amplitude, double phase)
{
    const qreal base = rect.bottom() - level * rect.height();
    const qreal wavelength = 0.85 * rect.width();
    QPainterPath path(rect.bottomLeft());
    for (qreal x = rect.left(); x <= rect.right(); x += 2) {
        const qreal along = wavelength > 0 ? (x - rect.left()) / wavelength : 0;
        path.lineTo(x, base + amplitude * std::sin(phase + 2 * std::numbers::pi * along));
    }
    path.lineTo(rect.bottomRight());
    path.closeSubpath();
    return path;
}

void HydrationWater::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    QLinearGradient empty(area.topLeft(), area.bottomLeft());
    empty.setColorAt(0, emptyTop);
    empty.setColorAt(1, emptyBottom);
    painter.fillRect(area, empty);

    const double shown = level();
    if (m_fraction <= 0 && shown <= 0)
        return;
    const double t = waveTime();
    QColor back = waterTop;
    back.setAlphaF(backOpacity);
    painter.fillPath(surface(area, shown, backAmplitudeShare * m_reference, 1.1 * t + 1.7), back);

    const QPainterPath front = surface(area, shown, frontAmplitudeShare * m_reference, 1.6 * t);
    QLinearGradient water(area.topLeft(), area.bottomLeft());
    water.setColorAt(0, waterTop);
    water.setColorAt(1, waterBottom);
    painter.fillPath(front, water);
    // Only the surface is outlined, not the sides and bottom that close the shape.
    QPainterPath line;
    // The elements after the first corner up to the one before the last two (the other corner and
    // the closing line).
    for (qsizetype i = 1; i + 2 < front.elementCount(); ++i) {
        const QPainterPath::Element point = front.elementAt(i);
        if (i == 1)
            line.moveTo(point);
        else
            line.lineTo(point);
    }
    QColor outline = Qt::white;
    outline.setAlphaF(m_isBehind ? outlineBehindOpacity : outlineOpacity);
    painter.strokePath(line, QPen(outline, outlineShare * m_reference));
}

} // namespace pelvane
