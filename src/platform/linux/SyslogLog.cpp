#include "platform/SharedInstance.h"
#include "platform/SystemLog.h"

#include <cstdio>
#include <syslog.h>
#include <unistd.h>

namespace pelvane {

SystemLog& SystemLog::shared()
{
    return SharedInstance<SystemLog>::get<SyslogLog>();
}

void SystemLog::setShared(SystemLog* log)
{
    SharedInstance<SystemLog>::install(log);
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
