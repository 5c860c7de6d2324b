#pragma once

#include "core/time/PomodoroConfig.h"
#include "core/time/PomodoroCycle.h"
#include "widgets/host/PopoutView.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <span>
#include <utility>

namespace pelvane {

class CountdownTimeline;
class ElidedLabel;
class FocusTimer;
class MeterBar;
class PopoutContainer;
class PopoutPushButton;
class PopoutSegmentsBase;

// The focus timer's popout: the phase's time left in large digits over its phase and session
// ("Focus · Session 2 of 4") and a bar that fills as the phase passes; "Start"/"Pause" and "Reset";
// and the focus lengths offered, the current one selected. It acts on the item's timer and
// settings, so closing it changes nothing. It redraws every second only while the timer runs and
// it can be seen.
class FocusTimerPopout final : public PopoutView {
    Q_OBJECT
public:
    static constexpr int readoutSize = 46;
    static constexpr int stackSpacing = 10;
    static constexpr int readoutSpacing = 2;
    static constexpr int buttonSpacing = 8;
    static constexpr qreal barThickness = 4;

    // A context without a model (a picture) shows the item's first focus phase, stopped.
    explicit FocusTimerPopout(WidgetContext context, QWidget* parent = nullptr);

    // "<phase> · Session <n> of <sessions>", from the timer's cycle and configuration.
    static QString status(const FocusTimer& timer);
    static QString status(const PomodoroCycle& cycle, const PomodoroConfig& config);

    // Minute counts with their titles ("25 min"), for the lengths' segments and pickers.
    static QList<std::pair<qint64, QString>> minuteOptions(std::span<const qint64> choices);

    PopoutContainer* container() const { return m_container; }
    ElidedLabel* readout() const { return m_readout; }
    ElidedLabel* statusLabel() const { return m_status; }
    MeterBar* bar() const { return m_bar; }
    PopoutPushButton* startButton() const { return m_start; }
    PopoutPushButton* resetButton() const { return m_reset; }
    PopoutSegmentsBase* focusLengths() const { return m_lengths; }
    bool isTicking() const;

protected:
    void contextChanged() override;

private:
    void refresh();

    QPointer<FocusTimer> m_timer;
    CountdownTimeline* m_timeline = nullptr;
    ElidedLabel* m_readout;
    ElidedLabel* m_status;
    MeterBar* m_bar;
    PopoutPushButton* m_start;
    PopoutPushButton* m_reset;
    PopoutSegmentsBase* m_lengths;
    PopoutContainer* m_container;
};

} // namespace pelvane
