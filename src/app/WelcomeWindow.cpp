#include "app/WelcomeWindow.h"

#include "app/AppDelegate.h"
#include "app/welcome/WelcomeView.h"
#include "core/Texts.h"
#include "platform/Foreground.h"
#include "platform/UserDefaults.h"
#include "widgets/kit/CloseShortcut.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace pelvane {

WelcomeWindow::WelcomeWindow(Services services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{ }

WelcomeWindow::~WelcomeWindow()
{
    forgetWindow();
}

void WelcomeWindow::setModel(DockModel* model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    // A window made over another model goes with it.
    forgetWindow();
    m_model = model;
    if (model)
        connect(model, &QObject::destroyed, this, &WelcomeWindow::forgetWindow);
}

void WelcomeWindow::show()
{
    if (!m_model)
        return;
    m_services.defaults.setValue(AppDelegate::hasSeenWelcomeKey, true);
    if (!m_window)
        build();
    else
        m_view->rereadPermissions();
    // Shown again while in sight, it only comes to the front.
    if (!m_window->isVisible() && !m_counted) {
        m_services.foreground.enter();
        m_counted = true;
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void WelcomeWindow::build()
{
    m_window = std::make_unique<QWidget>(
        nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_window->setWindowTitle(Text::localized("Welcome to pelvane"));
    const QPointer<WelcomeWindow> weakSelf(this);
    m_view = new WelcomeView(*m_model, {m_services.loginItem, m_services.windowFrames}, [weakSelf] {
        if (weakSelf && weakSelf->m_window)
            weakSelf->m_window->close();
    });
    // As large as the view asks: 500 wide and as tall as its content; the user cannot resize it.
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_view);
    layout->activate();
    // It opens with the keyboard on "Get Started", which Return presses.
    m_view->getStartedButton()->setFocus(Qt::OtherFocusReason);
    // Escape and Ctrl+W close it as its close button does.
    new CloseShortcut(m_window.get());
    m_window->installEventFilter(this);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_window->move(screen->availableGeometry().center() - m_window->rect().center());
}

bool WelcomeWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Every way out of sight (the close button, "Get Started", a hide) ends the window's count; a
    // window manager minimizing it (a spontaneous hide) keeps it open.
    if (m_window && watched == m_window.get() && event->type() == QEvent::Hide && !event->spontaneous()
        && m_counted) {
        m_counted = false;
        m_services.foreground.leave();
    }
    return QObject::eventFilter(watched, event);
}

void WelcomeWindow::forgetWindow()
{
    if (!m_window)
        return;
    m_window->removeEventFilter(this);
    if (m_counted) {
        m_counted = false;
        m_services.foreground.leave();
    }
    m_view = nullptr;
    m_window.reset();
}

} // namespace pelvane
