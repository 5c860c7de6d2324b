#pragma once

#include "platform/SystemLog.h"

#include <QStringList>

namespace pelvane {

// Collects log lines and installs itself as the shared log while it lives.
class CapturingLog final : public SystemLog {
public:
    CapturingLog() { SystemLog::setShared(this); }
    ~CapturingLog() override { SystemLog::setShared(nullptr); }

    void write(const QString& line) override { m_lines << line; }
    const QStringList& lines() const { return m_lines; }

private:
    QStringList m_lines;
};

} // namespace pelvane
