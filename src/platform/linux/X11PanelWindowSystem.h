#pragma once

#include "platform/PanelWindowSystem.h"

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWindow>
#include <array>
#include <chrono>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

namespace pelvane {

class Clock;
class X11EventStream;

// Panels on an EWMH window manager: the dock window type (a normal window kept below the others for a
// desktop widget), sticky on every workspace, input and bounding shapes through XFixes and Shape,
// and a compositing manager found by its _NET_WM_CM_S<screen> selection (the window manager's own
// where the selection's owner is a window of the client that owns the window manager's check window).
// Does nothing without an X server. The compositing manager is followed as it comes and goes (owner
// changes of the selection, through XFixes), so asking whether one runs costs nothing. Reserved space
// is the window's _NET_WM_STRUT_PARTIAL, and _NET_WM_STRUT for window managers that know only the
// older form.
//
// A window manager that keeps docks in bars of its own along the top and bottom (i3) makes every dock
// window a bar as wide as its screen and reserves all of its height: there a dock is left unmanaged
// (kept above the window manager's windows, on every workspace), and its band at the bottom is
// reserved by a window of the band's size in the window manager's bar, showing the desktop's
// background beside the bar.
//
// A window manager keeps a full-screen window in front above every dock, whatever the dock asks: a dock
// over one is left unmanaged while it shows there, raised above the full-screen window, and so are the
// popouts and panels over the dock shown meanwhile; then each is handed back to the window manager. A
// window changes hands only while unmapped: a shown one is unmapped, let go by the window manager (its
// WM_STATE gone, and back on the root window), and mapped again, and Qt is not told of that unmap and
// map, which neither it nor the program asked for.
//
// A window manager forgets a window's state when the window is unmapped, at a moment of its choosing,
// and Qt makes a new native window when a window's screen goes away: so the level is given again to
// every new native window before it is mapped, and asked of the window manager again each time the
// window has been mapped. Regions are given in device pixels, again whenever the window comes onto a
// screen of another pixel ratio or gets a new native window; reserved space goes to a new native
// window too. Its strut counts from the edges of the monitors taken together, as window managers read
// struts, also where the framebuffer reaches beyond them: it changes with the screens, not with the
// root window's size.
//
// The desktop is read where it is kept: the struts (_NET_WM_STRUT_PARTIAL, else _NET_WM_STRUT) of
// every window in the window manager's client list but this program's own (its process's, and those
// of another Dock, whose band would otherwise push this one up and this one's it, without end),
// followed through property changes of each and of the list; and the window manager's work area,
// which counts only once the window manager has written it for the root window's present size, and
// only while there is one screen (it is one rectangle for the whole desktop). At each change of the
// list every listed window is read again as it is now: a program may have destroyed a window and made
// another under the same id (a panel reloading its settings) while this one did not look.
//
// A window manager's own panel (icewm's task bar) is in no client list: where it gives a strut on a
// window of its own, that window is found among the window manager's windows (those of the client that
// owns its check window, at most three levels below the root) whenever the window manager starts and
// each time it writes the work area, and its strut is followed as a listed window's is (icewm hiding
// its task bar sets the strut to nothing); the older strut reaches only as far along its edge as the
// window itself. A panel of its own without a strut shows only in the work
// area, and where this program's band covers it, not even there. A window manager that names itself
// on the root window (one started, or replacing another, or starting itself again) and one that
// changes the work area while this program's band covers its edge, without a band having changed in
// the second before, may keep other panels of its own now: the work area read while this program
// reserved nothing no longer counts, and the change is counted for the caller. So does one that
// writes the work area again unchanged with neither a band nor the client list changed in that second:
// its own panel may have come beneath this program's band, which hides it whole.
//
// The server gives the input focus only to a viewable window, and a window manager that frames a
// window maps the window inside its frame before it maps the frame: the window reports itself mapped
// (and Qt calls it exposed) while it cannot have the keyboard yet. The keyboard asked for a window
// just shown is given when the server reports the window visible.
class X11PanelWindowSystem final : public PanelWindowSystem, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // `clock` tells when the window manager's work area changed; it must outlive this.
    explicit X11PanelWindowSystem(const Clock& clock, QObject* parent = nullptr);
    ~X11PanelWindowSystem() override;

