#include "dock/window/DockWindowController.h"

#include "core/guard/WindowClearance.h"
#include "dock/guard/WindowGuard.h"
#include "dock/window/DockHostingView.h"
#include "dock/window/DockPanel.h"
#include "dock/window/DockRootView.h"
#include "model/DockModel.h"
#include "platform/Clock.h"
#include "platform/EdgeTrigger.h"
#include "platform/MouseMonitor.h"
#include "platform/Pointer.h"
#include "platform/ScreenCoordinates.h"
#include "platform/WindowList.h"
#include "widgets/kit/DockBackdrop.h"

#include <QApplication>
#include <QDebug>
#include <QLineF>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace pelvane {

namespace {

// Whether a rectangle holds a point, its lower edges included and its upper edges not, so that two
// rectangles side by side never both hold the same point.
bool holds(const QRectF& rect, const QPointF& point)
{
    return point.x() >= rect.left() && point.x() < rect.left() + rect.width() && point.y() >= rect.top()
        && point.y() < rect.top() + rect.height();
}

// Whether a screen holds a point, in screen coordinates (y upward): a screen's pixel rows run from
// just above its lower edge up to its upper edge, so two screens one above the other never both hold
// the same point.
bool onScreen(const QRectF& frame, const QPointF& point)
{
    return point.x() >= frame.left() && point.x() < frame.left() + frame.width() && point.y() > frame.top()
        && point.y() <= frame.top() + frame.height();
}

bool isZero(const QRectF& rect)
{
    return rect.x() == 0 && rect.y() == 0 && rect.width() == 0 && rect.height() == 0;
}

// The room magnified icons need beyond the bar, across it.
double magnificationRoom(const DockDerived& derived)
{
    return derived.iconSize * (derived.maxScale - 1);
}

} // namespace

DockWindowController::ScrollEvent DockWindowController::ScrollEvent::from(const QWheelEvent& event)
{
    ScrollEvent scroll;
    scroll.hasPreciseDeltas = !event.pixelDelta().isNull();
    scroll.delta = scroll.hasPreciseDeltas ? QPointF(event.pixelDelta()) : QPointF(event.angleDelta()) / 8.0;
    switch (event.phase()) {
    case Qt::ScrollBegin:
        scroll.phase = Phase::began;
        break;
    case Qt::ScrollUpdate:
        scroll.phase = Phase::changed;
        break;
    case Qt::ScrollEnd:
        scroll.phase = Phase::ended;
        break;
    case Qt::NoScrollPhase:
    case Qt::ScrollMomentum:
        scroll.phase = Phase::none;
        break;
    }
    scroll.withModifier = event.modifiers().testFlag(Qt::ControlModifier);
    return scroll;
}

DockWindowController::DockWindowController(Services services, QWidget* bar, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_model(services.model)
    , m_panel(std::make_unique<DockPanel>(services.panelWindowSystem))
{
    // Moves over the bar reach the panel (and the event filter below) even where no view of the bar
    // follows the pointer.
    m_panel->setMouseTracking(true);

    m_rootView = new DockRootView(DockRootView::dockGap);
    m_rootView->setEdge(edge());
    connect(m_rootView, &DockRootView::barFrameChanged, this, &DockWindowController::onBarFrame);
    m_panel->setContentView(new DockHostingView(m_rootView));
    if (bar)
        setBar(bar);

    // Until it is laid out; from then on it takes the mouse over the bar whenever the bar is shown.
    m_panel->setIgnoresMouseEvents(true);

    const DockSettings& settings = m_model.layout().settings;
    m_followedAutoHide = settings.autoHide && !settings.isDesktopWidget;
    // One follow-up for any number of changes in a row.
    connect(&m_model, &DockModel::layoutChanged, this, [this] { m_followLayout.request(); });
    // The magnification room is part of where the panel takes the mouse.
    connect(&m_model, &DockModel::derivedChanged, this, &DockWindowController::updatePanelRegions);

    connect(&m_services.mouseMonitor, &MouseMonitor::buttonEvent, this, &DockWindowController::buttonEvent);
    connect(&m_services.mouseMonitor, &MouseMonitor::pointerMoved, this, &DockWindowController::pointerMoved);
    connect(&m_services.edgeTrigger, &EdgeTrigger::entered, this, &DockWindowController::edgeEntered);
    connect(&m_services.edgeTrigger, &EdgeTrigger::left, this, &DockWindowController::edgeLeft);
    connect(&m_services.windowList, &WindowList::changed, this, [this] {
        // A window raised over the edge trigger would hide it from the pointer.
        if (m_edgeTriggerArea)
            m_services.edgeTrigger.raise();
        updateFullscreenState();
    });
    // A window that fills the screen before the Dock starts sends no news of it.
    m_fullscreenTask
        = m_services.scheduler.after(Scheduler::Duration::zero(), [this] { updateFullscreenState(); });
    if (needsRegularPoll())
        startPolling();
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);

    connect(&m_services.screens, &Screens::changed, this, [this] {
        relayout(false);
        // The bar may have moved away from a pointer at rest, which says nothing: what it showed for
        // the pointer there (a name, a preview) goes.
        followPointer();
    });
    // Another program's panel came, went or changed, or the window manager's answer to a change came.
    connect(&m_services.panelWindowSystem, &PanelWindowSystem::desktopChanged, this, [this] {
        relayout(false);
        followPointer();
    });
}

DockWindowController::~DockWindowController()
{
    stopWatching();
    // The panel and its views go first, while everything they might call back into still exists.
    m_panel.reset();
}

