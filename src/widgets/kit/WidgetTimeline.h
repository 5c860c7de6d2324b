#pragma once

#include "widgets/kit/VisibleTimeline.h"

#include <QDateTime>

#include <functional>

class QWidget;

namespace pelvane {

class Clock;
class DockModel;
class Scheduler;

// The time a widget's view shows: a VisibleTimeline on the model's clock and scheduler, or, for a
// picture of the widget made without a model, the time the picture was made, never ticking.
class WidgetTimeline {
public:
    using Period = VisibleTimeline::Period;

    WidgetTimeline(QWidget& view, DockModel* model, Period period, std::function<void()> onTick);
    WidgetTimeline(
        QWidget& view, const Clock& clock, Scheduler& scheduler, Period period, std::function<void()> onTick);

    const QDateTime& date() const { return m_timeline ? m_timeline->date() : m_stillDate; }
    bool isTicking() const { return m_timeline && m_timeline->isRunning(); }
    // None for a picture. Owned by the view.
    VisibleTimeline* timeline() const { return m_timeline; }

private:
    VisibleTimeline* m_timeline = nullptr;
    QDateTime m_stillDate;
};

} // namespace pelvane
