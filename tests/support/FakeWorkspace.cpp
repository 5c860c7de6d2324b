/*
 * Keeps a list of running applications and plays requests against it. State changes edit the list
 * first and emit their signal afterwards, so a listener that reads the list back sees the new
 * state. Requests only record their arguments: those with a completion pass it through complete(),
 * which calls or queues it, and those on a process return what runs() finds.
 */
#include "support/FakeWorkspace.h"

#include <algorithm>

namespace pelvane {

void FakeWorkspace::launch(const RunningApplication& application)
{
    applications << application;
    emit didLaunchApplication(application);
}

void FakeWorkspace::changeProcesses(const RunningApplication& application)
{
    for (RunningApplication& known : applications) {
        if (known.identity() == application.identity())
            known = application;
    }
    // Sent even when no application has this identity; the list then stays as it was.
    emit didChangeProcesses(application);
}

void FakeWorkspace::quitApplication(qint32 pid)
{
    for (qsizetype i = 0; i < applications.size(); ++i) {
        // Matches the application's own pid only, while bringToFront() and runs() accept a pid
        // found in processes().
        if (applications.at(i).pid == pid) {
            const RunningApplication gone = applications.takeAt(i);
            emit didTerminateApplication(gone);
            return;
        }
    }
}

void FakeWorkspace::bringToFront(qint32 pid)
{
    std::optional<RunningApplication> front;
    for (RunningApplication& application : applications) {
        application.isFrontmost = application.processes().contains(pid);
        if (application.isFrontmost)
            front = application;
    }
    // Waits until the loop has settled every flag. A pid that belongs to no application leaves
    // them all behind and announces nothing.
    if (front)
        emit didActivateApplication(*front);
}

void FakeWorkspace::completeOpens(std::optional<Error> error)
{
    // The list is emptied before the calls, so a completion that makes another held request queues
    // it for the next completeOpens().
    const QList<Completion> pending = std::exchange(m_pending, {});
    for (const Completion& completion : pending)
        completion(error);
}

QList<RunningApplication> FakeWorkspace::runningApplications() const
{
    ++runningApplicationsReads;
    return applications;
}

void FakeWorkspace::openURL(const QString& url, Completion completion)
{
    openedURLs << url;
    complete(std::move(completion), openURLError);
}

void FakeWorkspace::openApplication(const QString& url, Completion completion)
{
    openedApplications << url;
    complete(std::move(completion), openApplicationError);
}

void FakeWorkspace::complete(Completion completion, const std::optional<Error>& error)
{
    if (!completion)
        return;
    // A held completion loses the scripted `error`; it gets the one given to completeOpens()
    // instead.
    if (holdsCompletions)
        m_pending << std::move(completion);
    else
        completion(error);
}

bool FakeWorkspace::activate(qint32 pid, const QString& identity)
{
    activated << pid;
    activatedIdentities << identity;
    return runs(pid);
}

bool FakeWorkspace::hide(qint32 pid, const QString&)
{
    hidden << pid;
    return runs(pid);
}

bool FakeWorkspace::terminate(qint32 pid, const QString& identity)
{
    terminated << pid;
    terminatedIdentities << identity;
    return runs(pid);
}

void FakeWorkspace::revealFile(const QString& url, Completion completion)
{
    revealedFiles << url;
    complete(std::move(completion), revealError);
}

bool FakeWorkspace::runs(qint32 pid) const
{
    return std::any_of(applications.cbegin(), applications.cend(),
        [pid](const RunningApplication& application) { return application.processes().contains(pid); });
}

} // namespace pelvane
