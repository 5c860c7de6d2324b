/*
 * Shows the link editor in a single window and pairs the foreground's enter() on opening with a
 * leave() on closing. show() closes an open window before it creates the next, so the old one is
 * reported while the static pointers still name it. The delegate turns the Close event into
 * didClose(), which clears those pointers.
 */
#include "dock/links/LinkEditorWindow.h"

#include "core/Texts.h"
#include "dock/links/LinkEditor.h"
#include "model/DockModel.h"
#include "platform/Foreground.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace pelvane {

// Checks both pointers, so a delegate left from an earlier window cannot report the current one,
// and a second Close event after didClose() is not counted again. Returning false lets the window
// handle the close itself.
bool LinkEditorWindow::WindowDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && watched == s_window && s_delegate == this)
        didClose();
    return false;
}

void LinkEditorWindow::show(const DockItem& item, DockModel& model)
{
    if (s_window)
        s_window->close();

    auto* window = new QWidget(
        nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(Text::localized("Edit Link"));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The editor stores the callback, so it holds a weak pointer to the window.
    QPointer<QWidget> guard(window);
    layout->addWidget(new LinkEditor(
        item, model,
        [guard] {
            if (guard)
                guard->close();
        },
        window));
    window->adjustSize();

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    auto* delegate = new WindowDelegate(window);
    window->installEventFilter(delegate);
    s_window = window;
    s_delegate = delegate;
    s_foreground = &model.foreground();
    s_foreground->enter();
    // The editor works on the model; it does not outlive it.
    QObject::connect(&model, &QObject::destroyed, window, &QWidget::close);
    window->show();
    window->raise();
    window->activateWindow();
}

QWidget* LinkEditorWindow::window()
{
    return s_window;
}

void LinkEditorWindow::didClose()
{
    s_window = nullptr;
    s_delegate = nullptr;
    if (s_foreground)
        s_foreground->leave();
}

} // namespace pelvane
