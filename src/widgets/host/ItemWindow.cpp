#include "widgets/host/ItemWindow.h"

#include "model/DockModel.h"
#include "platform/Foreground.h"

#include <QScreen>

namespace pelvane {

ItemWindow::ItemWindow(WidgetContext context, const QString& title, QSize size)
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_context(std::move(context))
{
    setWindowTitle(title);
    setFixedSize(size);
}

void ItemWindow::opened(std::function<void()> forget)
{
    Foreground& foreground = m_context.model->foreground();
    // Every way of closing ends in done(), which emits finished once per close; the window is gone
    // after the first.
    connect(this, &QDialog::finished, this, [this, &foreground, forget = std::move(forget)] {
        disconnect(this, &QDialog::finished, this, nullptr);
        forget();
        foreground.leave();
        deleteLater();
    });
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    foreground.enter();
}

void ItemWindow::bringForward()
{
    show();
    raise();
    // The Dock's bar takes no focus; the window asks the window manager for it at the time of the
    // click that opened it.
    activateWindow();
}

} // namespace pelvane
