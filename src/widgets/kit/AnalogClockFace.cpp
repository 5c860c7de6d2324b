#include "widgets/kit/AnalogClockFace.h"

#include "widgets/kit/CachedPicture.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/SystemColors.h"

#include <QPainter>

#include <cmath>

namespace pelvane {

namespace {

// Shares of the dial's side.
constexpr qreal rimShare = 0.05;
constexpr qreal tickWidthShare = 0.035;
constexpr qreal tickLengthShare = 0.09;
constexpr qreal tickOffsetShare = 0.36;
constexpr qreal hourWidthShare = 0.07;
constexpr qreal hourLengthShare = 0.24;
constexpr qreal minuteWidthShare = 0.05;
constexpr qreal minuteLengthShare = 0.34;
constexpr qreal hubShare = 0.09;

constexpr qreal faceOpacity = 0.08;
constexpr qreal rimOpacity = 0.35;
constexpr qreal quarterTickOpacity = 0.7;
constexpr qreal tickOpacity = 0.3;

// A capsule `width` wide and `length` long whose centre sits `offset` above the dial's centre,
// turned by `angle` degrees clockwise about that centre.
void drawCapsule(QPainter& painter, QPointF centre, qreal width, qreal length, qreal offset, qreal angle,
    const QColor& color)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    painter.fillPath(RoundedShape::capsule(QRectF(-width / 2, -offset - length / 2, width, length)), color);
    painter.restore();
}

// A hand: one end on the centre, pointing at `angle`.
void hand(QPainter& painter, QPointF centre, qreal length, qreal width, qreal angle, const QColor& color)
{
    drawCapsule(painter, centre, width, length, length / 2, angle, color);
}

} // namespace

AnalogClockFace::AnalogClockFace(QDateTime date, qreal size, QTimeZone timeZone, QWidget* parent)
    : QWidget(parent)
    , m_date(std::move(date))
    , m_size(size)
    , m_timeZone(std::move(timeZone))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(sizeHint());
}

void AnalogClockFace::setDate(QDateTime date)
{
    if (date == m_date)
        return;
    // Only what the hands show matters: a new second within the same minute draws nothing new.
    const bool moves = handAngles(date, m_timeZone) != handAngles(m_date, m_timeZone);
    m_date = std::move(date);
    if (moves)
        update();
}

void AnalogClockFace::setFaceSize(qreal size)
{
    if (size == m_size)
        return;
    m_size = size;
    setFixedSize(sizeHint());
    update();
}

void AnalogClockFace::setTimeZone(QTimeZone timeZone)
{
    if (timeZone == m_timeZone)
        return;
    m_timeZone = std::move(timeZone);
    update();
}

AnalogClockFace::HandAngles AnalogClockFace::handAngles(const QDateTime& date, const QTimeZone& timeZone)
{
    const QDateTime local = date.isValid() && timeZone.isValid() ? date.toTimeZone(timeZone) : QDateTime();
    const QTime time = local.isValid() ? local.time() : QTime();
    // A time that cannot be read counts as 0:00 rather than -1:-1, which would turn the hands back.
    const int hour = time.isValid() ? time.hour() : 0;
    const int minute = time.isValid() ? time.minute() : 0;
    return HandAngles {((hour % 12) + minute / 60.0) * 30, minute * 6.0};
}

QSize AnalogClockFace::sizeHint() const
{
    const int side = static_cast<int>(std::ceil(m_size));
    return QSize(side, side);
}

void AnalogClockFace::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = m_size;
    const QPointF centre = QRectF(rect()).center();
    const QRectF dial(centre.x() - s / 2, centre.y() - s / 2, s, s);
    const QColor primary = SystemColors::primary();

    // The dial and its ticks change only with the size and the colours.
    const CachedPicture::Key key {"clock-dial", {qRound64(s * 64), primary.rgba()}};
    CachedPicture::draw(painter, key, size(), [&](QPainter& face) {
        face.setPen(Qt::NoPen);
        face.setBrush(SystemColors::withOpacity(primary, faceOpacity));
        face.drawEllipse(dial);
        const qreal rim = rimShare * s;
        face.setBrush(Qt::NoBrush);
        face.setPen(QPen(SystemColors::withOpacity(primary, rimOpacity), rim));
        face.drawEllipse(dial.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2));

        for (int i = 0; i < 12; ++i) {
            const QColor tick
                = SystemColors::withOpacity(primary, i % 3 == 0 ? quarterTickOpacity : tickOpacity);
            drawCapsule(
                face, centre, tickWidthShare * s, tickLengthShare * s, tickOffsetShare * s, i * 30.0, tick);
        }
    });
    const HandAngles angles = handAngles(m_date, m_timeZone);
    hand(painter, centre, hourLengthShare * s, hourWidthShare * s, angles.hour, primary);
    hand(painter, centre, minuteLengthShare * s, minuteWidthShare * s, angles.minute, primary);
    const qreal hub = hubShare * s;
    painter.setPen(Qt::NoPen);
    painter.setBrush(primary);
    painter.drawEllipse(QRectF(centre.x() - hub / 2, centre.y() - hub / 2, hub, hub));
}

} // namespace pelvane
