#pragma once

#include "widgets/kit/MinuteTimeline.h"

#include <QDateTime>
#include <QWidget>

namespace pelvane {

class Clock;
class Scheduler;

// The live calendar icon: the weekday and the day of the month on a white tile, redrawn at the
// start of every minute while it is shown, so the day turns within a minute of midnight.
class CalendarIcon final : public QWidget {
    Q_OBJECT
public:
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

    CalendarIcon(const Clock& clock, Scheduler& scheduler, QWidget* parent = nullptr);

    // The side of the icon's square.
    qreal size() const { return m_size; }
    void setSize(qreal size);

    // The time of the last redraw of the timeline.
    const QDateTime& date() const { return m_timeline.date(); }

    QSize sizeHint() const override;

    // Draws the icon for `date` (local time) into `square`.
    static void paint(QPainter& painter, const QRectF& square, const QDateTime& date);
    // The texts it shows: the locale's abbreviated weekday in capitals, and the day of the month.
    static QString weekdayText(const QDate& date);
    static QString dayText(const QDate& date);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    qreal m_size = 48;
    MinuteTimeline m_timeline;
};

} // namespace pelvane
