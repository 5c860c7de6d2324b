#include "dock/window/DockWindowController.h"

#include "dock/window/DockHostingView.h"
#include "dock/window/DockPanel.h"
#include "dock/window/DockRootView.h"
#include "model/DockModel.h"
#include "platform/Clock.h"
#include "platform/MouseMonitor.h"
#include "platform/Pointer.h"
#include "platform/ScreenCoordinates.h"
#include "platform/SystemLog.h"
#include "platform/WindowList.h"
#include "widgets/kit/DockBackdrop.h"

#include <QApplication>
#include <QLineF>
#include <QMouseEvent>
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

    m_panel->setIgnoresMouseEvents(true);

    // One follow-up for any number of changes in a row.
    connect(&m_model, &DockModel::layoutChanged, this, [this] { m_followLayout.request(); });
    // The magnification room is part of where the panel takes the mouse.
    connect(&m_model, &DockModel::derivedChanged, this, &DockWindowController::updatePanelRegions);

    connect(&m_services.mouseMonitor, &MouseMonitor::buttonEvent, this, &DockWindowController::buttonEvent);
    connect(&m_services.mouseMonitor, &MouseMonitor::pointerMoved, this, &DockWindowController::pointerMoved);
    connect(&m_services.windowList, &WindowList::changed, this, &DockWindowController::updateFullscreenState);
    // A window that fills the screen before the Dock starts sends no news of it.
    m_fullscreenTask
        = m_services.scheduler.after(Scheduler::Duration::zero(), [this] { updateFullscreenState(); });
    if (needsRegularPoll()) {
        if (!m_services.mouseMonitor.reportsMoves())
            SystemLog::shared().write(QStringLiteral(
                "pelvane: the system reports no pointer moves; looking at the pointer 20 times a second"));
        startPolling();
    }
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);

    connect(&m_services.screens, &Screens::changed, this, [this] { relayout(false); });
}

DockWindowController::~DockWindowController()
{
    // The panel and its views go first, while everything they might call back into still exists.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
    disconnect(m_rootView, nullptr, this, nullptr);
    m_panel.reset();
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
            [&](const ScreenInfo& screen) { return screen.displayID == wanted; });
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
    const QRectF visible = screen->visibleFrame;
    const double thickness = std::max(barThickness(), minimumBarThickness) + m_rootView->gap()
        + magnificationRoom(m_model.derived()) + extraThickness;
    const double offset = revealed ? 0 : hiddenOffset;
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
    if (const auto screen = this->screen()) {
        const QRectF visible = screen->visibleFrame;
        const double length = edge() == DockEdge::bottom ? visible.width() : visible.height();
        // Setting it re-derives the bar, so only a new value is set.
        if (m_model.maxLength() != length - lengthMargin)
            m_model.setMaxLength(length - lengthMargin);
    }
    const QRectF target = frame(m_isRevealed);
    if (target != m_panel->frame() && m_onRelayout)
        m_onRelayout();
    const qreal alpha = m_isRevealed ? 1 : 0;
    updatePanelRegions();
    if (animated) {
        m_panel->animate(target, alpha, m_isRevealed ? DockPanel::revealDuration : DockPanel::hideDuration);
    } else {
        m_panel->setFrame(target);
        m_panel->setAlphaValue(alpha);
    }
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
    if (barThickness() != oldThickness)
        relayout(false);
}