void DockWindowController::stopWatching()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
    m_awaitsFirstMove = false;
    if (std::exchange(m_edgeTriggerArea, std::nullopt))
        m_services.edgeTrigger.setArea(std::nullopt);
    updateMoveReports();
    for (const QObject* sender : std::initializer_list<const QObject*> {&m_model, &m_services.mouseMonitor,
             &m_services.edgeTrigger, &m_services.windowList, &m_services.screens, m_rootView})
        disconnect(sender, nullptr, this, nullptr);
    for (ScheduledTask* task : {&m_hideTask, &m_pollTask, &m_stepTask, &m_trackTask, &m_dwellTask,
             &m_fullscreenTask, &m_layoutTask, &m_readBeneathTask, &m_settleTask})
        task->cancel();
    m_followLayout.cancel();
    m_onRelayout = nullptr;
    m_isBusyElsewhere = [] { return false; };
    m_onConceal = nullptr;
    disconnect(this, &DockWindowController::visibleBarChanged, nullptr, nullptr);
}

void DockWindowController::setBar(QWidget* bar)
{
    m_rootView->setBar(bar);
}

// ---- Geometry ----------------------------------------------------------------------------------------

DockEdge DockWindowController::edge() const
{
    return m_model.layout().settings.edge;
}

double DockWindowController::barThickness() const
{
    return edge() == DockEdge::bottom ? m_barFrame.height() : m_barFrame.width();
}

bool DockWindowController::hidesAutomatically() const
{
    const DockSettings& settings = m_model.layout().settings;
    if (settings.isDesktopWidget)
        return false;
    return settings.autoHide || m_isInFullscreen;
}

std::optional<ScreenInfo> DockWindowController::screen() const
{
    const QList<ScreenInfo> screens = m_services.screens.screens();
    if (screens.isEmpty())
        return std::nullopt;
    if (const auto wanted = m_model.layout().settings.displayID) {
        const auto found = std::find_if(screens.cbegin(), screens.cend(),
            [&](const ScreenInfo& screen) { return screen.isDisplay(*wanted); });
        if (found != screens.cend())
            return *found;
    }
    // No choice made, or the chosen display is gone.
    return screens.first();
}

QRectF DockWindowController::frame(bool revealed) const
{
    const auto screen = this->screen();
    if (!screen)
        return m_panel->frame();
    const QRectF visible = visibleFrame(*screen);
    const double thickness = std::max(barThickness(), minimumBarThickness) + m_rootView->gap()
        + magnificationRoom(m_model.derived()) + extraThickness;
    // Out through an edge that another screen shares the hidden bar would show on that screen: there
    // it only fades.
    const double offset = revealed || hasScreenBeyondEdge(*screen, true) ? 0 : hiddenOffset;
    switch (edge()) {
    case DockEdge::left:
        return {visible.x() - offset, visible.y(), thickness, visible.height()};
    case DockEdge::bottom:
        return {visible.x(), visible.y() - offset, visible.width(), thickness};
    case DockEdge::right:
        return {visible.x() + visible.width() - thickness + offset, visible.y(), thickness, visible.height()};
    }
    return m_panel->frame();
}

void DockWindowController::relayout(bool animated)
{
    m_services.panelWindowSystem.catchUp();
    if (const auto screen = this->screen(); screen && m_formerOwnBand) {
        const qreal current = m_ownBand && m_ownBand->edge == m_formerOwnBand->edge ? m_ownBand->depth : 0;
        const auto told = desktopRoom(*screen).workAreaDepth(m_formerOwnBand->edge);
        if (!told || *told <= current + DesktopRoom::tolerance)
            m_formerOwnBand.reset();
    }
    if (const auto screen = this->screen()) {
        if (!m_ownBand && !m_services.panelWindowSystem.desktop())
            m_bareVisibleFrame = std::pair {screen->frame, screen->visibleFrame};
        const QRectF visible = visibleFrame(*screen);
        const double length = edge() == DockEdge::bottom ? visible.width() : visible.height();
        // Setting it re-derives the bar, so only a new value is set.
        if (m_model.maxLength() != length - lengthMargin)
            m_model.setMaxLength(length - lengthMargin);
    }
    const QRectF target = frame(m_isRevealed);
    if (target != m_panel->frame() && m_onRelayout)
        m_onRelayout();
    const qreal alpha = m_isRevealed ? 1 : 0;
    // Shown, the panel takes the mouse over the bar at once, so that the pointer coming onto it is told
    // however it came; hidden, it takes none.
    m_panel->setIgnoresMouseEvents(!m_isRevealed);
    updatePanelRegions();
    if (animated) {
        m_panel->animate(target, alpha, m_isRevealed ? DockPanel::revealDuration : DockPanel::hideDuration);
    } else {
        m_panel->setFrame(target);
        m_panel->setAlphaValue(alpha);
    }
    updateReservedSpace();
    updateOverFullscreen();
    announceVisibleBar();
}

QRectF DockWindowController::barFrameOnScreen() const
{
    return ScreenCoordinates::contentToScreen(m_barFrame, frame(true));
}

QRectF DockWindowController::interactiveRect() const
{
    QRectF rect = barFrameOnScreen();
    const double room = magnificationRoom(m_model.derived());
    switch (edge()) {
    case DockEdge::bottom:
        rect.setHeight(rect.height() + room);
        break;
    case DockEdge::left:
        rect.setWidth(rect.width() + room);
        break;
    case DockEdge::right:
        rect.setX(rect.x() - room); // keeps the right edge
        break;
    }
    return rect;
}

bool DockWindowController::isInteractiveAt(const QPointF& point) const
{
    return holds(interactiveRect(), point);
}

void DockWindowController::onBarFrame(const QRectF& frame)
{
    const double oldThickness = barThickness();
    m_barFrame = frame;
    updatePanelRegions();
    // A longer or shorter bar needs no move: the panel spans the whole edge.
    if (barThickness() != oldThickness) {
        relayout(false);
    } else {
        updateReservedSpace();
        announceVisibleBar();
    }
}

void DockWindowController::updatePanelRegions()
{
    m_panel->setInteractiveRect(ScreenCoordinates::screenToContent(interactiveRect(), frame(true)));
    if (m_appliedOpaqueRect != m_barFrame) {
        m_appliedOpaqueRect = m_barFrame;
        m_panel->setOpaqueRect(m_barFrame, DockBackdrop::barCornerRadius);
    }
    updateEdgeTrigger();
}

