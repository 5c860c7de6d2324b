#pragma once

#include "core/media/PlaybackState.h"
#include "widgets/host/PopoutView.h"
#include "widgets/kit/SightHold.h"
#include "widgets/kit/WidgetTimeline.h"

#include <QPointer>

class QLabel;
class QVBoxLayout;

namespace pelvane {

class ElidedLabel;
class KeyedCrossFade;
class NowPlayingService;
class PopoutButton;
class PopoutFooter;
class PopoutScrubber;
class SpringValue;
class TransportButton;

// The now-playing popout: the cover, the track's titles, the position bar with its times (dragged to
// seek, committed once on release), previous / play-pause / next and the volume bar; or an idle row
// while the chosen player has nothing. A footer opens the installed players. It counts as a viewer of
// the service while shown, and only the position row moves every second, only while the track plays.
// Another track, or none, blends in along the content spring, and a cover fades in as it arrives.
class NowPlayingPopout final : public PopoutView {
    Q_OBJECT
public:
    static constexpr int width = 320;
    static constexpr int coverSide = 292;
    // How far an arrow key moves the playback position, in seconds; the volume moves by 5 of 100.
    static constexpr int positionStep = 5;

    explicit NowPlayingPopout(WidgetContext context, QWidget* parent = nullptr);
    ~NowPlayingPopout() override;

    std::optional<PlaybackState> state() const;
    // The texts shown now, in reading order (footer buttons included).
    QStringList shownTexts() const;
    QString leftTime() const;
    QString rightTime() const;
    PopoutScrubber* positionBar() const { return m_position; }
    PopoutScrubber* volumeBar() const { return m_volume; }
    TransportButton* previousButton() const { return m_previous; }
    TransportButton* playPauseButton() const { return m_playPause; }
    TransportButton* nextButton() const { return m_next; }
    bool isTicking() const { return m_timeline.isTicking(); }
    const KeyedCrossFade& trackFade() const { return *m_fade; }
    // How far the cover's picture has faded in.
    SpringValue& coverOpacity() const;
    bool showsCoverImage() const;

protected:
    void contextChanged() override;

private:
    class SymbolTile;

    void refresh();
    void refreshTimes();
    QDateTime now() const;
    void rebuildFooter(const std::optional<PlaybackState>& shown);

    QPointer<NowPlayingService> m_service;
    SightHold m_viewing;
    WidgetTimeline m_timeline;
    QWidget* m_playing;
    SymbolTile* m_cover;
    ElidedLabel* m_title;
    ElidedLabel* m_subtitle;
    PopoutScrubber* m_position;
    QLabel* m_left;
    QLabel* m_right;
    TransportButton* m_previous;
    TransportButton* m_playPause;
    TransportButton* m_next;
    QWidget* m_volumeRow;
    PopoutScrubber* m_volume;
    QWidget* m_idle;
    SymbolTile* m_idleGlyph;
    ElidedLabel* m_idleTitle;
    ElidedLabel* m_idleSubtitle;
    QVBoxLayout* m_footerSlot;
    QList<PopoutButton*> m_footerButtons;
    std::optional<double> m_dragged;
    KeyedCrossFade* m_fade;
};

} // namespace pelvane