    void setLevel(QWindow& window, Level level) override;
    void setInputRegion(QWindow& window, const QRegion& region) override;
    void setDrawnRegion(QWindow& window, const std::optional<QRegion>& region) override;
    bool isCompositing() const override;
    bool shadowsFollowShape() const override;
    void setCastsNoShadow(QWindow& window) override;
    void setPlacedGeometry(QWindow& window, const QRect& geometry) override;
    void setOverFullscreen(QWindow& window, bool over) override;
    void setPopoutLevel(QWindow& window, QWindow& owner) override;
    void stackAbove(QWindow& window, QWindow& sibling) override;
    std::optional<quint64> giveKeyboardFocus(QWindow& window, quint32 serverTime) override;
    void returnKeyboardFocus(QWindow& window, std::optional<quint64> former) override;
    void setReservedSpace(QWindow& window, const std::optional<ReservedSpace>& space) override;
    std::optional<Desktop> desktop() const override;
    void catchUp() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where a shown window is on its way into the window manager's hands or out of them.
    enum class Passage {
        none,
        // Unmapped, until the window manager has let go of it.
        releasing,
        // Mapped again, until the server says it is.
        mapping,
    };

    // What a window was given, which it keeps through every map, every new native window and every
    // move to a screen of another pixel ratio.
    struct Panel {
        QPointer<QWindow> window;
        xcb_window_t native = XCB_WINDOW_NONE;
        std::optional<Level> level;
        std::optional<QRegion> input;
        std::optional<std::optional<QRegion>> drawn;
        std::optional<std::optional<ReservedSpace>> reserved;
        // The pixel ratio at which the regions were last given in device pixels.
        qreal ratio = 0;
        // The time of a keyboard request that waits for the window to become viewable.
        std::optional<quint32> pendingFocus;
        bool castsNoShadow = false;
        // Where the program last put the window.
        std::optional<QRect> placed;
        // Made a pixel lower once mapped and given its size again: the lower size, until the server
        // has reported the window at another size after it.
        struct Lowered {
            // In device pixels.
            QSize lower;
            // The first request's sequence number on Qt's connection.
            uint32_t lowering = 0;
            bool heard = false;
        };
        std::optional<Lowered> lowered;
        // A dock to be shown over another program's full-screen window.
        bool overFullscreen = false;
        // The window a popout stays over; none for any other window.
        QPointer<QWindow> owner;
        Passage passage = Passage::none;
        // The unmaps and maps of a passage that Qt is not told of: it would take the window for hidden
        // in between, and neither it nor the program asked for them.
        int unheardUnmaps = 0;
        int unheardMaps = 0;
    };

    // Struts by window.
    struct Strut;
    using Struts = QHash<xcb_window_t, std::optional<Strut>>;

    bool watchCompositingManager();
    void followCompositingManager();
    void watchDesktop();
    // Reads the client list; `again`: every listed window as it is now, also under an id known
    // already, else only the windows not known yet.
    void readClients(bool again);
    // Finds the window manager's own windows that carry a strut, and follows them.
    void readWindowManagerPanels();
    void readStruts(Struts& struts, xcb_window_t client);
    void takeStruts(Struts& struts, xcb_window_t client, const std::optional<QList<uint32_t>>& partial,
        const std::optional<QList<uint32_t>>& plain);
    void readWorkArea();
    std::optional<uint32_t> currentDesktop() const;
    // A change the window manager answers with a new work area: a band's or the root's.
    void explainsWorkArea();
    // What the window manager keeps of its own along the edges may be other now.
    void windowManagerChanged();
    // Where the window lies on the root window, in device pixels.
    std::optional<QRect> extentOnRoot(xcb_window_t window) const;
    // How far the other programs' bands reach in from each side (left, right, top, bottom).
    std::array<uint32_t, 4> deepestBands() const;
    void forgetOutdatedBareWorkArea();
    // Moves out to the root's edge each side of the bare work area that another program's band explains.
    void explainBareWorkArea();
    bool reservesSpace() const;
    QByteArray ownClass();
    // Whether a compositing manager runs, and whether it is the window manager itself.
    struct Compositing {
        bool on = false;
        bool byWindowManager = false;

