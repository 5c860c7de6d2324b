#pragma once

#include "widgets/host/TappableWidget.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>

class QVariantAnimation;

namespace pelvane {

class AlarmRingFill;
class DockModel;
class GlyphStack;
class SymbolView;
class VisibleTimeline;
class WidgetCard;
class WidgetReadout;

// The alarm in the bar, in one of four states: not set ("Alarm" over "Set a time"), on (the time
// over its label and days), off (the same at 45 %, with "Off"), and ringing (a white "Stop" on the
// brand colour pulsing between 55 % and 100 % every half second). An alarm-clock symbol marks the
// switch: filled in the brand colour when on. A click acts on the alarm as it is at that moment:
// it stops a ringing alarm (and changes nothing else), switches a set one on or off, and opens the
// editor of one without a time. It redraws every minute while it can be seen (so "Today" turns into
// "Tomorrow"), and the moment the alarm clock's ringing or snoozes change, following the model's
// alarm clock from whenever that is attached. Showing it attaches the alarm clock to the model.
class AlarmWidget final : public TappableWidget {
    Q_OBJECT
public:
    enum class State { notSet, on, off, ringing };

    static constexpr qreal dimmedOpacity = 0.45;
    static constexpr qreal pulseLow = 0.55;
    static constexpr int pulseMilliseconds = 500;
    // The symbol's size, of the reference height: the state icon at the caption's size, the
    // ringing one at the headline's.
    static constexpr qreal symbolShare = 0.18;
    static constexpr qreal ringingSymbolShare = 0.24;
    // Gaps, of the reference height: between the lines of a side Dock's column; between the ringing
    // symbol and "Stop" on a bottom and on a side Dock.
    static constexpr qreal columnSpacingShare = 0.06;
    static constexpr qreal ringingRowSpacingShare = 0.12;
    static constexpr qreal ringingColumnSpacingShare = 0.08;

    explicit AlarmWidget(WidgetContext context, QWidget* parent = nullptr);

    State state() const { return m_state; }
    // The main line and the status line as drawn.
    QString title() const;
    QString caption() const;
    SymbolView* symbol() const { return m_symbol; }
    WidgetReadout* readout() const { return m_readout; }
    // The opacity the state icon is drawn at: 45 % for an alarm that is switched off.
    qreal symbolOpacity() const;
    bool isTicking() const;
    // The opacity of the ringing background now (1 when not ringing), and whether it pulses.
    qreal pulse() const;
    bool isPulsing() const;

protected:
    void click() override;
    void contextChanged() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    State currentState() const;
    void watchClock();
    void build();
    void refresh();
    void layOut();

    WidgetCard* m_card;
    AlarmRingFill* m_ringFill;
    QVariantAnimation* m_pulse;
    VisibleTimeline* m_timeline = nullptr;
    QDateTime m_stillDate;
    GlyphStack* m_stack = nullptr;
    SymbolView* m_symbol = nullptr;
    WidgetReadout* m_readout = nullptr;
    State m_state = State::notSet;
    // The layout built: on a bottom Dock or a side Dock, ringing or not.
    bool m_builtHorizontal = false;
    bool m_builtRinging = false;
    QObject* m_watchedClock = nullptr;
    QPointer<DockModel> m_watchedModel;
};

} // namespace pelvane
