#pragma once

#include "core/bar/DesktopRoom.h"
#include "core/bar/PreviewAnchor.h"
#include "core/bar/VisibleBar.h"
#include "core/bar/WindowPlacement.h"
#include "core/settings/DockEdge.h"
#include "platform/NextTurn.h"
#include "platform/PanelWindowSystem.h"
#include "platform/ScheduledTask.h"
#include "platform/Scheduler.h"
#include "platform/Screens.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWindow>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QMouseEvent;
class QWheelEvent;
class QWidget;

namespace pelvane {

class Clock;
class DockModel;
class DockPanel;
class DockRootView;
class EdgeTrigger;
class MouseMonitor;
class PanelWindowSystem;
class Pointer;
class WindowList;
struct MouseButtonEvent;

// Keeps the Dock panel on the right screen at the right place and decides, as the pointer moves,
// whether the bar is shown, whether it takes the mouse, where the pointer is along it, and whether a
// scroll over it switches the Dock. It is the only writer of the model's longest bar (maxLength) and
// pointer, and a click in another application closes the open folder stack.
//
// The bar hides only when it hides automatically: with auto-hide on, or while another application's
// window fills the Dock's screen (never as a desktop widget). Then it hides 0.45 s after the pointer
// left it, unless a button is held, the panel has the keyboard, or something else keeps it busy (a
// popout, a menu), as looked at once more when the delay is over; it comes back when the pointer
// reaches the screen edge along the bar.
//
// It learns where the pointer is from what the window system tells the Dock's own windows, whatever
// moved the pointer: the pointer coming onto the panel, moving over it, pressing on it and leaving it,
// and, while the bar is hidden, the pointer coming onto an edge trigger, a strip along the screen
// edge where the bar comes out (where the Dock sits on another panel, which may take the pointer over
// that strip, the mouse's moves are watched instead while the strip is out, and the bar comes out at
// its own edge on the panel too). Where a rule needs the pointer while it is away from all of them (the
// hide delay, the see-through room of magnified icons), it looks at the pointer at every frame for as
// long as that rule runs, and no longer. Only the first move after the bar appears with auto-hide on,
// which may hide it wherever it happens, is watched for among the mouse's moves, and only until it
// comes; and, on another panel, every move while the strip is out.
//
// At rest it costs nothing, and neither do moves far from the bar: changes of the windows in front
// arrive as events, and timers run only while something is pending (a hide, a rest at the edge, a
// held button).
//
// Every rectangle it takes or hands out is in screen coordinates (origin at the bottom-left of the
// primary screen, y upward, points), except the bar frame the root view reports, which is in the
// panel content's coordinates (origin at the top-left, y downward). Main thread only.
class DockWindowController final : public QObject {
    Q_OBJECT
public:
    // What the controller works with; everything must outlive it.
    struct Services {
        DockModel& model;
        Screens& screens;
        Pointer& pointer;
        WindowList& windowList;
        MouseMonitor& mouseMonitor;
        EdgeTrigger& edgeTrigger;
        PanelWindowSystem& panelWindowSystem;
        Scheduler& scheduler;
        Clock& clock;
        // This application's process: its own windows never count as another application's full
        // screen.
        qint64 ownProcess = QCoreApplication::applicationPid();
    };

    // One scroll over the Dock's windows, as handleScroll() weighs it.
    struct ScrollEvent {
        enum class Phase { none, began, changed, ended, cancelled };

        // Across (x) and up and down (y), signed as Qt gives them (y > 0: the wheel turned away from the
        // user); points for precise deltas, the wheel's degrees otherwise.
        QPointF delta;
        // A trackpad (or another device that scrolls by points); false for a mouse wheel.
        bool hasPreciseDeltas = false;
        // Where a trackpad gesture is; none for a wheel and for events that do not tell.
        Phase phase = Phase::none;
        // The switching modifier (Control, which is Command where Qt runs on a Mac) is held.
        bool withModifier = false;

        static ScrollEvent from(const QWheelEvent& event);
    };

