#include "platform/SystemLog.h"

#include <cstdio>
#include <syslog.h>
#include <unistd.h>

namespace pelvane {

namespace {
SystemLog* installed = nullptr;
}

SystemLog& SystemLog::shared()
{
    static SyslogLog platformLog;
    return installed ? *installed : platformLog;
}

void SystemLog::setShared(SystemLog* log)
{
    installed = log;
}

void SyslogLog::write(const QString& line)
{
    const QByteArray text = line.toUtf8();
    // The text is passed as an argument, never as the format.
    syslog(LOG_NOTICE, "%s", text.constData());
    if (isatty(STDERR_FILENO))
        std::fprintf(stderr, "%s\n", text.constData());
}

} // namespace pelvane
