#include "platform/linux/DesktopOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace pelvane {

DesktopOpener::DesktopOpener(QString program, QObject* parent)
    : QObject(parent)
    , m_program(std::move(program))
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
}

void DesktopOpener::open(const QUrl& url, std::function<void(bool opened)> done)
{
    // The answer comes once, and always by the event loop (a start that fails may say so at once).
    auto once = std::make_shared<std::function<void(bool)>>(std::move(done));
    const auto answer = [this, once](bool opened) {
        if (!*once)
            return;
        QMetaObject::invokeMethod(
            this, [done = std::exchange(*once, {}), opened] { done(opened); }, Qt::QueuedConnection);
    };
    const QString program = QStandardPaths::findExecutable(m_program);
    if (program.isEmpty()) {
        answer(QDesktopServices::openUrl(url));
        return;
    }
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
