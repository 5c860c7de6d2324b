#include "widgets/popout/WidgetPopoutController.h"

#include "core/popout/PopoutPlacement.h"
#include "core/widgets/WidgetKindSets.h"
#include "platform/CloseKeys.h"
#include "platform/CurrentDesktop.h"
#include "platform/MouseMonitor.h"
#include "platform/PanelWindowSystem.h"
#include "platform/ScreenCoordinates.h"
#include "platform/Screens.h"
#include "platform/SystemLog.h"
#include "widgets/popout/PopoutNavigation.h"
#include "widgets/popout/PopoutPanel.h"
#include "widgets/popout/PopoutRoot.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>
#include <utility>

namespace pelvane {

namespace {

WidgetPopoutController* sharedController = nullptr;

// The screen the bar is on with its top cut below the desktop's top panels; the bar itself when
// there is no screen.
QRectF placementArea(const QList<ScreenInfo>& screens, const QRectF& bar)
{
    if (screens.isEmpty())
        return bar;
    const ScreenInfo* chosen = &screens.first();
    for (const ScreenInfo& screen : screens) {
        if (screen.frame.intersects(bar)) {
            chosen = &screen;
            break;
        }
    }
    const QRectF& frame = chosen->frame;
    const qreal visibleTop = chosen->visibleFrame.y() + chosen->visibleFrame.height();
    return QRectF(frame.x(), frame.y(), frame.width(), visibleTop - frame.y());
}

} // namespace

WidgetPopoutController::WidgetPopoutController(Services services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_visibleBar([] { return std::optional<VisibleBar>(); })
    , m_panel(std::make_unique<PopoutPanel>(services.windowSystem))
{
    const QPointer<WidgetPopoutController> weakSelf(this);
    m_panel->setOnClose([weakSelf] {
        if (weakSelf)
            weakSelf->close();
    });
}

WidgetPopoutController::~WidgetPopoutController()
{
    removeMonitors();
    if (sharedController == this)
        sharedController = nullptr;
}

WidgetPopoutController* WidgetPopoutController::shared()
{
    return sharedController;
}

void WidgetPopoutController::setShared(WidgetPopoutController* controller)
{
    sharedController = controller;
}

void WidgetPopoutController::setDockWindow(QWidget* dock)
{
    m_dockWindow = dock;
    m_panel->setOwner(dock);
}

PopoutNavigation* WidgetPopoutController::navigation() const
{
    return m_navigation;
}

PopoutRoot* WidgetPopoutController::root() const
{
    return m_root;
}

bool WidgetPopoutController::isPanelVisible() const
{
    return m_panel->isVisible();
}

bool WidgetPopoutController::isShowing(const QUuid& itemID) const
{
    return m_panel->isVisible() && m_itemID == itemID;
}

void WidgetPopoutController::show(const WidgetContext& context)
{
    const DockItem& item = context.item;
    if (!context.model || !item.kind.is(DockItem::Kind::Case::widget)
        || !WidgetKindSets::hasPopout(item.kind.widgetKind))
        return;
    const WidgetKind kind = item.kind.widgetKind;
    m_itemID = item.id;

    if (m_navigation)
        m_navigation->deleteLater();
    auto* navigation = new PopoutNavigation(this);
    navigation->setTitle(title(kind));
    navigation->setCanCustomize(WidgetKindSets::canCustomize(kind));
    m_navigation = navigation;
    // A screen reader announces the popout by what it shows: the kind's title, or the page on top.
    const auto announce = [panel = m_panel.get(), navigation] {
        const QList<PopoutNavigation::Page>& pages = navigation->pages();
        panel->setAccessibleName(pages.isEmpty() ? navigation->title() : pages.constLast().title);
    };
    connect(navigation, &PopoutNavigation::titleChanged, m_panel.get(), announce);
    connect(navigation, &PopoutNavigation::pagesChanged, m_panel.get(), announce);
    announce();

    const QPointer<WidgetPopoutController> weakSelf(this);
    auto* root = new PopoutRoot(item.id, *context.model, *navigation, [weakSelf] {
        if (weakSelf)
            weakSelf->close();
    });
    root->setOnSizeChange([weakSelf] {
        if (weakSelf)
            weakSelf->place();
    });
    m_root = root;
    m_panel->setContentView(root);

    place();
    // Placing found no bar and closed the popout again: nothing is shown and nothing watched.
    if (!m_itemID)
        return;
    m_panel->orderFront();
    installMonitors();
}

void WidgetPopoutController::close()
{
    if (!m_itemID && !m_panel->isVisible())
        return;
    m_itemID.reset();
    removeMonitors();
    m_panel->hide();
    if (m_hasKeyboard && m_panel->windowHandle())
        m_services.windowSystem.returnKeyboardFocus(*m_panel->windowHandle(), m_formerFocus);
    m_hasKeyboard = false;
    m_formerFocus.reset();
    // Content closing the popout is still handling its event: it goes on a later turn.
    m_panel->setContentView(nullptr);
    m_root = nullptr;
    if (m_navigation)
        m_navigation->deleteLater();
    m_navigation = nullptr;
}

void WidgetPopoutController::toggle(const WidgetContext& context)
{
    if (isShowing(context.item.id))
        close();
    else
        show(context);
}

void WidgetPopoutController::registerAnchor(QWidget* view, const QUuid& itemID)
{
    m_anchors.insert(itemID, view);
    m_anchors.removeIf([](const auto& entry) { return entry.value().isNull(); });
}

std::optional<QRectF> WidgetPopoutController::anchorRect(const QUuid& itemID) const
{
    const QPointer<QWidget> view = m_anchors.value(itemID);
    if (!view || !view->window()->windowHandle())
        return std::nullopt;
    const QRectF global(QPointF(view->mapToGlobal(QPoint(0, 0))), QSizeF(view->size()));
    return ScreenCoordinates::ofPrimaryScreen().toScreen(global);
}

void WidgetPopoutController::place()
{
    if (!m_itemID || !m_root)
        return;
    const std::optional<VisibleBar> bar = m_visibleBar ? m_visibleBar() : std::nullopt;
    if (!bar) {
        close();
        return;
    }
    const QSizeF size = m_root->sizeHint();
    const QRectF anchor = anchorRect(*m_itemID).value_or(bar->frame);
    const QRectF area = placementArea(m_services.screens.screens(), bar->frame);
    const QRectF frame = PopoutPlacement::frame(size, anchor, bar->frame, bar->edge, area, gap, margin);
    // Size changes are announced far more often than the size really changes.
    if (frame != m_panel->frame())
        m_panel->setFrame(frame);
}

void WidgetPopoutController::installMonitors()
{
    removeMonitors();
    m_monitoring = true;
    qApp->installEventFilter(this);
    m_monitors << connect(&m_services.mouseMonitor, &MouseMonitor::buttonEvent, this,
        &WidgetPopoutController::handleMouseMonitor);
    m_monitors << connect(
        &m_services.desktop, &CurrentDesktop::changed, this, &WidgetPopoutController::close);
    m_monitors << connect(&m_services.closeKeys, &CloseKeys::pressed, this, &WidgetPopoutController::close);
    m_monitors << connect(&m_services.screens, &Screens::changed, this, [this] {
        m_mayMoveBack = true;
        m_followBar.request();
    });
    // The window manager wrote its work area anew, and may have pushed the popout into it.
    m_monitors << connect(&m_services.windowSystem, &PanelWindowSystem::desktopChanged, this, [this] {
        m_mayMoveBack = true;
        m_followBar.request();
    });
    // The keyboard it was given went to another program: a click into one of its windows, which the
    // mouse monitor does not hear of when that window belongs to a Wayland program (under XWayland).
    m_monitors << connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        if (m_hasKeyboard && !focus)
            close();
    });
    m_services.desktop.setWatching(true);
    if (!m_services.closeKeys.grab() && !m_grabFailureLogged) {
        m_grabFailureLogged = true;
        SystemLog::shared().write(
            QStringLiteral("pelvane: could not hold Escape and Control-W for the popout; they close it only "
                           "while it has the keyboard"));
    }
}

