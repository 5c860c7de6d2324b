#pragma once

#include "platform/PanelWindowSystem.h"

#include <QEasingCurve>
#include <QImage>
#include <QRectF>
#include <QWidget>
#include <array>
#include <chrono>
#include <optional>

class QVariantAnimation;

namespace pelvane {

// The Dock's window: borderless, see-through outside what its content draws, on every workspace,
// above normal windows (or just above the desktop for a desktop widget), and never taking the
// activation from the application in front: a click on it acts at once and leaves the active window
// as it was. Its frame is set in screen coordinates (origin at the bottom-left of the primary
// screen, y upward); the rectangles within it are in content coordinates (origin at its top-left,
// y downward), the coordinates in which the root view reports the bar.
//
// It takes mouse events only where its content draws inside the interactive rectangle, and none while
// it ignores the mouse; elsewhere clicks go to the windows below, as they pass through the
// see-through parts of a window on the Mac. Where the desktop cannot show see-through windows (no
// compositing manager), the window is cut to what its content draws (the bar with its rounded
// corners, magnified icons beyond it, labels), and a panel faded to alpha 0 is not drawn at all. Where
// the window manager composites, the window is cut likewise (to what the content draws, a pixel wider),
// as it casts a shadow around the window's shape, along the whole edge, and none around a cut window.
// What is drawn is measured after a repaint from the pixels it left in the window's image, only
// where the repaint reached beyond the solid part of the bar: a figure changing inside a tile of the
// bar reads nothing back.
class DockPanel final : public QWidget {
    Q_OBJECT
public:
    using Level = PanelWindowSystem::Level;

    // The reveal and hide animations: their lengths and their timing curve, a cubic Bézier curve with
    // control points (0.2, 0.9) and (0.25, 1.0).
    static constexpr std::chrono::milliseconds revealDuration {280};
    static constexpr std::chrono::milliseconds hideDuration {200};
    static QEasingCurve timingCurve();

    // The window system is kept by reference and must outlive the panel.
    explicit DockPanel(PanelWindowSystem& windowSystem);
    ~DockPanel() override;

    // The view that fills the panel; the panel takes it over.
    QWidget* contentView() const { return m_content; }
    void setContentView(QWidget* content);

    QRectF frame() const { return m_frame; }
    // Moves the panel at once, ending any running animation.
    void setFrame(const QRectF& frame);
    // At alpha 0 the panel counts as concealed (WindowConcealment), so its views stop their clocks.
    qreal alphaValue() const { return m_alpha; }
    // Fades the panel at once, ending any running animation.
    void setAlphaValue(qreal alpha);
    // Moves the panel to `frame` and fades it to `alpha` over `duration`, along timingCurve(). A newer
    // animation starts from wherever this one has got to.
    void animate(const QRectF& frame, qreal alpha, std::chrono::milliseconds duration);
    bool isAnimating() const;

    Level level() const { return m_level; }
    void setLevel(Level level);

    bool ignoresMouseEvents() const { return m_ignoresMouseEvents; }
    void setIgnoresMouseEvents(bool ignores);
    // Where the panel takes the mouse, in content coordinates; the whole panel until one is set.
    std::optional<QRectF> interactiveRect() const { return m_interactiveRect; }
    void setInteractiveRect(const QRectF& rect);
    // The bar, a rectangle with corners rounded by `cornerRadius`, in content coordinates: drawn
    // solid, so only its corners and what lies outside it are measured. Without a compositing manager
    // only it is drawn until the content has been painted once.
    void setOpaqueRect(const QRectF& rect, qreal cornerRadius = 0);
    // Where the panel takes the mouse now, in content coordinates: the interactive rectangle, cut to
    // what the content drew, and nothing while it ignores the mouse.
    QRegion inputRegion() const;
    // What the content drew at its last repaint, in content coordinates; none before the first.
    std::optional<QRegion> paintedRegion() const { return m_paintedRegion; }
    // How many pixels were read back so far to measure what the content drew.
    qint64 measuredPixels() const { return m_measuredPixels; }

    // True when see-through parts show the windows below, as the window system last said.
    bool isCompositing() const { return m_compositing; }
    // Shows the panel in front without activating it.
    void orderFront();

signals:
    // A compositing manager started or stopped.
    void compositingChanged(bool compositing);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyFrame(const QRectF& frame);
    void applyAlpha(qreal alpha);
    void applyLevel();
    void updateInputRegion();
    void updateDrawnRegion();
    void refreshCompositing();
    const QImage* shownImage();
    std::optional<std::array<QRect, 2>> solidBands() const;
    QRegion solidRegion() const;
    // Where what the content drew is read: the window's own image, right after a repaint drew into
    // it, or a rendering of the content made for the look alone.
    enum class Look { windowImage, render };
    // Looks at what the content drew within `damage`; everything when nothing was measured yet.
    void measurePaintedRegion(const QRegion& damage, Look look);
    void forgetAppliedRegions();

    PanelWindowSystem& m_windowSystem;
    QWidget* m_content = nullptr;
    QVariantAnimation* m_animation = nullptr;
    QRectF m_frame;
    qreal m_alpha = 1.0;
    QRectF m_animationStartFrame;
    QRectF m_animationEndFrame;
    qreal m_animationStartAlpha = 1.0;
    qreal m_animationEndAlpha = 1.0;
    Level m_level = Level::dock;
    bool m_ignoresMouseEvents = false;
    std::optional<QRectF> m_interactiveRect;
    std::optional<QRectF> m_opaqueRect;
    qreal m_cornerRadius = 0;
    std::optional<QRegion> m_paintedRegion;
    QImage m_measure; // reused between repaints
    QRegion m_damage; // what the repaint under way draws anew
    // The window's image has been painted into since the window last got a new one.
    bool m_imageHoldsPaint = false;
    qint64 m_measuredPixels = 0;
    bool m_compositing = false;
    // The compositing manager casts shadows around the window's shape: the window is cut to what its
    // content draws.
    bool m_cutsShadow = false;
    // What the window system was last told, so animation frames repeat nothing.
    std::optional<QRegion> m_appliedInput;
    std::optional<std::optional<QRegion>> m_appliedDrawn;
};

} // namespace pelvane
