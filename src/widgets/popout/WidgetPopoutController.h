#pragma once

#include "core/bar/VisibleBar.h"
#include "platform/NextTurn.h"
#include "widgets/kit/WidgetContext.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace pelvane {

class CloseKeys;
class CurrentDesktop;
class MouseMonitor;
class PanelWindowSystem;
class PopoutNavigation;
class PopoutPanel;
class PopoutRoot;
class Screens;
struct MouseButtonEvent;

// The one popout panel above the Dock, in which a widget shows its details. It fills the panel with
// the popout of one widget item, keeps it placed beside the bar whenever its content changes size,
// and closes it on a click elsewhere, Escape or Control-W, a change of workspace, the Dock's
// concealment, the disappearance of its item, a request from its own content, or, once it has the
// keyboard, the keyboard going to another program. It follows the bar: wherever the bar goes (a
// change of the screen's mode or the framebuffer, its monitor gone, a panel come or gone beneath it), the
// popout is placed beside it again, within the room its screen has now. While it is closed it watches
// nothing.
class WidgetPopoutController : public QObject {
    Q_OBJECT
public:
    // Where the bar is drawn now; none while it is hidden.
    using BarLookup = std::function<std::optional<VisibleBar>()>;

    struct Services {
        Screens& screens;
        MouseMonitor& mouseMonitor;
        PanelWindowSystem& windowSystem;
        CloseKeys& closeKeys;
        CurrentDesktop& desktop;
    };

    // Space between the bar (or the widget, whichever reaches further) and the popout, and the least
    // distance to the screen's edges.
    static constexpr qreal gap = 8;
    static constexpr qreal margin = 8;

    // The services are kept by reference and must outlive the controller.
    explicit WidgetPopoutController(Services services, QObject* parent = nullptr);
    ~WidgetPopoutController() override;

    // The application's controller, which widget views toggle; none until one is set (tests set
    // their own).
    static WidgetPopoutController* shared();
    static void setShared(WidgetPopoutController* controller);

    const BarLookup& visibleBar() const { return m_visibleBar; }
    void setVisibleBar(BarLookup visibleBar) { m_visibleBar = std::move(visibleBar); }
    // The Dock window, over which the panel is stacked.
    void setDockWindow(QWidget* dock);

    // Whether the popout panel is on screen (the Dock stays shown while it is).
    virtual bool isPanelVisible() const;
    // Whether the popout of this widget item is open.
    bool isShowing(const QUuid& itemID) const;
    // Opens, or opens afresh at its root page, the popout of the context's item; anything but a
    // widget of a kind with a popout changes nothing. A popout open for another item is replaced.
    void show(const WidgetContext& context);
    // Closes the popout; harmless when none is open.
    virtual void close();
    // A widget's click: closes its own open popout, else opens it.
    void toggle(const WidgetContext& context);

    // The anchor view of a widget item in the bar; views gone since are forgotten here.
    void registerAnchor(QWidget* view, const QUuid& itemID);
    // The widget's rectangle on screen (screen coordinates); none without a live anchor in a window.
    std::optional<QRectF> anchorRect(const QUuid& itemID) const;

    PopoutPanel& panel() const { return *m_panel; }
    // The open item; none while closed.
    const std::optional<QUuid>& itemID() const { return m_itemID; }
    PopoutNavigation* navigation() const;
    PopoutRoot* root() const;
    // True once a text field in the panel has been given the keyboard, until the popout closes.
    bool hasKeyboard() const { return m_hasKeyboard; }
    // Gives the open popout the keyboard with the focus on its first control, for a popout opened
    // by a key or a screen reader: Tab goes through its controls, Escape closes it and gives the
    // keyboard back. A popout opened by the pointer does not call it and takes no keyboard.
    void giveKeyboard();

    // Sizes and moves the panel beside the bar; closes the popout when the bar is not shown.
    void place();
    // The bar moved or changed: the open popout is placed beside it again on a later turn, once the
    // Dock's window has taken its new place.
    void followBar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void installMonitors();
    void removeMonitors();
    void handleLocalClick(QWindow* window, const QPointF& globalPosition);
    void handleMouseMonitor(const MouseButtonEvent& event);
    void placeBesideTheBar();
    // Where the panel is to be, in Qt's global coordinates.
    QRect intendedGeometry() const;
    // Whether the panel lies where it is now within the screen of the bar.
    bool isOnTheBarsScreen() const;
    void takeKeyboard(quint32 serverTime);
    bool isInPanel(QWindow* window) const;

    Services m_services;
    BarLookup m_visibleBar;
    std::unique_ptr<PopoutPanel> m_panel;
    QPointer<QWidget> m_dockWindow;
    QPointer<PopoutRoot> m_root;
    QPointer<PopoutNavigation> m_navigation;
    std::optional<QUuid> m_itemID;
    // The Dock follows a change of the screens first; the popout looks after it.
    NextTurn m_followBar {[this] { placeBesideTheBar(); }};
    QHash<QUuid, QPointer<QWidget>> m_anchors;
    QList<QMetaObject::Connection> m_monitors;
    bool m_monitoring = false;
    // Whether a move of the panel by the window system may still be undone since the screens changed.
    bool m_mayMoveBack = false;
    bool m_hasKeyboard = false;
    std::optional<quint64> m_formerFocus;
    bool m_grabFailureLogged = false;
};

} // namespace pelvane
