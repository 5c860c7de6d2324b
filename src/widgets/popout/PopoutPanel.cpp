/*
 * Turns a borderless top-level widget into a popout window by passing its level, place, stacking
 * and drawn outline to the window system. The constructor makes the native window, so owner and
 * frame can be given while the panel is still hidden, and showing it passes level, outline and
 * geometry again. Key presses that reach the panel close the popout, press the focused button or
 * go on to QWidget.
 */
#include "widgets/popout/PopoutPanel.h"

#include "platform/PanelWindowSystem.h"
#include "platform/ScreenCoordinates.h"
#include "widgets/kit/DockBackdrop.h"
#include "widgets/kit/HoverHelp.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QWindow>

namespace pelvane {

namespace {

// X11's Lock modifier bit: Caps Lock.
constexpr quint32 capsLockBit = 0x2;

} // namespace

PopoutPanel::PopoutPanel(PanelWindowSystem& windowSystem)
    : QWidget(nullptr,
        Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint)
    , m_windowSystem(windowSystem)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    showHelpWhileInactive(this);
    setWindowTitle(QStringLiteral("Popout"));
    winId(); // the native window exists from here on, so its kind is set before it is shown
}

void PopoutPanel::setOwner(QWidget* owner)
{
    m_owner = owner;
    // Sends nothing while the owner has no native window; showEvent tries again, so the owner may
    // be set early.
    applyLevel();
}

void PopoutPanel::setContentView(QWidget* content)
{
    // Setting the same view again must stop here, or the view would be hidden and deleted below.
    if (m_content == content)
        return;
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    if (m_content) {
        m_content->setParent(this);
        m_content->setGeometry(rect());
        // Changing a widget's parent hides it, so it has to be shown again.
        m_content->show();
    }
}

void PopoutPanel::setFrame(const QRectF& frame)
{
    m_frame = frame;
    const QRectF qt = ScreenCoordinates::ofPrimaryScreen().fromScreen(frame);
    // Position and size are rounded separately: x 10.4 and width 20.4 become 10 and 20. m_frame
    // keeps the unrounded frame for frame().
    setGeometry(QRect(qRound(qt.x()), qRound(qt.y()), qRound(qt.width()), qRound(qt.height())));
    if (windowHandle())
        m_windowSystem.setPlacedGeometry(*windowHandle(), geometry());
}

void PopoutPanel::orderFront()
{
    show();
    raise();
    // Comes after show(), whose showEvent has set the level by then.
    if (m_owner && m_owner->windowHandle() && windowHandle())
        m_windowSystem.stackAbove(*windowHandle(), *m_owner->windowHandle());
}

bool PopoutPanel::isCloseKey(int key, Qt::KeyboardModifiers modifiers, quint32 nativeModifiers)
{
    if (key == Qt::Key_Escape)
        return true;
    // The equality rules out further modifiers, so Control-Shift-W does not match. Qt's modifiers
    // leave out Caps Lock, hence the native bits: 0x4 (Control) passes, 0x6 (Control and Lock)
    // does not.
    return key == Qt::Key_W && (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier
        && !(nativeModifiers & capsLockBit);
}

void PopoutPanel::showEvent(QShowEvent* event)
{
    // Given again before every mapping: window managers forget a hidden window's kind and state.
    applyLevel();
    updateDrawnRegion();
    if (windowHandle())
        m_windowSystem.setPlacedGeometry(*windowHandle(), geometry());
    QWidget::showEvent(event);
}

void PopoutPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages the content, so it is fitted by hand.
    if (m_content)
        m_content->setGeometry(rect());
    updateDrawnRegion();
}

void PopoutPanel::keyPressEvent(QKeyEvent* event)
{
    if (isCloseKey(event->key(), event->modifiers(), event->nativeModifiers())) {
        // The key is used up even when no close callback is set.
        event->accept();
        if (m_onClose)
            m_onClose();
        return;
    }
    // Return and Enter press the button in focus as Space does (a button leaves them to its window).
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & ~Qt::KeypadModifier)) {
        // With no focused widget, or one that is not an enabled button, the key goes on to
        // QWidget.
        if (auto* button = qobject_cast<QAbstractButton*>(focusWidget()); button && button->isEnabled()) {
            event->accept();
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void PopoutPanel::applyLevel()
{
    if (m_owner && windowHandle() && m_owner->windowHandle())
        m_windowSystem.setPopoutLevel(*windowHandle(), *m_owner->windowHandle());
}

void PopoutPanel::updateDrawnRegion()
{
    if (!windowHandle())
        return;
    m_windowSystem.setDrawnShape(
        *windowHandle(), DockBackdrop::shape(size(), DockBackdrop::popoutCornerRadius));
}

} // namespace pelvane