std::optional<WindowPlacement> DockWindowController::windowPlacement() const
{
    const DockSettings& settings = m_model.layout().settings;
    if (!m_isRevealed || settings.autoHide || settings.isDesktopWidget || m_isInFullscreen
        || isZero(m_barFrame))
        return std::nullopt;
    const auto screen = this->screen();
    if (!screen)
        return std::nullopt;
    return WindowPlacement {barFrameOnScreen(), visibleFrame(*screen), settings.edge};
}

QRectF DockWindowController::visibleFrame(const ScreenInfo& screen) const
{
    return desktopRoom(screen).visibleFrame();
}

DesktopRoom DockWindowController::desktopRoom(const ScreenInfo& screen) const
{
    DesktopRoom room;
    room.screen = screen.frame;
    room.own = m_ownBand;
    if (m_formerOwnBand
        && (!room.own
            || (room.own->edge == m_formerOwnBand->edge && room.own->depth < m_formerOwnBand->depth)))
        room.own = m_formerOwnBand;
    if (const auto desktop = m_services.panelWindowSystem.desktop()) {
        room.panels = desktop->panels;
        room.workArea = desktop->workArea;
        room.bareWorkArea = bareWorkArea(screen, *desktop);
    } else {
        // All the window system tells is the screen's visible frame.
        room.workArea = screen.visibleFrame;
        if (m_bareVisibleFrame && m_bareVisibleFrame->first == screen.frame)
            room.bareWorkArea = m_bareVisibleFrame->second;
    }
    return room;
}

std::optional<QRectF> DockWindowController::bareWorkArea(
    const ScreenInfo& screen, const PanelWindowSystem::Desktop& desktop) const
{
    // Read for this screen, or for the whole desktop as it is now (a framebuffer larger than the one
    // screen, whose window manager writes the work area for the screen).
    if (!desktop.bareWorkArea
        || (desktop.bareScreen != screen.frame && desktop.bareScreen != desktop.desktopFrame))
        return std::nullopt;
    // Read just after the band was given up, the window manager may not have taken that in yet: a work
    // area that still ends at the band tells nothing of what lies beneath it. The band always reaches
    // further in than what the bar sits on.
    const auto band = m_ownBand ? m_ownBand : m_formerOwnBand;
    if (band && band->depth > 0) {
        DesktopRoom room;
        room.screen = screen.frame;
        room.workArea = desktop.bareWorkArea;
        const auto depth = room.workAreaDepth(band->edge);
        if (depth && *depth >= band->depth - DesktopRoom::tolerance)
            return std::nullopt;
    }
    return desktop.bareWorkArea;
}

bool DockWindowController::knowsWhatLiesBeneath(
    const ScreenInfo& screen, const PanelWindowSystem::Desktop& desktop) const
{
    return !desktop.tellsWorkArea || bareWorkArea(screen, desktop)
        || m_readBeneath == beneathReading(screen, desktop);
}

std::optional<PanelWindowSystem::ReservedSpace> DockWindowController::reservedSpace() const
{
    if (!m_model.layout().settings.keepsWindowsClear)
        return std::nullopt;
    const auto placement = windowPlacement();
    const auto screen = this->screen();
    if (!placement || !screen || hasScreenBeyondEdge(*screen, false))
        return std::nullopt;
    const qreal limit = WindowClearance::limit(placement->bar, placement->edge, WindowGuard::gap);
    return PanelWindowSystem::ReservedSpace {
        placement->edge, DesktopRoom::band(screen->frame, placement->edge, limit)};
}

bool DockWindowController::hasScreenBeyondEdge(const ScreenInfo& screen, bool adjoining) const
{
    // Told in device pixels, where screens that touch meet: in points Qt leaves them apart, or
    // overlapping, at any scale but 1. Rows run downward.
    const QRect mine = screen.pixels;
    const auto overlaps = [](int low, int length, int otherLow, int otherLength) {
        return low < otherLow + otherLength && otherLow < low + length;
    };
    // How far beyond the edge the other screen begins.
    const auto beyond = [adjoining](int gap) { return adjoining ? gap == 0 : gap >= 0; };
    const QList<ScreenInfo> screens = m_services.screens.screens();
    return std::any_of(screens.cbegin(), screens.cend(), [&](const ScreenInfo& other) {
        const QRect o = other.pixels;
        if (o == mine)
            return false;
        switch (edge()) {
        case DockEdge::left:
            return beyond(mine.x() - (o.x() + o.width()))
                && overlaps(mine.y(), mine.height(), o.y(), o.height());
        case DockEdge::bottom:
            return beyond(o.y() - (mine.y() + mine.height()))
                && overlaps(mine.x(), mine.width(), o.x(), o.width());
        case DockEdge::right:
            return beyond(o.x() - (mine.x() + mine.width()))
                && overlaps(mine.y(), mine.height(), o.y(), o.height());
        }
        return false;
    });
}

