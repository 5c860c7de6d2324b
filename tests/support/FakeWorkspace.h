#pragma once

#include "platform/Workspace.h"

#include <QHash>
#include <QSet>

#include <QStringList>

namespace pelvane {

// A workspace whose running applications a test sets, that announces launches, quits and
// activations when told to, and records every request made of it. Requests change nothing by
// themselves: a test that wants an application to quit after terminate() calls quitApplication().
class FakeWorkspace final : public Workspace {
public:
    // Scripted state.
    QList<RunningApplication> applications;
    std::optional<Error> openURLError;
    // The names applications go by, by URL text.
    QHash<QString, QString> applicationNames;
    // Applications that are not installed: hasApplication() says no.
    QSet<QString> missingApplications;
    std::optional<Error> openApplicationError;
    std::optional<Error> revealError;
    // When set, openURL(), openApplication() and revealFile() keep their completions until
    // completeOpens(); otherwise they complete before returning.
    bool holdsCompletions = false;

    // What was asked, in order.
    QStringList openedURLs;
    QStringList openedApplications;
    QStringList revealedFiles;
    QList<qint32> activated;
    QList<qint32> hidden;
    QList<qint32> terminated;
    // The identities the requests above named, in the same order.
    QStringList activatedIdentities;
    QStringList terminatedIdentities;
    mutable int runningApplicationsReads = 0;

    // Adds the application and announces its launch.
    void launch(const RunningApplication& application);
    // Replaces the running application of the same identity and announces that its processes
    // changed.
    void changeProcesses(const RunningApplication& application);
    // Removes the application and announces that it quit; nothing when it does not run.
    void quitApplication(qint32 pid);
    // Puts the application (that has the process) in front, and every other behind, and announces
    // the activation.
    void bringToFront(qint32 pid);
    // Runs the completions kept back, oldest first, with `error`.
    void completeOpens(std::optional<Error> error = std::nullopt);
    qsizetype pendingCompletions() const { return m_pending.size(); }

    QList<RunningApplication> runningApplications() const override;
    bool hasApplication(const QString& url) const override { return !missingApplications.contains(url); }
    // What applicationFile() gives for a URL; any other URL stands for itself.
    QHash<QString, std::optional<QString>> applicationFiles;
    std::optional<QString> applicationFile(const QString& url) const override
    {
        return applicationFiles.value(url, url);
    }
    std::optional<QString> applicationName(const QString& url) const override
    {
        const auto found = applicationNames.constFind(url);
        return found == applicationNames.cend() ? std::nullopt : std::optional<QString>(*found);
    }
    void openURL(const QString& url, Completion completion = {}) override;
    void openApplication(const QString& url, Completion completion = {}) override;
    using Workspace::activate;
    using Workspace::hide;
    using Workspace::terminate;
    bool activate(qint32 pid, const QString& identity) override;
    bool hide(qint32 pid, const QString& identity) override;
    bool terminate(qint32 pid, const QString& identity) override;
    void revealFile(const QString& url, Completion completion = {}) override;

private:
    bool runs(qint32 pid) const;
    void complete(Completion completion, const std::optional<Error>& error);

    QList<Completion> m_pending;
};

} // namespace pelvane
