#include "widgets/hydration/HydrationWater.h"

#include "widgets/kit/SpringValue.h"

#include <QDateTime>
#include <QLinearGradient>
#include <QPainter>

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
    , m_sight(*this, [this] { follow(); })
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_level, &SpringValue::valueChanged, this, &HydrationWater::updateWaves);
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
    updateWaves();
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
    return m_waving;
}

void HydrationWater::askNextWaves()
{
    // The waves ask for frames at their own rate, not at every frame of the clock.
    if (m_waving)
        m_frames.ask(FrameClock::shared().now() + std::chrono::milliseconds(1000 / framesPerSecond));
}

QRect HydrationWater::waveBand(double level) const
{
    const qreal base = height() - level * height();
    const qreal reach
        = (std::max(frontAmplitudeShare, backAmplitudeShare) + outlineShare / 2) * m_reference + 2;
    return QRectF(0, base - reach, width(), 2 * reach).toAlignedRect() & rect();
}

void HydrationWater::updateWaves()
{
    // Below and above the swing nothing moves: the water and the empty glass stand still, and so
    // does whatever the tile draws over them there. A level that moved repaints all the rows
    // between its old and new swing.
    const double shown = level();
    update(waveBand(shown) | waveBand(m_requestedLevel));
    m_requestedLevel = shown;
}

void HydrationWater::follow()
{
    // Out of sight the level stands at its target: nothing moves that nobody sees, and the waves'
    // pictures are let go.
    if (!m_sight.isInSight()) {
        m_level->finish();
        m_pictures.reset();
    }
    const bool wanted = m_sight.isInSight() && m_fraction > 0 && !reduceMotion;
    if (wanted == isWaving())
        return;
    m_waving = wanted;
    if (wanted)
        askNextWaves();
    else
        m_frames.withdraw();
}

QPainterPath HydrationWater::surface(const QRectF& rect, double level, qreal amplitude, double phase)
{
    return surface(rect, rect.height(), level, amplitude, phase, 0.85 * rect.width());
}

QPainterPath HydrationWater::surface(
    const QRectF& rect, qreal height, double level, qreal amplitude, double phase, qreal wavelength)
{
    const qreal base = rect.bottom() - level * height;
    QPainterPath path(rect.bottomLeft());
    for (qreal x = rect.left(); x <= rect.right(); x += 2) {
        const qreal along = wavelength > 0 ? (x - rect.left()) / wavelength : 0;
        path.lineTo(x, base + amplitude * std::sin(phase + 2 * std::numbers::pi * along));
    }
    path.lineTo(rect.bottomRight());
    path.closeSubpath();
    return path;
}

void HydrationWater::paintBackWave(QPainter& painter, const QRectF& area, double level, double phase) const
{
    QColor back = waterTop;
    back.setAlphaF(backOpacity);
    painter.fillPath(
        surface(area, height(), level, backAmplitudeShare * m_reference, phase, wavelength()), back);
}

void HydrationWater::paintFrontWave(QPainter& painter, const QRectF& area, double level, double phase) const
{
    const QPainterPath front
        = surface(area, height(), level, frontAmplitudeShare * m_reference, phase, wavelength());
    QLinearGradient water(QPointF(0, 0), QPointF(0, height()));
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

const HydrationWater::WavePictures& HydrationWater::wavePictures(double level)
{
    const qreal ratio = devicePixelRatioF();
    if (m_pictures && m_pictures->size == size() && m_pictures->level == level
        && m_pictures->reference == m_reference && m_pictures->isBehind == m_isBehind
        && m_pictures->ratio == ratio)
        return *m_pictures;
    WavePictures pictures {size(), level, m_reference, m_isBehind, ratio, waveBand(level), {}, {}};
    // A wavelength longer than the view, so that any phase finds a view's width of it.
    const qreal length = wavelength();
    const int wide = width() + int(std::ceil(length)) + 1;
    const QRectF area(0, 0, wide, height());
    for (int step = 0; step < picturesPerPixel; ++step) {
        // The picture of a step starts that share of a pixel further along the wave.
        const double phase = length > 0 ? 2 * std::numbers::pi * step / picturesPerPixel / length : 0;
        for (const bool isFront : {false, true}) {
            QImage picture(
                (QSizeF(wide, pictures.band.height()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            picture.setDevicePixelRatio(ratio);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(0, -pictures.band.top());
            if (isFront)
                paintFrontWave(painter, area, level, phase);
            else
                paintBackWave(painter, area, level, phase);
            painter.end();
            (isFront ? pictures.front : pictures.back)[step] = std::move(picture);
        }
    }
    m_pictures = std::move(pictures);
    return *m_pictures;
}

HydrationWater::PictureStep HydrationWater::pictureStep(double phase, qreal wavelength)
{
    if (!(wavelength > 0) || !std::isfinite(phase))
        return {};
    // The phase as a distance along the wave, to the nearest step of the pictures; a whole
    // wavelength is as far as the pictures reach beyond the view.
    const double turns = phase / (2 * std::numbers::pi);
    const qint64 steps = std::llround((turns - std::floor(turns)) * wavelength * picturesPerPixel);
    return {int(steps / picturesPerPixel), int(steps % picturesPerPixel)};
}

void HydrationWater::drawWave(
    QPainter& painter, const std::array<QImage, picturesPerPixel>& pictures, qreal top, double phase) const
{
    const PictureStep step = pictureStep(phase, wavelength());
    painter.drawImage(QPointF(-step.shift, top), pictures[step.picture]);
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
    const double backPhase = 1.1 * t + 1.7;
    const double frontPhase = 1.6 * t;
    if (m_level->isAnimating() || width() <= 0 || height() <= 0) {
        // A rising or falling level is drawn as it goes, not kept as pictures.
        paintBackWave(painter, area, shown, backPhase);
        paintFrontWave(painter, area, shown, frontPhase);
        return;
    }
    const WavePictures& pictures = wavePictures(shown);
    // Below the band the front wave's water fills the glass; above it, nothing but the empty glass.
    QLinearGradient water(area.topLeft(), area.bottomLeft());
    water.setColorAt(0, waterTop);
    water.setColorAt(1, waterBottom);
    painter.fillRect(QRectF(0, pictures.band.bottom() + 1, width(), height()).intersected(area), water);
    drawWave(painter, pictures.back, pictures.band.top(), backPhase);
    drawWave(painter, pictures.front, pictures.band.top(), frontPhase);
}

} // namespace pelvane