void DockWindowController::updateReservedSpace()
{
    auto space = reservedSpace();
    // The band hides what lies beneath it from the work area: a window manager's own panel there
    // shows only in a work area written while the Dock reserves nothing. Where that is not known for
    // the screen as it is now (a screen of another size, the other program's panel that hid it went, or
    // the window manager's own panels may be others), the band is given up until the window manager has
    // answered, or a while at most.
    const auto shown = screen();
    const auto desktop = m_services.panelWindowSystem.desktop();
    // A window manager that starts writes its first work area before its own panels are up: after a
    // change of its panels, what lies beneath is read until what it writes has stood still a while
    // (it sets itself up in one go), or for the whole wait. While the Dock reserves nothing, every work
    // area it writes tells what lies beneath as it comes.
    if (desktop && desktop->windowManagerChanges != m_windowManagerChanges) {
        m_windowManagerChanges = desktop->windowManagerChanges;
        m_awaitsWindowManager = true;
        m_settlingDesktop.reset();
        m_settleTask.cancel();
    }
    if (!space)
        m_awaitsWindowManager = false;
    if (space && shown && desktop && (m_awaitsWindowManager || !knowsWhatLiesBeneath(*shown, *desktop))) {
        const BeneathReading reading = beneathReading(*shown, *desktop);
        if (m_readingBeneath != reading) {
            m_readingBeneath = reading;
            m_readBeneathTask = m_services.scheduler.after(readBeneathPatience, [this, reading] {
                m_readingBeneath.reset();
                m_readBeneath = reading;
                m_awaitsWindowManager = false;
                relayout(false);
            });
        }
        if (m_awaitsWindowManager && bareWorkArea(*shown, *desktop) && m_settlingDesktop != desktop) {
            m_settlingDesktop = desktop;
            m_settleTask = m_services.scheduler.after(windowManagerSettling, [this] {
                m_awaitsWindowManager = false;
                relayout(false);
            });
        }
        space.reset();
    } else if (std::exchange(m_readingBeneath, std::nullopt)) {
        m_readBeneathTask.cancel();
    }
    if (!m_awaitsWindowManager && std::exchange(m_settlingDesktop, std::nullopt))
        m_settleTask.cancel();
    // Once read, it is read again the next time it is not known.
    if (shown && desktop && bareWorkArea(*shown, *desktop))
        m_readBeneath.reset();
    QWindow* window = m_panel->windowHandle();
    QList<QRect> pixels;
    for (const ScreenInfo& screen : m_services.screens.screens())
        pixels << screen.pixels;
    // Without a window yet, it is told once the panel is shown.
    if (!window
        || (m_appliedReservedSpace && *m_appliedReservedSpace == space && m_appliedReservedOn == pixels))
        return;
    m_appliedReservedSpace = space;
    m_appliedReservedOn = pixels;
    if (m_ownBand)
        m_formerOwnBand = m_ownBand;
    m_ownBand = space ? std::optional(DesktopRoom::Own {
                    space->edge, DesktopRoom::depth(screen()->frame, space->edge, space->band)})
                      : std::nullopt;
    m_services.panelWindowSystem.setReservedSpace(*window, space);
}

std::optional<PreviewAnchor> DockWindowController::previewAnchor() const
{
    if (!m_isRevealed || isZero(m_barFrame))
        return std::nullopt;
    const auto pointer = m_services.pointer.position();
    if (!pointer)
        return std::nullopt;
    const QRectF bar = barFrameOnScreen();
    const double lift = magnificationRoom(m_model.derived()) + previewLift;
    switch (edge()) {
    case DockEdge::bottom:
        return PreviewAnchor {{pointer->x(), bar.y() + bar.height() + lift}, DockEdge::bottom};
    case DockEdge::left:
        return PreviewAnchor {{bar.x() + bar.width() + lift, pointer->y()}, DockEdge::left};
    case DockEdge::right:
        return PreviewAnchor {{bar.x() - lift, pointer->y()}, DockEdge::right};
    }
    return std::nullopt;
}

std::optional<VisibleBar> DockWindowController::visibleBar() const
{
    if (!m_isRevealed || isZero(m_barFrame))
        return std::nullopt;
    return VisibleBar {barFrameOnScreen(), edge()};
}

void DockWindowController::announceVisibleBar()
{
    const std::optional<VisibleBar> bar = visibleBar();
    if (bar == m_announcedBar)
        return;
    m_announcedBar = bar;
    emit visibleBarChanged();
}

// ---- The layout ----------------------------------------------------------------------------------------

void DockWindowController::followLayout()
{
    applyLevel();
    m_rootView->setEdge(edge());
    // Turning auto-hide off brings the bar back; turning it on hides the bar at the next move away.
    const bool autoHide = m_model.layout().settings.autoHide && !m_model.layout().settings.isDesktopWidget;
    bool switchedOn = false;
    if (!hidesAutomatically())
        m_isRevealed = true;
    else if (autoHide && !std::exchange(m_followedAutoHide, true))
        switchedOn = true;
    if (!autoHide)
        m_followedAutoHide = false;
    relayout(false);
    if (switchedOn) {
        // A pointer away from the bar (on the settings window, most often) hides it now, at rest or
        // not; one on the bar keeps it until the first move away.
        awaitFirstMove();
        followPointer();
    }
}

void DockWindowController::applyLevel()
{
    m_panel->setLevel(
        m_model.layout().settings.isDesktopWidget ? DockPanel::Level::desktopWidget : DockPanel::Level::dock);
}

// ---- The pointer ---------------------------------------------------------------------------------------

bool DockWindowController::isDragging(const std::optional<QPointF>& position) const
{
    return m_pressOrigin && position && QLineF(*m_pressOrigin, *position).length() > dragDistance;
}

bool DockWindowController::needsRegularPoll() const
{
    // Where there is no edge trigger, looking at the pointer stands in for it while it would be shown.
    return !m_services.windowList.reportsChanges()
        || (m_edgeTriggerArea && !m_services.edgeTrigger.isAvailable());
}

void DockWindowController::startPolling()
{
    if (!m_pollTask.isActive())
        m_pollTask = m_services.scheduler.every(pollInterval, [this] { poll(); });
}