    // How often the pointer is looked at while a button is held (and, where there is no edge trigger,
    // while the bar is hidden), and every how many looks the full-screen test runs where the window
    // list reports no changes.
    static constexpr Scheduler::Duration pollInterval {50};
    // Moves are followed at most once per frame of this length; away from the Dock's windows the
    // pointer is looked at this often while a rule needs it.
    static constexpr Scheduler::Duration pointerStepInterval {16};
    static constexpr int fullscreenCheckEvery = 10;
    // How long the pointer must stay away before the bar hides.
    static constexpr Scheduler::Duration hideDelay {450};
    // How long the pointer must rest at the edge before the bar comes out over a full-screen window
    // (with auto-hide off; with it on the bar comes out at once).
    static constexpr Scheduler::Duration fullscreenDwell {350};
    // A mouse wheel switches the Dock at most once in this time.
    static constexpr Scheduler::Duration wheelSwitchInterval {250};
    // Trackpad scrolling without a gesture phase: a pause this long ends one gesture.
    static constexpr Scheduler::Duration gesturePause {300};
    // How long the Dock waits, its band given up, for the window manager to write the work area (muffin
    // writes it with its next frame, a second later on a busy machine).
    static constexpr Scheduler::Duration readBeneathPatience {2000};
    // A window manager sets up its own panels in one go: once it has written the work area, with the band
    // given up, and written nothing new for this long, it is done.
    static constexpr Scheduler::Duration windowManagerSettling {300};
    // The pointer reveals the bar within this distance of the screen edge, along a stretch that runs
    // this far beyond each end of the bar.
    static constexpr double edgeReach = 2;
    static constexpr double edgeOverhang = 80;
    // Where no screen lies beyond the edge, the edge trigger reaches this far beyond it too. Where one
    // does, the trigger stays this far short of it, and along the edge it stays this far short of the
    // screen's ends: a pixel row or column, whatever the scale.
    static constexpr double edgeTriggerDepth = 8;
    static constexpr double innerEdgeInset = 0.25;
    // The bar counts at least this thick; the panel is this much thicker than the bar, its gap and the
    // room of magnified icons; hidden, it sits this far out through the edge.
    static constexpr double minimumBarThickness = 40;
    static constexpr double extraThickness = 40;
    static constexpr double hiddenOffset = 24;
    // The longest bar is the screen's visible length along the edge less this.
    static constexpr double lengthMargin = 32;
    // A pointer this far from where the button went down is dragging.
    static constexpr double dragDistance = 6;
    // A trackpad gesture switches the Dock after this many points along the bar.
    static constexpr double swipeDistance = 50;
    // Window previews attach this far beyond the room of magnified icons.
    static constexpr double previewLift = 34;

    // Makes the panel with the root view hosting `bar` (the bar view; may come later through
    // setBar()) and starts watching the pointer, the mouse buttons, the screens and the layout. It
    // neither lays the panel out nor shows it: the caller does.
    explicit DockWindowController(Services services, QWidget* bar = nullptr, QObject* parent = nullptr);
    ~DockWindowController() override;

    // Stops for good following the pointer, the window system, the screens and the layout, and drops
    // the application's hooks: the event filter, the connections, every pending task. The panel stays
    // as it is. For the program's end, before the services it follows and its hooks reach go: the
    // controller may then be left to the ending process.
    void stopWatching();

    DockPanel& panel() const { return *m_panel; }
    DockRootView& rootView() const { return *m_rootView; }
    // Replaces the bar view; the root view takes it over.
    void setBar(QWidget* bar);

    // ---- Hooks of the application --------------------------------------------------------------

    // Asked before the bar hides by itself: while it answers true the bar stays.
    void setIsBusyElsewhere(std::function<bool()> isBusy) { m_isBusyElsewhere = std::move(isBusy); }
    // Told when the bar hides.
    void setOnConceal(std::function<void()> onConceal) { m_onConceal = std::move(onConceal); }
    // Told before the panel moves or changes its size.
    void setOnRelayout(std::function<void()> onRelayout) { m_onRelayout = std::move(onRelayout); }
    // Looks at the pointer once, as a move would: for when a reason for the bar to stay has ended
    // (an alarm stopped ringing) while the pointer may be away from the Dock's windows.
    void followPointer();

    // ---- State -----------------------------------------------------------------------------------

    // The bar is shown; false while it is moved off the edge and transparent. Setting it moves
    // nothing until the next relayout().
    bool isRevealed() const { return m_isRevealed; }
    void setRevealed(bool revealed) { m_isRevealed = revealed; }
    // The panel takes the mouse (the pointer is over the bar or its magnification room).
    bool isInteractive() const { return m_isInteractive; }
    // Another application's window fills the Dock's screen, as last checked.
    bool isInFullscreen() const { return m_isInFullscreen; }
    // The bar will hide once the hide delay is over.
    bool isHidePending() const { return m_hideTask.isActive(); }
    // The bar's frame as the root view last reported it, in the panel content's coordinates; zero
    // before the first report.
    QRectF barFrame() const { return m_barFrame; }

    // ---- Geometry --------------------------------------------------------------------------------

    // The screen of the Dock: the one with the chosen display number, else the first; none without
    // any screen.
    std::optional<ScreenInfo> screen() const;
    // The panel's frame with the bar shown or hidden; the current frame without a screen.
    QRectF frame(bool revealed) const;
    // Recomputes the longest bar and moves the panel to its shown or hidden frame, animated or at
    // once.
    void relayout(bool animated);
    // The bar on screen where it is when shown (also while it is hidden).
    QRectF barFrameOnScreen() const;
    // The bar and the room its magnified icons grow into: where the panel takes the mouse.
    QRectF interactiveRect() const;
    // Where the edge trigger lies while the bar is hidden: the stretch along the screen edge where the
    // pointer brings the bar out. None without a screen.
    std::optional<QRectF> edgeTriggerArea() const;
    // The bar hides by itself (auto-hide, or a full-screen window), which it never does as a desktop
    // widget.
    bool hidesAutomatically() const;

