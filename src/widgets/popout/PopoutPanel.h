#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>

namespace pelvane {

class PanelWindowSystem;

// The one window in which widget popouts show: borderless, see-through around its card, on every
// workspace, above normal windows and stacked over the Dock window that owns it. It is shown without
// taking the keyboard, so opening it, hovering it or clicking its buttons leaves the active window
// as it was; only a text field asks for the keyboard (through the controller), or a popout opened
// by a key or a screen reader. Escape and Control-W close it while it has the keyboard; Return and
// Enter press the button in focus. Without a compositing manager only its card is drawn.
//
// Its frame is in screen coordinates (origin at the bottom-left of the primary screen, y upward).
class PopoutPanel final : public QWidget {
    Q_OBJECT
public:
    // The window system is kept by reference and must outlive the panel.
    explicit PopoutPanel(PanelWindowSystem& windowSystem);

    // The window the panel stays over; none before the Dock exists.
    void setOwner(QWidget* owner);
    QWidget* owner() const { return m_owner; }

    // The view that fills the panel; the panel takes it over and lets go of the previous one with
    // deleteLater(), since the old view may be handling the event that replaced it.
    QWidget* contentView() const { return m_content; }
    void setContentView(QWidget* content);

    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF& frame);

    // Shows the panel over its owner without activating it.
    void orderFront();

    // Called for Escape and Control-W.
    void setOnClose(std::function<void()> onClose) { m_onClose = std::move(onClose); }

    // Whether a key press asks to close: Escape, or Control-W with no other modifier and without
    // Caps Lock (`nativeModifiers` as X11 gives them, Caps Lock being its Lock bit).
    static bool isCloseKey(int key, Qt::KeyboardModifiers modifiers, quint32 nativeModifiers);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyLevel();
    void updateDrawnRegion();

    PanelWindowSystem& m_windowSystem;
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_content;
    QRectF m_frame;
    std::function<void()> m_onClose;
};

} // namespace pelvane