void DockWindowController::poll()
{
    const auto position = m_services.pointer.position();
    const Qt::MouseButtons buttons = m_services.pointer.pressedButtons();
    if (m_edgeTriggerArea && !m_services.edgeTrigger.isAvailable()) {
        const bool onEdge = position && m_edgeTriggerArea->contains(*position);
        if (onEdge != m_polledOnEdge) {
            m_polledOnEdge = onEdge;
            if (onEdge)
                edgeEntered(*position);
            else
                edgeLeft();
        }
    }

    if (buttons != Qt::NoButton) {
        m_followsButton = true;
        step(isDragging(position), position);
    } else if (std::exchange(m_followsButton, false)) {
        // The button came up: one step more, as the hide waits for it.
        step(isDragging(position), position);
    } else if (!m_isRevealed) {
        considerReveal(position);
    }

    if (!m_services.windowList.reportsChanges() && ++m_pollCount % fullscreenCheckEvery == 0)
        updateFullscreenState();
    // Otherwise the poll only follows a held button, and ends with it.
    if (buttons == Qt::NoButton && !needsRegularPoll())
        m_pollTask.cancel();
}

void DockWindowController::pointerMoved()
{
    // At most one step per frame: the first move is followed at once, the rest of the frame's moves by
    // one step at its end.
    if (m_stepTask.isActive()) {
        m_movedSinceStep = true;
        return;
    }
    const auto position = m_services.pointer.position();
    step(isDragging(position), position);
    m_stepTask = m_services.scheduler.after(pointerStepInterval, [this] {
        if (std::exchange(m_movedSinceStep, false))
            pointerMoved();
    });
}

void DockWindowController::followPointer()
{
    const auto position = m_services.pointer.position();
    look(m_services.pointer.pressedButtons() != Qt::NoButton && isDragging(position), position);
}

void DockWindowController::awaitFirstMove()
{
    if (!m_isRevealed || !hidesAutomatically() || std::exchange(m_awaitsFirstMove, true))
        return;
    updateMoveReports();
}

bool DockWindowController::sitsOnPanel() const
{
    const auto screen = this->screen();
    if (!screen)
        return false;
    const QRectF whole = screen->frame;
    const QRectF visible = visibleFrame(*screen);
    switch (edge()) {
    case DockEdge::bottom:
        return visible.y() > whole.y() + edgeReach;
    case DockEdge::left:
        return visible.x() > whole.x() + edgeReach;
    case DockEdge::right:
        return visible.x() + visible.width() < whole.x() + whole.width() - edgeReach;
    }
    return false;
}

void DockWindowController::updateMoveReports()
{
    // A panel beneath the Dock may take the pointer over the edge trigger, where the window system then
    // tells the trigger nothing (a panel that the compositing window manager draws itself, as
    // Cinnamon's, lies above every window): while the trigger is out, the mouse's moves stand in for
    // it, and for the Dock's own edge on the panel.
    const bool edgeMoves = m_edgeTriggerArea && sitsOnPanel();
    const bool wanted = m_awaitsFirstMove || edgeMoves;
    if (m_services.mouseMonitor.reportsMoves() != wanted)
        m_services.mouseMonitor.setReportsMoves(wanted);
}

void DockWindowController::step(bool isDragging, const std::optional<QPointF>& position)
{
    if (std::exchange(m_awaitsFirstMove, false))
        updateMoveReports();
    // Come out at the edge, the bar waits for the pointer to go somewhere once it is off the edge; where
    // the moves stand in for the trigger, they tell when it went.
    if (m_revealedAtEdge && m_services.mouseMonitor.reportsMoves() && position && !touchesEdge(*position)) {
        m_revealedAtEdge = false;
        updateEdgeTrigger();
    }
    look(isDragging, position);
}

void DockWindowController::look(bool isDragging, const std::optional<QPointF>& position)
{
    m_trackedPosition = position;
    mouseMoved(isDragging, position);
    updateTracking(position);
}

void DockWindowController::mouseMoved(bool isDragging, const std::optional<QPointF>& position)
{
    if (!m_isRevealed) {
        m_isInteractive = false;
        considerReveal(position);
        return;
    }
    // While one of the program's menus is open the pointer belongs to the menu: nothing of the bar
    // under it grows or shows its name, and the bar stays where it is. The menu's closing takes the
    // pointer up again.
    if (QApplication::activePopupWidget()) {
        updatePointer(std::nullopt);
        m_hideTask.cancel();
        return;
    }
    // The panel spans the whole edge, but takes the mouse only over the bar and its magnification room
    // (where it draws); elsewhere clicks go to the windows below.
    const bool inside = isInside(position);
    m_isInteractive = inside;
    updatePointer(isDragging || !inside ? std::nullopt : position);
    if (!hidesAutomatically())
        return;
    if (!isHeld(inside || restsAtEdge(position))) {
        if (!m_hideTask.isActive())
            m_hideTask = m_services.scheduler.after(hideDelay, [this] { hideWhenDue(); });
        return;
    }
    m_hideTask.cancel();
}

bool DockWindowController::isInside(const std::optional<QPointF>& position) const
{
    return position && isInteractiveAt(*position) && !hasLeftUnseen(*position);
}

bool DockWindowController::restsAtEdge(const std::optional<QPointF>& position) const
{
    // Hidden there, the bar would come out again at once.
    return m_revealedAtEdge && position && touchesEdge(*position);
}

bool DockWindowController::isHeld(bool inside) const
{
    return inside || m_panel->isActiveWindow() || m_services.pointer.pressedButtons() != Qt::NoButton
        || m_isBusyElsewhere();
}

void DockWindowController::hideWhenDue()
{
    if (!m_isRevealed)
        return;
    // What keeps the bar may have come while the hide waited, with no move to tell of it: a popout
    // opened by a menu's command under a pointer at rest, by a key or by a screen reader, or a menu.
    // Whatever ends it looks at the pointer again (its window hides), and the hide starts anew.
    const auto position = m_services.pointer.position();
    if (!hidesAutomatically() || QApplication::activePopupWidget()
        || isHeld(isInside(position) || restsAtEdge(position))) {
        updateTracking(position);
        return;
    }
    conceal();
}

