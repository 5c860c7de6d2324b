#pragma once

#include "core/media/PlaybackState.h"
#include "widgets/host/WidgetView.h"
#include "widgets/kit/SightHold.h"
#include "widgets/kit/WidgetTimeline.h"

#include <QPointer>

#include <optional>

namespace pelvane {

class KeyedCrossFade;
class NowPlayingService;
class SymbolTransition;

// The now-playing tile: the cover, the track's titles, previous / play-pause / next, and the
// progress of the track; or a placeholder while the chosen player has nothing. It keeps nothing of
// its own: every draw reads the item's options and the now-playing service. It counts as a viewer
// of the service while in sight, and only the progress moves every second, only while the shown
// track plays. With "hideIdle" and nothing to show it collapses out of the bar, and comes back by
// itself when something plays. Another track (or none) blends in along the content spring, and play
// and pause swap with the symbol transition.
class NowPlayingWidget final : public WidgetView {
    Q_OBJECT
public:
    enum class Layout { hidden, mini, empty, full, column };
    enum class Part { cover, previous, playPause, next };

    explicit NowPlayingWidget(WidgetContext context, QWidget* parent = nullptr);
    ~NowPlayingWidget() override;

    std::optional<PlaybackState> state() const;
    bool isDenied() const;
    Layout layout() const;
    // Where a part sits in the layout shown now; an empty rectangle when it has none.
    QRectF partRect(Part part) const;
    // The texts shown now, in reading order.
    QStringList shownTexts() const;
    // The lines the placeholder's title and subtitle are drawn in, each as cut to fit its room;
    // empty outside the placeholder.
    QStringList drawnIdleLines() const;
    // The progress as a fraction of the track, and its two texts (elapsed, total).
    double progressFraction() const;
    bool isTicking() const;
    // Whether a track change is still blending in or the play symbol still swapping.
    bool isMoving() const;
    const KeyedCrossFade& trackFade() const { return *m_fade; }
    const SymbolTransition& playSymbol() const { return *m_playSymbol; }
    // What a screen reader says of the tile: the track's title and artist, or that nothing plays.
    QString spokenText() const;

    // A click on the cover (play and pause on the mini tile), while a track is shown.
    bool hasClickAction() const override;
    void runClickAction() override;

protected:
    void contextChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Geometry;
    Geometry geometry() const;
    void refresh();
    void syncCollapsed();
    double elapsed(const PlaybackState& state) const;
    std::optional<Part> partAt(const QPointF& point) const;
    void activate(Part part);

    QPointer<NowPlayingService> m_service;
    SightHold m_viewing;
    WidgetTimeline m_timeline;
    std::optional<bool> m_collapsed; // as last told to the model
    std::optional<Part> m_pressed;
    KeyedCrossFade* m_fade;
    SymbolTransition* m_playSymbol;
    // The state last drawn, and whether it stands in for the service's while the old look is pictured.
    std::optional<PlaybackState> m_drawn;
    bool m_picturingDrawn = false;
};

} // namespace pelvane
