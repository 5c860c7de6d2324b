#pragma once

#include <QDate>
#include <QDateTime>
#include <QRectF>
#include <QString>

class QPainter;

namespace pelvane {

// The calendar page of the calendar application's icon: the weekday in red over the day of the
// month on a white tile. The bar draws it as that icon; the calendar tile shows the same texts.
struct CalendarPageArt {
    // The tile covers this share of the icon's square, centred.
    static constexpr qreal tileShare = 0.83;
    static constexpr qreal cornerShare = 0.225;
    static constexpr qreal weekdayFontShare = 0.19;
    static constexpr qreal dayFontShare = 0.56;
    static constexpr qreal lineSpacingShare = -0.05;
    static constexpr qreal shiftDownShare = 0.02;
    static constexpr qreal gradientBottomWhite = 0.93;
    static constexpr qreal borderWidth = 0.5;
    static constexpr qreal borderOpacity = 0.1;
    static constexpr qreal dayOpacity = 0.88;

    // Draws the page for `date` (local time) into `square`.
    static void paint(QPainter& painter, const QRectF& square, const QDateTime& date);
    // The texts it shows: the locale's abbreviated weekday in capitals, and the day of the month.
    static QString weekdayText(const QDate& date);
    static QString dayText(const QDate& date);
};

} // namespace pelvane
