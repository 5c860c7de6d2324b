#pragma once

#include "core/time/PomodoroPhase.h"
#include "widgets/time/CountdownTile.h"

#include <QPointer>

namespace pelvane {

class FocusTimer;

// The focus timer in the bar: the current phase's time left in a ring (the accent colour while
// focusing, green on breaks) with the phase's title under it. A click pauses a running phase and
// starts a stopped one. A context without a model (a picture of the widget) shows the first focus
// phase of the item's settings, stopped.
class FocusTimerWidget final : public CountdownTile {
    Q_OBJECT
public:
    explicit FocusTimerWidget(WidgetContext context, QWidget* parent = nullptr);

    // The tint of a phase's ring and bar.
    static QColor tint(PomodoroPhase phase);

protected:
    Face faceAt(const QDateTime& date) const override;
    void click() override;
    void contextChanged() override;

private:
    QPointer<FocusTimer> m_timer;
};

} // namespace pelvane