        friend bool operator==(const Compositing&, const Compositing&) = default;
    };
    Compositing readCompositing(xcb_connection_t* c, int screenNumber) const;
    void handle(const xcb_generic_event_t& event);
    Panel& panelOf(QWindow& window);
    void selectEvents(const Panel& panel);
    void applyNoShadow(const Panel& panel);
    void resizeOnceMapped(Panel& panel);
    // Sees the panels' maps in the order Qt hears of everything else about them, and keeps from Qt
    // the window's size of the moment between the two requests of `resizeOnceMapped`.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    bool isViewable(xcb_window_t native);
    void givePendingFocus(Panel& panel);
    void requestLevel(xcb_window_t native, Level level);
    void applyRegions(Panel& panel);
    void applyInputRegion(QWindow& window, const QRegion& region);
    void applyDrawnRegion(QWindow& window, const std::optional<QRegion>& region);
    void applyReservedSpace(QWindow& window, const std::optional<ReservedSpace>& space);
    // Whether the window manager keeps docks in bars of its own (i3), as it names itself now.
    // What the running window manager is: whether it keeps docks in bars, and whether it restacks its
    // windows over those it leaves alone.
    void readWindowManagerKind();
    QByteArray readWindowManagerName();
    bool isUnmanagedDock(const Panel& panel) const;
    // Reserves the band through a window of its own in the window manager's bar; none gives it back.
    void reserveInBar(const std::optional<ReservedSpace>& space);
    // Stacks the windows the window manager leaves alone above all others: the docks, and over them
    // the popouts and panels over the dock.
    void raiseUnmanaged();
    // Whether the window is to be left out of the window manager's hands now: a dock where the window
    // manager keeps docks in bars, and a dock over a full-screen window with the popouts and panels
    // over it.
    bool wantsUnmanaged(const Panel& panel) const;
    bool isOverFullscreen() const;
    // Takes a window out of the window manager's hands, or gives it back, as wantsUnmanaged() says now.
    // A window's management changes only while it is unmapped: a shown one is unmapped, let go by the
    // window manager, and mapped again.
    void updateManagement(Panel& panel);
    void followPassage(Panel& panel);
    // The window manager has the window in hand: its WM_STATE says so.
    bool isManaged(xcb_window_t native) const;
    void mapAgain(Panel& panel);
    // Whether Qt is kept from hearing of the event (an unmap or a map of a passage).
    bool isUnheard(const xcb_generic_event_t& event);

    X11EventStream* m_events = nullptr;
    std::vector<Panel> m_panels;
    uint8_t m_xfixesFirstEvent = 0;
    bool m_watching = false;
    Compositing m_compositing;

    // Other programs' struts in device pixels from the root's edges, by client window.
    struct Strut {
        uint32_t left = 0, right = 0, top = 0, bottom = 0;
        uint32_t leftStart = 0, leftEnd = 0, rightStart = 0, rightEnd = 0;
        uint32_t topStart = 0, topEnd = 0, bottomStart = 0, bottomEnd = 0;
    };
    Struts m_clients;
    // The same of the window manager's own windows that carry a strut (none while it hides the panel).
    Struts m_windowManagerPanels;
    // Another Dock's windows in the client list: their bands are not counted (each Dock would push the
    // other up without end), but they explain the work area.
    QSet<xcb_window_t> m_otherDocks;
    QSize m_root;
    // The work area in device pixels and the root size it was written for, once the window manager
    // wrote it since the root last changed size; the same for the last one written while this
    // program reserved nothing.
    std::optional<QRect> m_workArea;
    std::optional<std::pair<QRect, QSize>> m_bareWorkArea;
    // That work area as the window manager wrote it.
    QRect m_bareWritten;
    // How deep the band of another program was that explained each side of that work area (left,
    // right, top, bottom; none where none did): once the bands at the side of this program's own band
    // reach less far, what lies beneath is no longer known, and the reading is dropped.
    std::array<std::optional<uint32_t>, 4> m_bareExplained {};
    // A work area that changes longer than this after the last change it answers, while this program's
    // band covers its edge, was changed by the window manager's own panels.
    static constexpr std::chrono::milliseconds answerTime {1000};
    const Clock& m_clock;
    std::optional<std::chrono::nanoseconds> m_explainedAt;
    // When the client list last changed.
    std::optional<std::chrono::nanoseconds> m_listChangedAt;
    // The workspace the work area was last read for.
    std::optional<uint32_t> m_currentDesktop;
    quint64 m_windowManagerChanges = 0;
    QByteArray m_ownClass;
    // The window manager keeps dock windows in bars of its own along the top and bottom of each
    // screen, as wide as the screen and as high as the window, and reads no strut (i3): a side dock
    // there would take the whole screen, and a dock reserves all it spans, see-through parts included.
    // There a dock is a window the window manager leaves alone (override-redirect), and its band is
    // reserved by a window of the band's own size in the window manager's bottom bar.
    bool m_docksInBars = false;
    bool m_restacksOverUnmanaged = false;
    xcb_window_t m_bandWindow = XCB_WINDOW_NONE;
    QRect m_bandPixels;
    bool m_desktopChanged = false;
    bool m_catchingUp = false;
};

} // namespace pelvane