bool DockWindowController::hasLeftUnseen(const QPointF& position) const
{
    // The window system said the pointer left the panel or the edge strip, yet it is still seen where
    // it was then, on it: it went where the X server cannot follow it (a window of a Wayland program,
    // under XWayland), which keeps its last position. It counts as away until it is seen elsewhere
    // or comes back.
    return (m_leftPanelAt == position && isOverPanel(position))
        || (m_leftEdgeAt == position && touchesEdge(position));
}

bool DockWindowController::isOverPanel(const QPointF& point) const
{
    const QPointF content = ScreenCoordinates::screenToContent(point, m_panel->frame());
    return m_panel->inputRegion().contains(
        QPoint(int(std::floor(content.x())), int(std::floor(content.y()))));
}

void DockWindowController::updateTracking(const std::optional<QPointF>& position)
{
    // Over the panel its own events follow the pointer. Away from it the pointer is looked for while
    // it is within the bar's room but off what the bar draws, and while a hide is pending (it may
    // come back).
    const bool needed = m_isRevealed && !QApplication::activePopupWidget()
        && (m_isInteractive || m_hideTask.isActive()) && !(position && isOverPanel(*position));
    if (!needed) {
        m_trackTask.cancel();
        return;
    }
    if (!m_trackTask.isActive())
        m_trackTask = m_services.scheduler.every(pointerStepInterval, [this] { track(); });
}

void DockWindowController::track()
{
    const auto position = m_services.pointer.position();
    if (position == m_trackedPosition) {
        // A hide that ran meanwhile needs no more looks.
        updateTracking(position);
        return;
    }
    step(isDragging(position), position);
}

void DockWindowController::considerReveal(const std::optional<QPointF>& position)
{
    if (!hidesAutomatically() || !position || !touchesEdge(*position) || hasLeftUnseen(*position)) {
        m_edgeSince.reset();
        m_dwellTask.cancel();
        return;
    }
    const auto now = m_services.clock.monotonic();
    const auto since = m_edgeSince.value_or(now);
    m_edgeSince = since;
    // Over a full-screen window the bar comes out only for a pointer that rests at the edge, unless
    // the user wants it hidden anyway.
    const bool onlyForFullscreen = m_isInFullscreen && !m_model.layout().settings.autoHide;
    const std::chrono::nanoseconds dwell = onlyForFullscreen ? fullscreenDwell : Scheduler::Duration::zero();
    if (now - since >= dwell) {
        m_edgeSince.reset();
        m_dwellTask.cancel();
        if (!m_isRevealed) {
            // The pointer is at the edge, below the bar: the edge trigger stays to tell when it goes.
            m_revealedAtEdge = true;
            reveal();
        }
    } else if (!m_dwellTask.isActive()) {
        // A pointer at rest sends nothing more: the look at the end of the dwell is made here.
        const auto rest = std::chrono::ceil<Scheduler::Duration>(dwell - (now - since));
        m_dwellTask
            = m_services.scheduler.after(rest, [this] { considerReveal(m_services.pointer.position()); });
    }
}

bool DockWindowController::isOnAnotherScreen(const QPointF& point, const ScreenInfo& screen) const
{
    const QList<ScreenInfo> screens = m_services.screens.screens();
    return std::any_of(screens.cbegin(), screens.cend(),
        [&](const ScreenInfo& other) { return other.frame != screen.frame && onScreen(other.frame, point); });
}

std::optional<QRectF> DockWindowController::edgeTriggerArea() const
{
    const auto screen = this->screen();
    if (!screen)
        return std::nullopt;
    const QRectF whole = screen->frame;
    const QRectF bar = barFrameOnScreen();
    // Along the edge the strip stays on the Dock's screen: the pointer goes no further unless another
    // screen is there, and the strip would take that screen's clicks. Its pixels run from the lower
    // edge (included) up to the upper one (not included) across, and from just above the lower edge
    // up to the upper one (included) along a side, as onScreen() counts them.
    const double left = std::max(bar.left() - edgeOverhang, whole.left());
    const double right = std::min(bar.right() + edgeOverhang, whole.right() - innerEdgeInset);
    const double low = std::max(bar.top() - edgeOverhang, whole.top() + innerEdgeInset);
    const double high = std::min(bar.bottom() + edgeOverhang, whole.bottom());
    // Where another screen lies beyond the edge, the strip holds the points touchesEdge() accepts on
    // the Dock's own screen, and not one pixel of the screen beyond: it takes the clicks made on it.
    // Elsewhere it reaches a little beyond the screen too, where nothing is.
    const bool inner = hasScreenBeyondEdge(*screen, true);
    const double outward = inner ? -innerEdgeInset : edgeTriggerDepth;
    switch (edge()) {
    case DockEdge::bottom:
        return QRectF(QPointF(left, whole.top() - outward), QPointF(right, whole.top() + edgeReach));
    case DockEdge::left:
        return QRectF(QPointF(whole.left() - (inner ? 0 : edgeTriggerDepth), low),
            QPointF(whole.left() + edgeReach, high));
    case DockEdge::right:
        return QRectF(QPointF(whole.right() - edgeReach, low), QPointF(whole.right() + outward, high));
    }
    return std::nullopt;
}

void DockWindowController::updateEdgeTrigger()
{
    // The trigger stays after the bar came out at the edge only as long as the bar is out and hides by
    // itself.
    if (!m_isRevealed || !hidesAutomatically())
        m_revealedAtEdge = false;
    const bool shown = hidesAutomatically() && (!m_isRevealed || m_revealedAtEdge);
    const auto area = shown ? edgeTriggerArea() : std::nullopt;
    if (area != m_edgeTriggerArea) {
        m_edgeTriggerArea = area;
        m_services.edgeTrigger.setArea(area);
        if (!area)
            m_polledOnEdge = false;
        if (needsRegularPoll())
            startPolling();
    }
    // A panel beneath the Dock may have come or gone with the trigger where it was.
    updateMoveReports();
}

