#pragma once

#include "widgets/host/TappableWidget.h"

#include <QDateTime>

#include <optional>

namespace pelvane {

class ClockColumn;
class GlyphStack;
class SymbolView;
class VisibleTimeline;
class WidgetCard;
class WidgetReadout;

// The countdown in the bar: a timer symbol (in the brand colour while a target is set) beside
// (bottom Dock) or above (side Docks) the time left over the title. On a side Dock the time left
// stands in two lines ("2h" over "5m") above the title. Without a readable target it reads
// "Countdown" over "Set a date", and a click opens the editor; with one, a click does nothing. It
// redraws every 30 seconds while it can be seen, and when its settings change. A context without a
// model (a picture of the widget) shows the moment it was made.
class CountdownWidget final : public TappableWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds period {30};
    // The symbol's size (the headline's), and the gap after it on a bottom and on a side Dock, of
    // the reference height.
    static constexpr qreal symbolShare = 0.24;
    static constexpr qreal rowSpacingShare = 0.12;
    static constexpr qreal columnSpacingShare = 0.08;

    explicit CountdownWidget(WidgetContext context, QWidget* parent = nullptr);

    // The lines shown, top to bottom.
    QStringList lines() const;
    bool isTicking() const;
    SymbolView* symbol() const { return m_symbol; }
    // The readout of a bottom Dock and of the unset state; none while a side Dock shows the column.
    WidgetReadout* readout() const { return m_readout; }
    // A click does something only while no date is set.
    bool hasClickAction() const override;

protected:
    void click() override;
    void contextChanged() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Whether the side-Dock column shows (a target is set on a side Dock).
    bool usesColumn() const;
    void build();
    void refresh();
    QDateTime now() const;

    WidgetCard* m_card;
    VisibleTimeline* m_timeline = nullptr;
    QDateTime m_stillDate;
    GlyphStack* m_stack = nullptr;
    SymbolView* m_symbol = nullptr;
    WidgetReadout* m_readout = nullptr;
    ClockColumn* m_column = nullptr;
};

} // namespace pelvane