    // None unless the bar stays shown for good (revealed, no auto-hide, no desktop widget, no full
    // screen), has been laid out, and a screen exists.
    std::optional<WindowPlacement> windowPlacement() const;
    // The band other windows are kept out of while "keeps windows clear" is on and the bar stays
    // shown for good: from the screen's edge to the gap the window guard keeps before the bar,
    // along the whole edge of the Dock's screen. None otherwise, and none while another screen lies
    // beyond that edge.
    std::optional<PanelWindowSystem::ReservedSpace> reservedSpace() const;
    // The work area last read while the Dock reserved nothing, where it was read for this screen and
    // no longer holds the Dock's band.
    std::optional<QRectF> bareWorkArea(
        const ScreenInfo& screen, const PanelWindowSystem::Desktop& desktop) const;
    bool knowsWhatLiesBeneath(const ScreenInfo& screen, const PanelWindowSystem::Desktop& desktop) const;
    // None while the bar is hidden or before it has been laid out, or when the pointer is unknown.
    std::optional<PreviewAnchor> previewAnchor() const;
    // None while the bar is hidden or before it has been laid out.
    std::optional<VisibleBar> visibleBar() const;

    // ---- Scrolling -------------------------------------------------------------------------------

    // Switches the Dock on a swipe along the bar (once per gesture) or a wheel turned with the
    // modifier (at most every 0.25 s). True when the scroll is used up here, false when it goes on to
    // the bar's own scrolling.
    bool handleScroll(const ScrollEvent& event);

signals:
    // visibleBar() has changed: the bar moved or changed its size on screen, was shown or hidden.
    void visibleBarChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DockEdge edge() const;
    void announceVisibleBar();
    double barThickness() const;
    bool isDragging(const std::optional<QPointF>& position) const;
    void followKeyboard(QWidget& pressed, const QMouseEvent& press);
    void returnKeyboard();
    void onBarFrame(const QRectF& frame);
    void updatePanelRegions();
    QRectF visibleFrame(const ScreenInfo& screen) const;
    DesktopRoom desktopRoom(const ScreenInfo& screen) const;
    // Another screen lies beyond the Dock's edge of `screen`, beside some of it; `adjoining`, right at
    // that edge: the pointer goes on across it, and a bar hidden through it would show there. Window
    // managers measure a reserved band from the edge of the whole desktop, so with a screen anywhere
    // beyond the edge the band would reach across that screen too.
    bool hasScreenBeyondEdge(const ScreenInfo& screen, bool adjoining) const;
    void updateReservedSpace();
    void followLayout();
    void applyLevel();
    bool needsRegularPoll() const;
    void startPolling();
    void poll();
    void pointerMoved();
    void awaitFirstMove();
    // Another panel lies between the screen's edge and the Dock's.
    bool sitsOnPanel() const;
    void updateMoveReports();
    void step(bool isDragging, const std::optional<QPointF>& position);
    void look(bool isDragging, const std::optional<QPointF>& position);
    void mouseMoved(bool isDragging, const std::optional<QPointF>& position);
    // The pointer is over the bar or its magnification room, as far as can be seen.
    bool isInside(const std::optional<QPointF>& position) const;
    // Something holds the bar out: the pointer over it, a held button, the keyboard on the panel, or
    // one of its windows (a popout, a preview, a stack) or an alarm.
    bool isHeld(bool inside) const;
    // The bar came out at the edge and the pointer is still there.
    bool restsAtEdge(const std::optional<QPointF>& position) const;
    void hideWhenDue();
    bool isOverPanel(const QPointF& point) const;
    bool hasLeftUnseen(const QPointF& position) const;
    void updateTracking(const std::optional<QPointF>& position);
    void track();
    void updateEdgeTrigger();
    void edgeEntered(const QPointF& position);
    void edgeLeft();
    void considerReveal(const std::optional<QPointF>& position);
    bool touchesEdge(const QPointF& point) const;
    bool isOnAnotherScreen(const QPointF& point, const ScreenInfo& screen) const;
    void updatePointer(const std::optional<QPointF>& point);
    void updateFullscreenState();
    bool frontmostIsFullscreen() const;
    void updateOverFullscreen();
    void conceal();
    void reveal();
    void buttonEvent(const MouseButtonEvent& event);
    bool isInteractiveAt(const QPointF& point) const;