void DockWindowController::edgeEntered(const QPointF& position)
{
    m_leftEdgeAt.reset();
    // A touch heard of late (the program was busy) still counts where it was made: the pointer may
    // have gone on from the edge onto the hidden bar's place since, where it touches nothing.
    if (!m_isRevealed)
        considerReveal(position);
    const auto now = m_services.pointer.position();
    step(isDragging(now), now);
}

void DockWindowController::edgeLeft()
{
    // Come out at the edge, the bar now waits for the pointer to go somewhere.
    m_revealedAtEdge = false;
    const auto position = m_services.pointer.position();
    m_leftEdgeAt = position;
    step(isDragging(position), position);
    updateEdgeTrigger();
}

bool DockWindowController::touchesEdge(const QPointF& point) const
{
    const auto screen = this->screen();
    if (!screen)
        return false;
    // A pointer on the screen beyond an edge that two screens share is on its way there.
    if (isOnAnotherScreen(point, *screen))
        return false;
    const QRectF whole = screen->frame;
    const QRectF bar = barFrameOnScreen();
    const auto alongBar = [](double value, double low, double high) {
        return low - edgeOverhang <= value && value <= high + edgeOverhang;
    };
    // On a panel along the edge the Dock's own edge, where it sits on the panel, counts as well.
    const QRectF visible = visibleFrame(*screen);
    const bool onPanel = sitsOnPanel();
    const auto near = [](double value, double line) { return std::abs(value - line) <= edgeReach; };
    switch (edge()) {
    case DockEdge::bottom:
        return (point.y() <= whole.y() + edgeReach || (onPanel && near(point.y(), visible.y())))
            && alongBar(point.x(), bar.x(), bar.x() + bar.width());
    case DockEdge::left:
        return (point.x() <= whole.x() + edgeReach || (onPanel && near(point.x(), visible.x())))
            && alongBar(point.y(), bar.y(), bar.y() + bar.height());
    case DockEdge::right:
        return (point.x() >= whole.x() + whole.width() - edgeReach
                   || (onPanel && near(point.x(), visible.x() + visible.width())))
            && alongBar(point.y(), bar.y(), bar.y() + bar.height());
    }
    return false;
}

void DockWindowController::updatePointer(const std::optional<QPointF>& point)
{
    if (!point) {
        m_model.setPointer(std::nullopt);
        return;
    }
    const QPointF centre = barFrameOnScreen().center();
    // Along the bar: rightward on a bottom Dock, downward on a side Dock.
    m_model.setPointer(edge() == DockEdge::bottom ? point->x() - centre.x() : centre.y() - point->y());
}

void DockWindowController::followKeyboard(QWidget& pressed, const QMouseEvent& press)
{
    // The panel never takes the keyboard by itself: only a press into a text field (a note) hands it
    // the keys, and a press anywhere else in the bar gives them back to the window that had them.
    if (std::exchange(m_lastPress, press.timestamp()) == press.timestamp())
        return;
    bool inText = false;
    for (const QWidget* at = &pressed; at && !inText; at = at->parentWidget())
        inText = at->testAttribute(Qt::WA_InputMethodEnabled) && at->isEnabled();
    QWindow* window = m_panel->windowHandle();
    if (!window)
        return;
    if (inText && !m_hasKeyboard) {
        m_hasKeyboard = true;
        m_formerFocus = m_services.panelWindowSystem.giveKeyboardFocus(*window, quint32(press.timestamp()));
    } else if (!inText) {
        returnKeyboard();
    }
}

void DockWindowController::returnKeyboard()
{
    if (!std::exchange(m_hasKeyboard, false))
        return;
    if (QWindow* window = m_panel->windowHandle())
        m_services.panelWindowSystem.returnKeyboardFocus(*window, std::exchange(m_formerFocus, std::nullopt));
}

void DockWindowController::conceal()
{
    returnKeyboard();
    m_isRevealed = false;
    m_isInteractive = false;
    m_revealedAtEdge = false;
    m_trackTask.cancel();
    m_awaitsFirstMove = false;
    updatePointer(std::nullopt);
    if (m_onConceal)
        m_onConceal();
    relayout(true);
    // A pointer already resting at the edge sends no move that would bring the bar back.
    considerReveal(m_services.pointer.position());
}

void DockWindowController::reveal()
{
    m_isRevealed = true;
    relayout(true);
}

// ---- Full screen ---------------------------------------------------------------------------------------

void DockWindowController::updateFullscreenState()
{
    const DockSettings& settings = m_model.layout().settings;
    if (settings.isDesktopWidget) {
        // A desktop widget pays no heed to full-screen windows.
        if (!m_isInFullscreen)
            return;
        m_isInFullscreen = false;
    } else {
        const bool fullscreen = frontmostIsFullscreen();
        if (fullscreen == m_isInFullscreen)
            return;
        m_isInFullscreen = fullscreen;
        // The bar steps aside for a full-screen window and no longer keeps the band, even where it
        // stays out under the pointer.
        updateReservedSpace();
        if (fullscreen) {
            const auto position = m_services.pointer.position();
            if ((position && isInteractiveAt(*position)) || !m_isRevealed) {
                // Out under the pointer, the bar stays above the full-screen window.
                updateOverFullscreen();
                return;
            }
            conceal();
            return;
        }
    }
    if (!settings.autoHide && !m_isRevealed)
        reveal();
    // A bar that stays out as full screen begins or ends.
    updateOverFullscreen();
}

void DockWindowController::updateOverFullscreen()
{
    // Window managers keep a full-screen window in front above every dock: the bar out over one is
    // shown above it, and goes back below it as soon as it hides or the full screen ends.
    const bool over = m_isRevealed && m_isInFullscreen && !m_model.layout().settings.isDesktopWidget;
    QWindow* window = m_panel->windowHandle();
    if (m_overFullscreenWindow && (!over || m_overFullscreenWindow != window))
        m_services.panelWindowSystem.setOverFullscreen(
            *std::exchange(m_overFullscreenWindow, nullptr), false);
    if (over && window && !m_overFullscreenWindow) {
        m_overFullscreenWindow = window;
        m_services.panelWindowSystem.setOverFullscreen(*window, true);
    }
}