void WidgetPopoutController::removeMonitors()
{
    if (!m_monitoring)
        return;
    m_monitoring = false;
    if (qApp)
        qApp->removeEventFilter(this);
    for (const QMetaObject::Connection& connection : std::as_const(m_monitors))
        disconnect(connection);
    m_monitors.clear();
    m_followBar.cancel();
    m_services.desktop.setWatching(false);
    m_services.closeKeys.release();
}

bool WidgetPopoutController::eventFilter(QObject* watched, QEvent* event)
{
    // The window system moved the panel away from beside the bar after a change of the screens or of
    // the work area: its screen went, or the window manager pushed it into the work area it made of the
    // new screens (one it may have got wrong, as where the framebuffer is larger than the monitor). The
    // move may come after the program heard of the change. It goes back beside the bar, once per
    // change; moved off the bar's screen once more, it closes.
    if (event->type() == QEvent::Move && watched == m_panel.get() && m_itemID
        && m_panel->geometry() != intendedGeometry()) {
        if (std::exchange(m_mayMoveBack, false))
            m_followBar.request();
        else if (!isOnTheBarsScreen())
            close();
        return false;
    }
    // The Dock's window took its new place as the window system has it, which is where the widget is
    // found: its place read before (the screens changed first, say) may have been a mix of old and new.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched == m_dockWindow
        && m_itemID) {
        m_followBar.request();
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress || !m_itemID)
        return false;
    auto* press = static_cast<QMouseEvent*>(event);
    if (auto* window = qobject_cast<QWindow*>(watched)) {
        // Once per click, as the window system delivers it, before any widget sees it.
        handleLocalClick(window, press->globalPosition());
    } else if (auto* widget = qobject_cast<QWidget*>(watched)) {
        if (!m_hasKeyboard && widget->window() == m_panel.get()
            && widget->testAttribute(Qt::WA_InputMethodEnabled))
            takeKeyboard(quint32(press->timestamp()));
    }
    return false;
}

