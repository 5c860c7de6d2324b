#include "dock/profiles/ProfileColorLook.h"

#include "widgets/kit/PaintedIconEngine.h"
#include "widgets/kit/SystemColors.h"

#include <QPainter>

#include <algorithm>
#include <optional>

namespace pelvane {

namespace {

// The filled circle is inset by this much on every side, the ring by this much; lengths in points
// of an image of the nominal diameter, scaled with the image.
constexpr qreal swatchInset = 0.5;
constexpr qreal ringInset = 1.0;
constexpr qreal ringWidth = 1.0;

// Draws the swatch at every request instead of keeping pixels, like an image with a drawing
// handler: the colour is looked up for the appearance of the moment.
class SwatchEngine final : public PaintedIconEngine {
public:
    SwatchEngine(std::optional<ProfileColor> color, qreal diameter)
        : m_color(color)
        , m_diameter(diameter)
    { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        const qreal unit = rect.width() / m_diameter;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (m_color) {
            const qreal inset = swatchInset * unit;
            painter->setPen(Qt::NoPen);
            painter->setBrush(nsColor(*m_color));
            painter->drawEllipse(QRectF(rect).adjusted(inset, inset, -inset, -inset));
        } else {
            const qreal inset = ringInset * unit;
            painter->setPen(QPen(SystemColors::tertiaryLabel(), ringWidth * unit));
            painter->setBrush(Qt::NoBrush);
            painter->drawEllipse(QRectF(rect).adjusted(inset, inset, -inset, -inset));
        }
        painter->restore();
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = qRound(m_diameter);
        return QSize(std::min(side, size.width()), std::min(side, size.height()));
    }

    QIconEngine* clone() const override { return new SwatchEngine(m_color, m_diameter); }
    QString key() const override { return QStringLiteral("pelvane-swatch"); }

private:
    std::optional<ProfileColor> m_color;
    qreal m_diameter;
};

} // namespace

QColor nsColor(ProfileColor color)
{
    switch (color) {
    case ProfileColor::red:
        return SystemColors::red();
    case ProfileColor::orange:
        return SystemColors::orange();
    case ProfileColor::yellow:
        return SystemColors::yellow();
    case ProfileColor::green:
        return SystemColors::green();
    case ProfileColor::blue:
        return SystemColors::blue();
    case ProfileColor::purple:
        return SystemColors::purple();
    case ProfileColor::gray:
        return SystemColors::gray();
    }
    return SystemColors::gray();
}

QIcon swatch(ProfileColor color, qreal diameter)
{
    return QIcon(new SwatchEngine(color, diameter));
}

QIcon emptySwatch(qreal diameter)
{
    return QIcon(new SwatchEngine(std::nullopt, diameter));
}

} // namespace pelvane