bool DockWindowController::frontmostIsFullscreen() const
{
    const auto screen = this->screen();
    const auto frontmost = m_services.windowList.frontmostProcess();
    if (!screen || !frontmost || *frontmost == m_services.ownProcess)
        return false;
    const QRectF whole = screen->frame;
    const auto near = [](double a, double b) { return std::abs(a - b) < 1; };
    const QList<WindowInfo> windows = m_services.windowList.onScreenWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [&](const WindowInfo& window) {
        return window.pid == frontmost && window.isNormalLayer && near(window.frame.x(), whole.x())
            && near(window.frame.y(), whole.y()) && near(window.frame.width(), whole.width())
            && near(window.frame.height(), whole.height());
    });
}

// ---- Mouse buttons and scrolling ------------------------------------------------------------------------

void DockWindowController::buttonEvent(const MouseButtonEvent& event)
{
    const bool press = event.kind == MouseButtonEvent::Kind::press;
    // A click in another application closes the open folder stack.
    if (press && event.isElsewhere && (event.button == Qt::LeftButton || event.button == Qt::RightButton))
        m_model.setOpenStackID(std::nullopt);
    if (event.button == Qt::LeftButton) {
        if (press)
            m_pressOrigin = event.position;
        else
            m_pressOrigin.reset();
    }
    // A held button is followed by looking, as a drag over another window may report no moves.
    if (press)
        startPolling();
}

bool DockWindowController::handleScroll(const ScrollEvent& event)
{
    if (!m_isInteractive || m_model.layout().profiles().size() < 2)
        return false;
    const bool bottom = edge() == DockEdge::bottom;
    if (!event.withModifier) {
        // A bar at its longest scrolls its entries instead, and a wheel scrolls the bar.
        const double length = bottom ? m_barFrame.width() : m_barFrame.height();
        if (length >= m_model.maxLength() - 1 || !event.hasPreciseDeltas)
            return false;
        const double along = bottom ? event.delta.x() : event.delta.y();
        const double across = bottom ? event.delta.y() : event.delta.x();
        if (!(std::abs(along) > std::abs(across)))
            return false;
    }

    const auto now = m_services.clock.monotonic();
    if (event.hasPreciseDeltas) {
        using Phase = ScrollEvent::Phase;
        // Where the system tells no gesture phases, a pause between scrolls separates two gestures.
        const bool afterPause
            = event.phase == Phase::none && m_lastPreciseScroll && now - *m_lastPreciseScroll >= gesturePause;
        m_lastPreciseScroll = now;
        if (event.phase == Phase::began || afterPause) {
            m_scrollAccumulator = 0;
            m_didSwitchThisGesture = false;
        }
        m_scrollAccumulator += bottom && !event.withModifier ? event.delta.x() : event.delta.y();
        // However far one gesture goes, it switches once.
        if (!m_didSwitchThisGesture && std::abs(m_scrollAccumulator) > swipeDistance) {
            m_didSwitchThisGesture = true;
            m_model.switchProfile(qint64(m_scrollAccumulator < 0 ? 1 : -1));
        }
        if (event.phase == Phase::ended || event.phase == Phase::cancelled) {
            m_scrollAccumulator = 0;
            m_didSwitchThisGesture = false;
        }
        return true;
    }

    if ((!m_lastWheelSwitch || now - *m_lastWheelSwitch > wheelSwitchInterval) && event.delta.y() != 0) {
        m_lastWheelSwitch = now;
        m_model.switchProfile(qint64(event.delta.y() < 0 ? 1 : -1));
    }
    return true;
}

bool DockWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::Hide) {
        if (!widget->isWindow())
            return false;
        if (widget->windowType() == Qt::Popup) {
            // A menu opens (Qt counts it as open only after this event) or has just closed.
            if (type == QEvent::Show) {
                updatePointer(std::nullopt);
            } else {
                // Leaving the panel for the menu said nothing of where the pointer went.
                m_leftPanelAt.reset();
                followPointer();
            }
        } else if (widget == m_panel.get()) {
            if (type == QEvent::Show) {
                awaitFirstMove();
                // A new window knows nothing of the band yet.
                m_appliedReservedSpace.reset();
                updateReservedSpace();
            }
        } else if (type == QEvent::Hide && widget->windowType() != Qt::ToolTip && m_isRevealed
            && hidesAutomatically()) {
            // A popout, a preview or a folder stack closed: what kept the bar may be gone.
            followPointer();
        }
        return false;
    }
    if (widget->window() != m_panel.get())
        return false;
    switch (type) {
    case QEvent::Enter:
    case QEvent::Leave:
        // The pointer came onto the panel or left it, by whatever means.
        if (widget == m_panel.get()) {
            m_leftPanelAt.reset();
            if (type == QEvent::Leave)
                m_leftPanelAt = m_services.pointer.position();
            pointerMoved();
        }
        return false;
    case QEvent::MouseMove:
        m_leftPanelAt.reset();
        pointerMoved();
        return false;
    case QEvent::WindowDeactivate:
        // The panel gave the keyboard away, which kept the bar.
        if (widget == m_panel.get())
            followPointer();
        return false;
    case QEvent::MouseButtonPress:
        // Only the first delivery: a press passed on travels up the views as copies.
        if (event->spontaneous()) {
            const auto position = m_services.pointer.position();
            step(isDragging(position), position);
            followKeyboard(*widget, *static_cast<QMouseEvent*>(event));
        }
        return false;
    case QEvent::Wheel:
        // Only the first delivery: a scroll passed on travels up the views as copies.
        if (!event->spontaneous())
            return false;
        return handleScroll(ScrollEvent::from(*static_cast<QWheelEvent*>(event)));
    default:
        return false;
    }
}

} // namespace pelvane
