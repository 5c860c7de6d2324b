#include "platform/linux/QProcessLauncher.h"

#include <QProcess>

namespace pelvane {

std::expected<qint64, Error> QProcessLauncher::startDetached(
    const QString& program, const QStringList& arguments, const QString& workingDirectory)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDirectory);
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return std::unexpected(Error {process.errorString()});
    return pid;
}

} // namespace pelvane
