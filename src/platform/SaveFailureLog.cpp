/*
 * Turns save outcomes into log lines, using m_told to hold the current failure's key.
 */
#include "platform/SaveFailureLog.h"

#include "platform/SystemLog.h"

namespace pelvane {

SaveFailureLog::SaveFailureLog(QString what)
    : m_what(std::move(what))
{ }

void SaveFailureLog::note(const std::expected<void, Error>& result)
{
    if (result)
        succeeded();
    else
        failed(result.error().description, result.error().description);
}

void SaveFailureLog::failed(const QString& description, const QString& sameAs)
{
    // Just the latest key is kept: failures A, A, B, A write three lines.
    if (m_told == sameAs)
        return;
    m_told = sameAs;
    SystemLog::shared().write(QStringLiteral("pelvane: could not save %1: %2").arg(m_what, description));
}

} // namespace pelvane