    Services m_services;
    DockModel& m_model;
    std::unique_ptr<DockPanel> m_panel;
    DockRootView* m_rootView = nullptr;
    QRectF m_barFrame;
    bool m_isRevealed = true;
    bool m_isInteractive = false;
    ScheduledTask m_hideTask;
    double m_scrollAccumulator = 0;
    bool m_didSwitchThisGesture = false;
    std::optional<std::chrono::nanoseconds> m_lastWheelSwitch;
    // Whether a press into a text field of the bar gave the panel the keyboard, and which window had
    // it before.
    bool m_hasKeyboard = false;
    std::optional<quint64> m_formerFocus;
    // The press last looked at: one that travels up the views is looked at once.
    std::optional<quint64> m_lastPress;
    std::optional<std::chrono::nanoseconds> m_lastPreciseScroll;
    ScheduledTask m_pollTask;
    NextTurn m_followLayout {[this] { followLayout(); }};
    ScheduledTask m_stepTask;
    bool m_movedSinceStep = false;
    // Looking at the pointer while it is away from the Dock's windows, and where it was last seen.
    ScheduledTask m_trackTask;
    std::optional<QPointF> m_trackedPosition;
    // The bar appeared (or began to hide by itself) with the pointer anywhere: the mouse's first move
    // is watched for, as it may start the hide.
    bool m_awaitsFirstMove = false;
    // Auto-hide was on at the last change of the layout.
    bool m_followedAutoHide = false;
    // Where the edge trigger is shown; it stays after the bar came out at the edge until the pointer
    // leaves it, and where no trigger exists the regular look tells whether the pointer is on it.
    std::optional<QRectF> m_edgeTriggerArea;
    bool m_revealedAtEdge = false;
    bool m_polledOnEdge = false;
    // The poll has seen a button held since its last look without one.
    bool m_followsButton = false;
    ScheduledTask m_dwellTask;
    ScheduledTask m_fullscreenTask;
    ScheduledTask m_layoutTask;
    bool m_isInFullscreen = false;
    // The panel's window as the window system was told it shows over a full-screen window.
    QPointer<QWindow> m_overFullscreenWindow;
    std::optional<std::chrono::nanoseconds> m_edgeSince;
    qint64 m_pollCount = 0;
    std::optional<QPointF> m_pressOrigin;
    // Where the pointer was seen when the window system last said it left the panel, and the edge
    // strip; none once it is over the one or on the other again.
    std::optional<QPointF> m_leftPanelAt;
    std::optional<QPointF> m_leftEdgeAt;
    std::optional<QRectF> m_appliedOpaqueRect;
    // The band the window system was last told of (unknown until the panel has a window), with the
    // screens' device pixels it was told for: the band is written in coordinates of the primary
    // screen, and when another screen becomes the primary one the same band lies on other pixels.
    std::optional<std::optional<PanelWindowSystem::ReservedSpace>> m_appliedReservedSpace;
    // That band as the window system has it, and, where the window system tells nothing of the
    // desktop but the screens' visible frames, the last one seen while the Dock reserved nothing.
    std::optional<DesktopRoom::Own> m_ownBand;
    // The band told before, until the work area shows the window system has taken the new one: a
    // larger one given up still ends the work area a while.
    std::optional<DesktopRoom::Own> m_formerOwnBand;
    std::optional<std::pair<QRectF, QRectF>> m_bareVisibleFrame;
    // While the band is given up to read what lies beneath it (for the screen and the desktop of these
    // frames, and the window manager's own panels as they were after that many changes), until the
    // window manager has answered or the wait for it ended: then the band is told again.
    struct BeneathReading {
        QRectF screen;
        QRectF desktop;
        quint64 windowManagerChanges = 0;

        friend bool operator==(const BeneathReading&, const BeneathReading&) = default;
    };
    static BeneathReading beneathReading(const ScreenInfo& screen, const PanelWindowSystem::Desktop& desktop)
    {
        return {screen.frame, desktop.desktopFrame, desktop.windowManagerChanges};
    }
    std::optional<BeneathReading> m_readingBeneath;
    std::optional<BeneathReading> m_readBeneath;
    // The window manager's own panels as last seen, and whether the band waits the whole while for them
    // since they changed.
    quint64 m_windowManagerChanges = 0;
    bool m_awaitsWindowManager = false;
    ScheduledTask m_readBeneathTask;
    // The desktop as last seen during that wait, and the wait for it to stay so.
    std::optional<PanelWindowSystem::Desktop> m_settlingDesktop;
    ScheduledTask m_settleTask;
    QList<QRect> m_appliedReservedOn;
    // The bar as visibleBarChanged() last told of it.
    std::optional<VisibleBar> m_announcedBar;
    std::function<void()> m_onRelayout;
    std::function<bool()> m_isBusyElsewhere = [] { return false; };
    std::function<void()> m_onConceal;
};

} // namespace pelvane
