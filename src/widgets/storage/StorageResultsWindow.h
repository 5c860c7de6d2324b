#pragma once

#include "widgets/kit/WidgetContext.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace pelvane {

class Foreground;
class ForegroundDialogs;
class StorageService;
class Workspace;

// The one "Home Folder" window: the home scan's progress and result. It counts once in the
// application's foreground counter while it is open; closing it (its close button, Escape, Ctrl+W)
// leaves a running scan alone.
class StorageResultsWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize windowSize {380, 300};

    // What the window and the scan's confirmation work with; all outlive the window.
    struct Services {
        StorageService& service;
        ForegroundDialogs& dialogs;
        Foreground& foreground;
        Workspace* workspace = nullptr;
    };

    // Opens the window, or brings the open one to the front.
    static StorageResultsWindow* show(const Services& services);
    // The open window, if any.
    static StorageResultsWindow* current();

    // Runs `action` with the services of the context's model on a later turn of the event loop, once
    // the menu or popout that asked is gone: an alert's own event loop must not run inside their
    // handlers. Nothing runs when the model or the application's storage service is gone by then.
    static void queue(const WidgetContext& context, std::function<void(const Services&)> action);

    // Asks whether to scan the home folder; on "Scan" starts the scan and shows the window.
    static void confirmScan(const Services& services);

    ~StorageResultsWindow() override;

private:
    explicit StorageResultsWindow(const Services& services);

    Foreground& m_foreground;
};

} // namespace pelvane
