#include "platform/linux/DesktopOpener.h"

#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace pelvane {

DesktopOpener::DesktopOpener(QString program, QString handlerQuery, QObject* parent)
    : QObject(parent)
    , m_program(std::move(program))
    , m_handlerQuery(std::move(handlerQuery))
{ }

DesktopOpener::~DesktopOpener()
{
    for (const QPointer<QProcess>& process : std::as_const(m_running)) {
        if (!process)
            continue;
        process->disconnect(this);
        process->kill();
        process->waitForFinished();
    }
    while (m_busy > 0)
        endBusy();
}

void DesktopOpener::endBusy()
{
    if (m_busy <= 0)
        return;
    --m_busy;
    if (qGuiApp)
        QGuiApplication::restoreOverrideCursor();
}

void DesktopOpener::open(const QUrl& url, std::function<void(bool opened)> done)
{
    // The click shows it was taken: a busy pointer until the answer comes, or for a moment at most,
    // as some openers only end when the application they started ends.
    auto busy = std::make_shared<bool>(qGuiApp != nullptr);
    if (*busy) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        ++m_busy;
        QTimer::singleShot(busyLimit, this, [this, busy] {
            if (std::exchange(*busy, false))
                endBusy();
        });
    }
    // The answer comes once, and always by the event loop (a start that fails may say so at once).
    auto once = std::make_shared<std::function<void(bool)>>(std::move(done));
    const auto answer = [this, once, busy](bool opened) {
        if (!*once)
            return;
        if (std::exchange(*busy, false))
            endBusy();
        QMetaObject::invokeMethod(
            this, [done = std::exchange(*once, {}), opened] { done(opened); }, Qt::QueuedConnection);
    };
    const QString program = QStandardPaths::findExecutable(m_program);
    if (program.isEmpty()) {
        answer(QDesktopServices::openUrl(url));
        return;
    }
    const QString query
        = m_handlerQuery.isEmpty() ? QString() : QStandardPaths::findExecutable(m_handlerQuery);
    if (query.isEmpty() || !url.isLocalFile() || !QFileInfo(url.toLocalFile()).isDir()) {
        startOpener(program, url, answer);
        return;
    }
    // Without an application for folders the opener goes through links, lynx and w3m before it
    // gives up; asking the desktop first answers at once.
    auto* asking = new QProcess(this);
    asking->setProgram(query);
    asking->setArguments(
        {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("inode/directory")});
    asking->setStandardInputFile(QProcess::nullDevice());
    asking->setProcessChannelMode(QProcess::SeparateChannels);
    asking->setStandardErrorFile(QProcess::nullDevice());
    m_running.removeIf([](const QPointer<QProcess>& running) { return !running; });
    m_running << asking;
    connect(asking, &QProcess::finished, this,
        [this, asking, program, url, answer](int code, QProcess::ExitStatus status) {
            asking->deleteLater();
            const bool named = !asking->readAllStandardOutput().trimmed().isEmpty();
            if (status == QProcess::NormalExit && code == 0 && !named)
                answer(false);
            else
                startOpener(program, url, answer);
        });
    connect(asking, &QProcess::errorOccurred, this,
        [this, asking, program, url, answer](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            asking->deleteLater();
            startOpener(program, url, answer);
        });
    asking->start();
}

void DesktopOpener::startOpener(
    const QString& program, const QUrl& url, const std::function<void(bool)>& answer)
{
    auto* process = new QProcess(this);
    process->setProgram(program);
    // A local file goes as its path, which every opener takes.
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    // What it says goes where this program's own messages go, and what it starts writes there too.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    m_running.removeIf([](const QPointer<QProcess>& running) { return !running; });
    m_running << process;
    connect(process, &QProcess::finished, this, [process, answer](int code, QProcess::ExitStatus status) {
        process->deleteLater();
        answer(status == QProcess::NormalExit && code == 0);
    });
    connect(process, &QProcess::errorOccurred, this, [process, answer](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return; // a crash ends in finished() as well
        process->deleteLater();
        answer(false);
    });
    process->start();
}

} // namespace pelvane