void DockWindowController::updatePanelRegions()
{
    m_panel->setInteractiveRect(ScreenCoordinates::screenToContent(interactiveRect(), frame(true)));
    if (m_appliedOpaqueRect != m_barFrame) {
        m_appliedOpaqueRect = m_barFrame;
        m_panel->setOpaqueRect(m_barFrame, DockBackdrop::barCornerRadius);
    }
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
    return WindowPlacement {barFrameOnScreen(), screen->visibleFrame, settings.edge};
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

// ---- The layout ----------------------------------------------------------------------------------------

void DockWindowController::followLayout()
{
    applyLevel();
    m_rootView->setEdge(edge());
    // Turning auto-hide off brings the bar back.
    if (!hidesAutomatically())
        m_isRevealed = true;
    relayout(false);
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
    return !m_services.mouseMonitor.reportsMoves() || !m_services.windowList.reportsChanges();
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
    // Where the system reports no moves, a move seen here stands for one, before the regular checks,
    // as a move that arrives between two polls would.
    if (!m_services.mouseMonitor.reportsMoves() && buttons == Qt::NoButton && position != m_polledPosition)
        mouseMoved(false, position);
    m_polledPosition = position;

    if (buttons != Qt::NoButton)
        mouseMoved(isDragging(position), position);
    else if (!m_isRevealed)
        considerReveal(position);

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
    mouseMoved(isDragging(position), position);
    m_stepTask = m_services.scheduler.after(pointerStepInterval, [this] {
        if (std::exchange(m_movedSinceStep, false))
            pointerMoved();
    });
}

void DockWindowController::mouseMoved(bool isDragging, const std::optional<QPointF>& position)
{
    if (!m_isRevealed) {
        if (m_isInteractive) {
            m_isInteractive = false;
            m_panel->setIgnoresMouseEvents(true);
        }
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
    // The panel spans the whole edge: only the bar and its magnification room take clicks, elsewhere
    // they go to the windows below.
    const bool inside = position && isInteractiveAt(*position);
    if (inside != m_isInteractive) {
        m_isInteractive = inside;
        m_panel->setIgnoresMouseEvents(!inside);
    }
    updatePointer(isDragging || !inside ? std::nullopt : position);
    if (!hidesAutomatically())
        return;
    if (!m_panel->isActiveWindow() && m_services.pointer.pressedButtons() == Qt::NoButton && !inside
        && !m_isBusyElsewhere()) {
        if (!m_hideTask.isActive())
            m_hideTask = m_services.scheduler.after(hideDelay, [this] {
                if (m_isRevealed)
                    conceal();
            });
        return;
    }
    m_hideTask.cancel();
}

void DockWindowController::considerReveal(const std::optional<QPointF>& position)
{
    if (!hidesAutomatically() || !position || !touchesEdge(*position)) {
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
        if (!m_isRevealed)
            reveal();
    } else if (!m_dwellTask.isActive()) {
        // A pointer at rest sends nothing more: the look at the end of the dwell is made here.
        const auto rest = std::chrono::ceil<Scheduler::Duration>(dwell - (now - since));
        m_dwellTask
            = m_services.scheduler.after(rest, [this] { considerReveal(m_services.pointer.position()); });
    }
}

bool DockWindowController::touchesEdge(const QPointF& point) const
{
    const auto screen = this->screen();
    if (!screen)
        return false;
    const QRectF whole = screen->frame;
    const QRectF bar = barFrameOnScreen();
    const auto alongBar = [](double value, double low, double high) {
        return low - edgeOverhang <= value && value <= high + edgeOverhang;
    };
    switch (edge()) {
    case DockEdge::bottom:
        return point.y() <= whole.y() + edgeReach && alongBar(point.x(), bar.x(), bar.x() + bar.width());
    case DockEdge::left:
        return point.x() <= whole.x() + edgeReach && alongBar(point.y(), bar.y(), bar.y() + bar.height());
    case DockEdge::right:
        return point.x() >= whole.x() + whole.width() - edgeReach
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
        if (fullscreen) {
            const auto position = m_services.pointer.position();
            if ((position && isInteractiveAt(*position)) || !m_isRevealed)
                return;
            conceal();
            return;
        }
    }
    if (!settings.autoHide && !m_isRevealed)
        reveal();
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
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
        // A menu opens (Qt counts it as open only after this event) or has just closed.
        const auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->windowType() == Qt::Popup) {
            if (type == QEvent::Show)
                updatePointer(std::nullopt);
            else {
                const auto position = m_services.pointer.position();
                mouseMoved(
                    m_services.pointer.pressedButtons() != Qt::NoButton && isDragging(position), position);
            }
        }
        return false;
    }
    if (type == QEvent::MouseButtonPress && event->spontaneous() && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == m_panel.get()) {
        followKeyboard(*static_cast<QWidget*>(watched), *static_cast<QMouseEvent*>(event));
        return false;
    }
    if ((type != QEvent::MouseMove && type != QEvent::Wheel) || !watched->isWidgetType()
        || static_cast<QWidget*>(watched)->window() != m_panel.get())
        return false;
    if (type == QEvent::Wheel) {
        // Only the first delivery: a scroll passed on travels up the views as copies.
        if (!event->spontaneous())
            return false;
        return handleScroll(ScrollEvent::from(*static_cast<QWheelEvent*>(event)));
    }
    // Reported moves cover the panel as well.
    if (m_services.mouseMonitor.reportsMoves())
        return false;
    const auto* move = static_cast<QMouseEvent*>(event);
    const auto position = m_services.pointer.position();
    mouseMoved(move->buttons() != Qt::NoButton && isDragging(position), position);
    return false;
}

} // namespace pelvane
