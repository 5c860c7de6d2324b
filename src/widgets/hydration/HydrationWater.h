#pragma once

#include "widgets/kit/FrameClock.h"
#include "widgets/kit/Spring.h"
#include "widgets/kit/VisibilityWatch.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QWidget>

#include <array>
#include <optional>

namespace pelvane {

class SpringValue;

// The glass behind the hydration tile's readout: a dark gradient, and once anything was drunk two
// waves over it that rise to the filled share. The waves move at most 24 times a second, on the frame
// clock's frames (in step with whatever else moves), and only while the tile is in sight and holds
// water; an empty glass draws once and stands still.
class HydrationWater final : public QWidget {
    Q_OBJECT
public:
    static inline const QColor emptyTop {26, 43, 69};
    static inline const QColor emptyBottom {18, 29, 49};
    static inline const QColor waterTop {92, 194, 255};
    static inline const QColor waterBottom {31, 111, 224};
    static constexpr int framesPerSecond = 24;
    static constexpr Spring levelSpring {0.8, 0.75};
    static constexpr qreal backAmplitudeShare = 0.035;
    static constexpr qreal frontAmplitudeShare = 0.045;
    static constexpr qreal backOpacity = 0.35;
    static constexpr qreal outlineShare = 0.03;
    static constexpr qreal outlineBehindOpacity = 0.55;
    static constexpr qreal outlineOpacity = 0.3;
    // Linux desktops report no wish for reduced motion through Qt, so the waves always move; the
    // flag stays for a setting that may come.
    static constexpr bool reduceMotion = false;

    explicit HydrationWater(QWidget* parent = nullptr);

    // The filled share, 0 to 1; a change rises or falls along the level spring while in sight.
    double fraction() const { return m_fraction; }
    void setFraction(double fraction);
    // The level drawn now.
    double level() const;
    bool isBehind() const { return m_isBehind; }
    void setBehind(bool behind);
    // The reference length the wave sizes are shares of.
    void setReferenceHeight(qreal height);
    bool isWaving() const;
    // The rows a frame of the waves can change with the surface at `level`: both waves' swing, the
    // outline's width and the smoothing around them. A frame repaints only these.
    QRect waveBand(double level) const;

    // The wave's outline: from the bottom-left corner along the surface in steps of 2 points to the
    // bottom-right corner, closed. `phase` in radians.
    static QPainterPath surface(const QRectF& rect, double level, qreal amplitude, double phase);
    // The same wave, one `wavelength` long, across `rect` of a view `height` high.
    static QPainterPath surface(
        const QRectF& rect, qreal height, double level, qreal amplitude, double phase, qreal wavelength);
    // A wave drawn from a picture is at most half this share of a pixel off its place.
    static constexpr int picturesPerPixel = 4;
    // A wave whose phase at the left edge is `phase`, drawn from pictures of a wave `wavelength`
    // long that starts at phase 0: how far left the picture is moved, in whole points, and which
    // picture (a share of a point further along) is drawn.
    struct PictureStep {
        int shift = 0;
        int picture = 0;
        friend bool operator==(const PictureStep&, const PictureStep&) = default;
    };
    static PictureStep pictureStep(double phase, qreal wavelength);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Both waves as pictures of the band they swing in, a wavelength longer than the view: a frame
    // only moves them sideways. Each wave has one picture per step of a pixel's share.
    struct WavePictures {
        QSize size;
        double level = 0;
        qreal reference = 0;
        bool isBehind = false;
        qreal ratio = 1;
        QRect band;
        std::array<QImage, picturesPerPixel> back;
        std::array<QImage, picturesPerPixel> front;
    };
    const WavePictures& wavePictures(double level);
    qreal wavelength() const { return 0.85 * width(); }
    // The waves across `area` of the view, with their phases at its left edge.
    void paintBackWave(QPainter& painter, const QRectF& area, double level, double phase) const;
    void paintFrontWave(QPainter& painter, const QRectF& area, double level, double phase) const;
    // Draws the picture of a wave whose phase at the view's left edge is `phase`.
    void drawWave(QPainter& painter, const std::array<QImage, picturesPerPixel>& pictures, qreal top,
        double phase) const;
    void follow();
    // Asks for the repaint of the waves where they are and, after the level moved, where they were.
    void updateWaves();
    void askNextWaves();

    double m_fraction = 0;
    // The level the last repaint asked for was drawn at.
    double m_requestedLevel = 0;
    bool m_isBehind = false;
    qreal m_reference = 48;
    SpringValue* m_level;
    FrameClock::Request m_frames {[this] {
        updateWaves();
        askNextWaves();
    }};
    bool m_waving = false;
    VisibilityWatch m_sight;
    std::optional<WavePictures> m_pictures;
};

} // namespace pelvane
