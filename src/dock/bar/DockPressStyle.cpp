/*
 * Darkens a button's finished drawing while it is held down. The button's pressed and released
 * signals set the animation's goal, each animated value is stored as the current brightness and
 * asks for a repaint, and drawing then shifts the pixels by that brightness. The animation belongs
 * to the effect, and the effect to its button.
 */
#include "dock/bar/DockPressStyle.h"

#include "widgets/kit/Easing.h"

#include <QAbstractButton>
#include <QImage>
#include <QPainter>
#include <QSignalBlocker>
#include <QVariantAnimation>

#include <algorithm>

namespace pelvane {

namespace {

// Adds `brightness` (-1 to 1) to every colour channel, keeping the alpha: in premultiplied pixels
// the shift is scaled by the pixel's own alpha.
void shiftBrightness(QImage& image, qreal brightness)
{
    const int shift = qRound(brightness * 255);
    for (int y = 0; y < image.height(); ++y) {
        // Reading pixels as QRgb needs a 32-bit format, which draw() ensures by converting first.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            if (alpha == 0)
                continue;
            // At brightness -0.2 the shift is -51: an opaque channel of 100 becomes 49, while at
            // alpha 128 the delta is only -25. The upper bound is alpha because a premultiplied
            // channel cannot exceed it.
            const int delta = shift * alpha / 255;
            auto channel = [&](int value) { return std::clamp(value + delta, 0, alpha); };
            line[x] = qRgba(channel(qRed(pixel)), channel(qGreen(pixel)), channel(qBlue(pixel)), alpha);
        }
    }
}

} // namespace

DockPressStyle::DockPressStyle(QObject* parent)
    : QGraphicsEffect(parent)
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setDuration(durationMilliseconds);
    m_animation->setEasingCurve(Easing::easeOut());
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_brightness = value.toReal();
        update();
    });
}

DockPressStyle* DockPressStyle::apply(QAbstractButton* button)
{
    auto* style = new DockPressStyle(button);
    // The button takes ownership and deletes any graphics effect it had before.
    button->setGraphicsEffect(style);
    connect(button, &QAbstractButton::pressed, style, [style] { style->setPressed(true); });
    connect(button, &QAbstractButton::released, style, [style] { style->setPressed(false); });
    return style;
}

void DockPressStyle::setPressed(bool pressed)
{
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    {
        // Changing the values of a stopped animation announces its value at the old time, which
        // would jump straight to the end.
        const QSignalBlocker quiet(m_animation);
        m_animation->stop();
        // Starting from the brightness of the moment keeps a quick release smooth: let go at -0.1,
        // it eases from there to 0.
        m_animation->setStartValue(m_brightness);
        m_animation->setEndValue(pressed ? pressedBrightness : 0.0);
        m_animation->setCurrentTime(0);
    }
    // Started outside the block above, once signals flow again, so that the new values reach the
    // repaint.
    m_animation->start();
}

void DockPressStyle::draw(QPainter* painter)
{
    if (m_brightness == 0) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull())
        return;
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    shiftBrightness(image, m_brightness);
    painter->save();
    // The pixmap and its offset are already in device coordinates; the painter's own transform
    // would move and scale them a second time.
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, image);
    painter->restore();
}

} // namespace pelvane
