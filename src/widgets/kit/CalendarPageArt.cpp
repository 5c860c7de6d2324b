/*
 * Paints a calendar page as a rounded gradient tile with two centred lines of text and a thin
 * outline. Every length but the outline's width is a share of the tile's side, which itself is a
 * share of the square's width, so the page scales as one. The two text helpers follow the default
 * locale and supply the lines that the painting lays out.
 */
#include "widgets/kit/CalendarPageArt.h"

#include "widgets/kit/SystemFont.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>

namespace pelvane {

namespace {

const QColor weekdayColor = QColor::fromRgbF(1, 0.23f, 0.19f);

} // namespace

QString CalendarPageArt::weekdayText(const QDate& date)
{
    return QLocale().dayName(date.dayOfWeek(), QLocale::ShortFormat).toUpper();
}

QString CalendarPageArt::dayText(const QDate& date)
{
    // Goes through the locale so that the number appears in its own digits.
    return QLocale().toString(date.day());
}

void CalendarPageArt::paint(QPainter& painter, const QRectF& square, const QDateTime& date)
{
    // A square 100 wide gives a tile of 83 with corners of about 18.7, a weekday font of about
    // 15.8 and a day font of about 46.5.
    const qreal s = square.width() * tileShare;
    const QRectF tile(square.center().x() - s / 2, square.center().y() - s / 2, s, s);
    const qreal radius = s * cornerShare;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(1, QColor::fromRgbF(gradientBottomWhite, gradientBottomWhite, gradientBottomWhite));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(tile, radius, radius);

    // Two lines stacked in the middle, overlapping a little, the stack moved down a touch.
    const QFont weekdayFont = SystemFont::ofSize(s * weekdayFontShare, QFont::DemiBold, painter.device());
    const QFont dayFont = SystemFont::ofSize(s * dayFontShare, QFont::Normal, painter.device());
    const qreal weekdayHeight = QFontMetricsF(weekdayFont).height();
    const qreal dayHeight = QFontMetricsF(dayFont).height();
    // Negative, so the day's line starts above the end of the weekday's: about 4 pixels on a tile
    // of 83.
    const qreal spacing = s * lineSpacingShare;
    const qreal stackHeight = weekdayHeight + spacing + dayHeight;
    // Half the stack above the tile's centre, then 2% of the side lower. Both text rectangles hang
    // from this value, so a change moves the two lines together.
    const qreal top = tile.center().y() - stackHeight / 2 + s * shiftDownShare;
    const QDate day = date.date();

    painter.setFont(weekdayFont);
    painter.setPen(weekdayColor);
    painter.drawText(
        QRectF(tile.left(), top, s, weekdayHeight), Qt::AlignCenter | Qt::TextSingleLine, weekdayText(day));
    painter.setFont(dayFont);
    QColor dayColor(Qt::black);
    dayColor.setAlphaF(dayOpacity);
    painter.setPen(dayColor);
    painter.drawText(QRectF(tile.left(), top + weekdayHeight + spacing, s, dayHeight),
        Qt::AlignCenter | Qt::TextSingleLine, dayText(day));

    QColor border(Qt::black);
    border.setAlphaF(borderOpacity);
    painter.setPen(QPen(border, borderWidth));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path: moving the path in by 0.25 keeps the 0.5 line inside the tile,
    // and the radius shrinks as much to stay concentric.
    const qreal inset = borderWidth / 2;
    painter.drawRoundedRect(tile.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
    painter.restore();
}

} // namespace pelvane
