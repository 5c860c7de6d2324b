/*
 * Paints a date as two centred lines of text on a faint rounded square. Every length is a share of
 * side(), which itself follows the context's reference height, so the tile scales as a whole. The
 * setters only store their value and ask for a repaint; paintEvent() works out fonts and positions
 * afresh each time.
 */
#include "widgets/calendar/CalendarDateTile.h"

#include "widgets/kit/CalendarPageArt.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace pelvane {

CalendarDateTile::CalendarDateTile(WidgetContext context, QDate date, QWidget* parent)
    : QWidget(parent)
    , m_context(std::move(context))
    , m_date(date)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CalendarDateTile::setContext(WidgetContext context)
{
    m_context = std::move(context);
    // The size hint depends on the reference height, so the parent layout has to ask for it again;
    // a new date needs only a repaint.
    updateGeometry();
    update();
}

void CalendarDateTile::setDate(QDate date)
{
    if (date == m_date)
        return;
    m_date = date;
    update();
}

QString CalendarDateTile::weekdayText() const
{
    return CalendarPageArt::weekdayText(m_date);
}

QString CalendarDateTile::dayText() const
{
    return CalendarPageArt::dayText(m_date);
}

qreal CalendarDateTile::side() const
{
    return sideShare * m_context.referenceHeight();
}

QSize CalendarDateTile::sizeHint() const
{
    // Layouts work in whole pixels: a reference height of 64 gives a side of 39.68 and a hint of
    // 40. Painting keeps the fraction and centres the square in the widget.
    const int s = int(std::round(side()));
    return {s, s};
}

void CalendarDateTile::paintEvent(QPaintEvent*)
{
    const qreal s = side();
    const QRectF square((width() - s) / 2, (height() - s) / 2, s, s);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(RoundedShape::rect(square, cornerShare * s),
        SystemColors::withOpacity(SystemColors::primary(), fillOpacity));

    const QString weekday = weekdayText();
    const QString day = dayText();
    // Each line is fitted to the full side on its own, so a long weekday does not shrink the day
    // number.
    const QFont weekdayFont = SystemFont::shrunkToFit(
        SystemFont::ofSize(weekdayShare * s, QFont::Bold), weekday, s, minimumScale);
    const QFont dayFont = SystemFont::shrunkToFit(
        SystemFont::monospacedDigits(SystemFont::ofSize(dayShare * s, QFont::Medium)), day, s, minimumScale);
    const qreal weekdayHeight = QFontMetricsF(weekdayFont).height();
    const qreal dayHeight = QFontMetricsF(dayFont).height();
    const qreal spacing = lineSpacingShare * s;
    // The spacing is negative and so shortens the block. With line heights of 24 and 58 and a
    // spacing of -4, the block is 78 high and starts 39 above the centre.
    const qreal top = square.center().y() - (weekdayHeight + spacing + dayHeight) / 2;
    painter.setFont(weekdayFont);
    painter.setPen(SystemColors::red());
    painter.drawText(QRectF(square.left(), top, s, weekdayHeight), Qt::AlignCenter, weekday);
    painter.setFont(dayFont);
    painter.setPen(SystemColors::primary());
    painter.drawText(
        QRectF(square.left(), top + weekdayHeight + spacing, s, dayHeight), Qt::AlignCenter, day);
}

} // namespace pelvane
