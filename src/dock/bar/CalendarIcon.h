#pragma once

#include "widgets/kit/MinuteTimeline.h"

#include <QDateTime>
#include <QWidget>

namespace pelvane {

class Clock;
class Scheduler;

// The live calendar icon (CalendarPageArt), redrawn at the start of every minute while it is shown,
// so the day turns within a minute of midnight.
class CalendarIcon final : public QWidget {
    Q_OBJECT
public:
    CalendarIcon(const Clock& clock, Scheduler& scheduler, QWidget* parent = nullptr);

    // The side of the icon's square.
    qreal size() const { return m_size; }
    void setSize(qreal size);

    // The time of the last redraw of the timeline.
    const QDateTime& date() const { return m_timeline.date(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    qreal m_size = 48;
    MinuteTimeline m_timeline;
};

} // namespace pelvane
