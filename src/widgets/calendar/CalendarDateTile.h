#pragma once

#include "widgets/kit/WidgetContext.h"

#include <QDate>
#include <QWidget>

namespace pelvane {

// Today's date as a small square: the short weekday in red capitals over the day of the month, on
// a faint rounded square 0.62 of the reference height on a side.
class CalendarDateTile final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal sideShare = 0.62;
    static constexpr qreal weekdayShare = 0.2;
    static constexpr qreal dayShare = 0.5;
    // The two lines overlap a little.
    static constexpr qreal lineSpacingShare = -0.04;
    static constexpr qreal cornerShare = 0.24;
    static constexpr qreal fillOpacity = 0.08;
    static constexpr qreal minimumScale = 0.7;

    CalendarDateTile(WidgetContext context, QDate date, QWidget* parent = nullptr);

    void setContext(WidgetContext context);
    void setDate(QDate date);
    const QDate& date() const { return m_date; }
    QString weekdayText() const;
    QString dayText() const;
    qreal side() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WidgetContext m_context;
    QDate m_date;
};

} // namespace pelvane
