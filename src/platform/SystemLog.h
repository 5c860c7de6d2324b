#pragma once

#include <QString>

namespace pelvane {

// The system log, for failures in the background that the program survives. Lines start with
// "pelvane: " by convention of the callers.
class SystemLog {
public:
    virtual ~SystemLog() = default;
    virtual void write(const QString& line) = 0;

    // The application's log; the platform's own until a test or the application installs another.
    static SystemLog& shared();
    // Installs `log` as the shared one (none restores the platform's); the caller keeps it alive.
    static void setShared(SystemLog* log);
};

// syslog(3), and standard error as well when it is a terminal.
class SyslogLog final : public SystemLog {
public:
    void write(const QString& line) override;
};

} // namespace pelvane