bool WidgetPopoutController::isInPanel(QWindow* window) const
{
    // Menus opened from the popout (a picker's list) are transient for it and count as inside.
    for (QWindow* at = window; at; at = at->transientParent())
        if (at == m_panel->windowHandle())
            return true;
    return false;
}

void WidgetPopoutController::handleLocalClick(QWindow* window, const QPointF& globalPosition)
{
    if (isInPanel(window))
        return;
    // An alert the popout's content asked (a confirmation, a failure) is answered without leaving the
    // page that asked it.
    if (window->isModal())
        return;
    // A click on the widget that owns the popout: its own toggle closes it.
    const QPointF point = ScreenCoordinates::ofPrimaryScreen().toScreen(globalPosition);
    if (const auto anchor = anchorRect(*m_itemID); anchor && anchor->contains(point))
        return;
    close();
}

void WidgetPopoutController::handleMouseMonitor(const MouseButtonEvent& event)
{
    // Clicks in the program's own windows come through the event filter.
    if (event.kind == MouseButtonEvent::Kind::press && event.isElsewhere)
        close();
}

void WidgetPopoutController::followBar()
{
    if (m_itemID)
        m_followBar.request();
}

void WidgetPopoutController::placeBesideTheBar()
{
    if (!m_itemID)
        return;
    // Wherever the bar went, the popout goes beside it, or closes with it hidden.
    place();
    // The window system moves a window whose screen went onto one that remains: the panel goes back
    // beside the bar even when its frame was not to change. That was the move back of this change.
    if (m_itemID && m_panel->geometry() != intendedGeometry()) {
        m_mayMoveBack = false;
        m_panel->setFrame(m_panel->frame());
    }
}

bool WidgetPopoutController::isOnTheBarsScreen() const
{
    const std::optional<VisibleBar> bar = m_visibleBar ? m_visibleBar() : std::nullopt;
    if (!bar)
        return false;
    const QRectF panel = ScreenCoordinates::ofPrimaryScreen().toScreen(QRectF(m_panel->geometry()));
    return placementArea(m_services.screens.screens(), bar->frame).contains(panel);
}

QRect WidgetPopoutController::intendedGeometry() const
{
    const QRectF qt = ScreenCoordinates::ofPrimaryScreen().fromScreen(m_panel->frame());
    return QRect(qRound(qt.x()), qRound(qt.y()), qRound(qt.width()), qRound(qt.height()));
}

void WidgetPopoutController::giveKeyboard()
{
    if (!m_itemID || !m_panel->isVisible())
        return;
    if (!m_hasKeyboard)
        takeKeyboard(0); // no input event to take a time from: the server's current time
    // The first control Tab reaches; it shows its ring once the window system activates the panel.
    for (QWidget* at = m_panel->nextInFocusChain(); at && at != m_panel.get(); at = at->nextInFocusChain()) {
        if ((at->focusPolicy() & Qt::TabFocus) && at->isEnabled() && at->isVisibleTo(m_panel.get())) {
            at->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void WidgetPopoutController::takeKeyboard(quint32 serverTime)
{
    if (!m_panel->windowHandle())
        return;
    m_hasKeyboard = true;
    m_formerFocus = m_services.windowSystem.giveKeyboardFocus(*m_panel->windowHandle(), serverTime);
    // The panel's own key handler sees Escape and Control-W now.
    m_services.closeKeys.release();
}

} // namespace pelvane
