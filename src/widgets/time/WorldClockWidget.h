#pragma once

#include "widgets/host/WidgetView.h"
#include "widgets/kit/WidgetTimeline.h"
#include "widgets/time/WorldClockCities.h"

#include <QDateTime>
#include <QList>
#include <QTimeZone>

#include <chrono>

namespace pelvane {

class AnalogClockFace;
class Clock;
class GlyphStack;
class Scheduler;
class WidgetCard;
class WidgetReadout;

// The time in other cities. "city" shows the first zone of the item's "zones": a dial beside
// (bottom Dock) or above (side Docks) the time, over the city's name with its day offset ("Tokyo
// +1"); the am/pm marker only on a bottom Dock. "cities" shows the first four zones in a row or a
// column, never with the marker. It redraws every 15 seconds while it can be seen; a menu edit
// arrives as a new context and shows at once.
class WorldClockWidget final : public WidgetView {
    Q_OBJECT
public:
    static constexpr qreal dialShare = 0.62;
    static constexpr std::chrono::seconds period {15};
    static constexpr qsizetype maximumCities = 4;

    // Ticks on the model's clock, or on the one given (see WidgetTimeline).
    explicit WorldClockWidget(WidgetContext context, QWidget* parent = nullptr);
    WorldClockWidget(
        WidgetContext context, const Clock& clock, Scheduler& scheduler, QWidget* parent = nullptr);

    // The zones shown: the first one in "city", up to four in "cities".
    const QList<QTimeZone>& zones() const { return m_zones; }
    const QDateTime& date() const { return m_timeline.date(); }
    bool isTicking() const { return m_timeline.isTicking(); }
    // The single city's dial and readout; null in "cities" and when there is no zone.
    AnalogClockFace* dial() const { return m_dial; }
    WidgetReadout* readout() const { return m_readout; }
    // The cities of "cities"; null in "city".
    WorldClockCities* cities() const { return m_cities; }
    // What a screen reader says of the tile: each city shown and its time.
    QString spokenText() const;

    // The city's name, with " +1" or " -1" when its date differs from the date in `local`.
    static QString label(const QTimeZone& zone, const QDateTime& at, const QTimeZone& local);
    // Hour and minute in the zone, in the user's locale.
    static QString time(
        const WidgetContext& context, const QTimeZone& zone, const QDateTime& at, bool showsAMPM);

protected:
    void contextChanged() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool showsCities() const;
    void build();
    void refresh();

    WidgetCard* m_card;
    WidgetTimeline m_timeline;
    QList<QTimeZone> m_zones;
    GlyphStack* m_stack = nullptr;
    AnalogClockFace* m_dial = nullptr;
    WidgetReadout* m_readout = nullptr;
    WorldClockCities* m_cities = nullptr;
};

} // namespace pelvane
