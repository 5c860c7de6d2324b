#pragma once

#include "widgets/host/TappableWidget.h"
#include "widgets/hydration/HydrationState.h"
#include "widgets/kit/WidgetTimeline.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

class QVariantAnimation;

namespace pelvane {

class HydrationWater;
class SplashRing;
class WidgetReadout;

// The hydration tile: a glass that fills with water as today's glasses add up, with the count (or
// the amount, or the time to the next reminder) over a caption. A click adds a glass. While in
// sight it files a finished day into the history at once, at every tick and when "day" changes.
// It ticks every second while the item has a "remind" setting at all, else every minute.
class HydrationWidget final : public TappableWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds reminderPeriod {1};
    static constexpr std::chrono::seconds restingPeriod {60};
    static constexpr qreal ringShare = 0.5;
    static constexpr qreal ringWidth = 1.5;
    static constexpr qreal captionOpacity = 0.85;
    static constexpr qreal shadowOpacity = 0.35;
    // A countdown of an hour or more on a side Dock may shrink this far before it is cut.
    static constexpr qreal longCountdownMinimumScale = 0.55;

    explicit HydrationWidget(WidgetContext context, QWidget* parent = nullptr);

    // "3 / 8", the amount against the goal, or the time to `next` ("29:30", "1:04:05").
    static QString title(
        const HydrationState& state, const std::optional<QDateTime>& next, const QDateTime& now);
    static QString caption(const HydrationState& state, bool hasNext);
    // Seconds rounded up, as m:ss below an hour and h:mm:ss from one hour on.
    static QString countdown(double seconds);

    WidgetReadout* readout() const { return m_readout; }
    HydrationWater* water() const { return m_water; }
    SplashRing* splash() const { return m_splash; }
    const QDateTime& date() const { return m_timeline.date(); }
    bool isTicking() const { return m_timeline.isTicking(); }
    std::chrono::milliseconds period() const;

protected:
    void click() override;
    void contextChanged() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void tick();
    void refresh();

    HydrationWater* m_water;
    WidgetReadout* m_shadow;
    WidgetReadout* m_readout;
    SplashRing* m_splash;
    WidgetTimeline m_timeline;
    std::optional<qint64> m_shownCount;
    std::optional<QString> m_day;
};

// The ring that spreads from the middle of the tile when the count changes.
class SplashRing final : public QWidget {
    Q_OBJECT
public:
    static constexpr int durationMilliseconds = 710;

    explicit SplashRing(QWidget* parent = nullptr);

    void setDiameter(qreal diameter);
    void play();
    bool isPlaying() const;
    // The ring's scale and opacity `seconds` into a run.
    static std::pair<qreal, qreal> frame(double seconds);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_diameter = 24;
    QVariantAnimation* m_animation;
};

} // namespace pelvane
