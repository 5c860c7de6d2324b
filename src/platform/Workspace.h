#pragma once

#include "core/Error.h"
#include "platform/RunningApplication.h"

#include <QList>
#include <QObject>
#include <functional>
#include <optional>

namespace pelvane {

// The desktop's running applications and its ways of opening things: the services the Dock asks
// to launch, bring forward, hide and quit applications, and to open files, folders and links.
// Everything here is for the main thread, and the signals arrive there.
class Workspace : public QObject {
    Q_OBJECT
public:
    // Called once, on the main thread, with the error when opening failed; possibly before
    // openApplication() returns.
    using Completion = std::function<void(std::optional<Error>)>;

    using QObject::QObject;

    // The running applications in the workspace's order (the order they started in).
    virtual QList<RunningApplication> runningApplications() const = 0;
    // The application in front, if any.
    std::optional<RunningApplication> frontmostApplication() const;

    // Opens a file, a folder or a link (URL text) with the application the user chose for it.
    // False when nothing could take it.
    virtual bool openURL(const QString& url) = 0;
    // Launches the application at `url` (file URL text of its bundle or desktop entry), or brings
    // it forward when it already runs.
    virtual void openApplication(const QString& url, Completion completion = {}) = 0;
    // Brings the application forward with its front window. False when it has nothing to show.
    virtual bool activate(qint32 pid) = 0;
    // Puts every window of the application away. False when it has none.
    virtual bool hide(qint32 pid) = 0;
    // Asks the application to quit as its own quit command would: it may ask the user first or
    // refuse. Never forces it. False when the request could not be made.
    virtual bool terminate(qint32 pid) = 0;
    // Shows the file or folder at `url` (file URL text) selected in a file manager window.
    virtual void revealFile(const QString& url) = 0;
    // The name the application at `url` (file URL text of its bundle or desktop entry) goes by, in
    // the user's language; none when the workspace does not know it, and then the file's name stands
    // for it.
    virtual std::optional<QString> applicationName(const QString& url) const;

    // The application's workspace; the platform's own until a test or the application installs
    // another.
    static Workspace& shared();
    // Installs `workspace` as the shared one (none restores the platform's); the caller keeps it
    // alive.
    static void setShared(Workspace* workspace);

signals:
    void didLaunchApplication(const pelvane::RunningApplication& application);
    void didTerminateApplication(const pelvane::RunningApplication& application);
    void didActivateApplication(const pelvane::RunningApplication& application);
};

} // namespace pelvane
