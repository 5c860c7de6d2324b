/*
 * Keeps the scan's results in at most one window and asks before a scan starts. show() makes the
 * window or raises the open one, and the view inside calls back into confirmScan() to scan again.
 * queue() puts an action off to a later turn of the event loop and gathers the services it needs
 * only then.
 */
#include "widgets/storage/StorageResultsWindow.h"

#include "core/Texts.h"
#include "model/DockModel.h"
#include "platform/Foreground.h"
#include "platform/ForegroundDialogs.h"
#include "platform/Workspace.h"
#include "widgets/kit/CloseShortcut.h"
#include "widgets/storage/StorageResultsView.h"
#include "widgets/storage/StorageService.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace pelvane {

namespace {

// Turns null by itself when the window is destroyed, so show() then makes a new one.
QPointer<StorageResultsWindow> openWindow;

} // namespace

StorageResultsWindow::StorageResultsWindow(const Services& services)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_foreground(services.foreground)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Text::localized("Home Folder"));
    setFixedSize(windowSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Workspace* workspace = services.workspace;
    // The handler copies Services, because queue() passes a temporary that is gone after the call.
    // The copy still refers to the same service objects.
    layout->addWidget(new StorageResultsView(services.service,
        {
            .confirmScan = [services] { confirmScan(services); },
            .reveal =
                [workspace](const QString& url) {
                    if (workspace)
                        workspace->revealFile(url);
                },
        },
        this));
    // Needs the fixed size set above. On a free area of 1920 by 1080 at the origin, the centres
    // (959, 539) and (189, 149) put the top left corner at (770, 390).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Escape and Ctrl+W close it as its close button does.
    new CloseShortcut(this);
    // Paired with leave() in the destructor, which closing reaches because of WA_DeleteOnClose.
    m_foreground.enter();
}

StorageResultsWindow::~StorageResultsWindow()
{
    m_foreground.leave();
}

StorageResultsWindow* StorageResultsWindow::show(const Services& services)
{
    if (!openWindow)
        openWindow = new StorageResultsWindow(services);
    // Qualified because the static show() hides QWidget's own.
    openWindow->QWidget::show();
    openWindow->raise();
    openWindow->activateWindow();
    return openWindow;
}

void StorageResultsWindow::queue(const WidgetContext& context, std::function<void(const Services&)> action)
{
    // Holds the model weakly and nothing else of the context, which may be gone when the timer
    // fires.
    QTimer::singleShot(0, [model = QPointer<DockModel>(context.model), action = std::move(action)] {
        StorageService* service = StorageService::shared();
        if (!model || !service)
            return;
        action({*service, model->dialogs(), model->foreground(), model->workspace()});
    });
}

StorageResultsWindow* StorageResultsWindow::current()
{
    return openWindow;
}

void StorageResultsWindow::confirmScan(const Services& services)
{
    const AlertAnswer answer = services.dialogs.runAlert(Alert {
        .message = Text::localized("Scan your home folder?"),
        .informativeText = services.service.homeHasLibrary()
            ? Text::localized("pelvane adds up the size of each folder in your home folder, except Library. "
                              "This can take a few minutes.")
            : Text::localized(
                "pelvane adds up the size of each folder in your home folder. This can take a few minutes."),
        .buttons = {Text::localized("Scan"), Text::localized("Cancel")},
        .textField = std::nullopt,
    });
    // Any other answer leaves a running scan or an earlier result as it was.
    if (!answer.confirmed())
        return;
    // Started before the window is shown, so a new view opens on the progress page rather than on
    // the old state.
    services.service.startScan();
    show(services);
}

} // namespace pelvane
