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
    // Called once, on the main thread, with the error when the request failed (nothing was opened
    // or shown); possibly before the request returns.
    using Completion = std::function<void(std::optional<Error>)>;

    using QObject::QObject;

    // The running applications in the workspace's order (the order they started in).
    virtual QList<RunningApplication> runningApplications() const = 0;
    // The application in front, if any.
    std::optional<RunningApplication> frontmostApplication() const;

    // Opens a file, a folder or a link (URL text) with the application the user chose for it; fails
    // when there is no such file or nothing could take it.
    virtual void openURL(const QString& url, Completion completion = {}) = 0;
    // Launches the application at `url` (file URL text of its bundle or desktop entry), or brings
    // it forward when it already runs.
    virtual void openApplication(const QString& url, Completion completion = {}) = 0;
    // The requests below take an application by its identity (RunningApplication::identity()), or
    // where that is empty or no longer runs, by any one of its processes; they act on the
    // application's own windows (in every process that shows them), never on another
    // application's that one of its processes shows as well.
    // Brings the application forward with its front window. False when it has nothing to show.
    virtual bool activate(qint32 pid, const QString& identity) = 0;
    bool activate(qint32 pid) { return activate(pid, {}); }
    // Puts every window of the application away. False when it has none.
    virtual bool hide(qint32 pid, const QString& identity) = 0;
    bool hide(qint32 pid) { return hide(pid, {}); }
    // Asks the application to quit as its own quit command would: it may ask the user first or
    // refuse. Never forces it. A process that shows another application's windows too keeps
    // those: only this application's are asked to close. False when the request could not be made.
    virtual bool terminate(qint32 pid, const QString& identity) = 0;
    bool terminate(qint32 pid) { return terminate(pid, {}); }
    // Shows the file or folder at `url` (file URL text) selected in a file manager window, or else
    // the folder that holds it; fails when there is nothing at `url` or neither could be shown.
    virtual void revealFile(const QString& url, Completion completion = {}) = 0;
    // The name the application at `url` (file URL text of its bundle or desktop entry) goes by, in
    // the user's language; none when the workspace does not know it, and then the file's name stands
    // for it.
    virtual std::optional<QString> applicationName(const QString& url) const;
    // The application file (file URL text) that the application at `url` stands for on this system:
    // the one openApplication(url) starts, whose icon and name are the application's. `url` itself
    // where it names its application directly; none where nothing installed answers to it.
    virtual std::optional<QString> applicationFile(const QString& url) const;
    // Whether openApplication(url) has an application to start or bring forward: a command that
    // would only fail is not offered.
    virtual bool hasApplication(const QString& url) const;

signals:
    void didLaunchApplication(const pelvane::RunningApplication& application);
    void didTerminateApplication(const pelvane::RunningApplication& application);
    void didActivateApplication(const pelvane::RunningApplication& application);
    // An application that keeps running changed how it takes part in the desktop (it closed its last
    // window a task bar shows, say, and keeps only a panel).
    void didChangeActivationPolicy(const pelvane::RunningApplication& application);
    // An application that keeps running gained or lost a process (a program that starts a process
    // per window opened or closed one), or its first process changed.
    void didChangeProcesses(const pelvane::RunningApplication& application);
};

} // namespace pelvane
