/*
 * Forwards panels and alerts to the wrapped dialogs, pairing each blocking call with one enter and
 * one leave on the foreground count.
 */
#include "platform/ForegroundDialogs.h"

#include "core/Texts.h"
#include "platform/Foreground.h"

namespace pelvane {

ForegroundDialogs::ForegroundDialogs(Dialogs& dialogs, Foreground& foreground)
    : m_dialogs(dialogs)
    , m_foreground(foreground)
{ }

// The deduced return type requires this definition to stand above its callers.
template <typename Run> auto ForegroundDialogs::inForeground(Run&& run)
{
    // Leaving in the destructor keeps the count balanced even when the dialog call throws.
    struct Leave {
        Foreground& foreground;
        ~Leave() { foreground.leave(); }
    };
    m_foreground.enter();
    const Leave leave {m_foreground};
    return std::forward<Run>(run)();
}

std::optional<QUrl> ForegroundDialogs::runSavePanel(const SavePanel& panel)
{
    return inForeground([&] { return m_dialogs.runSavePanel(panel); });
}

QList<QUrl> ForegroundDialogs::runOpenPanel(const OpenPanel& panel)
{
    return inForeground([&] { return m_dialogs.runOpenPanel(panel); });
}

AlertAnswer ForegroundDialogs::runAlert(const Alert& alert)
{
    return inForeground([&] { return m_dialogs.runAlert(alert); });
}

void ForegroundDialogs::showFailure(const QString& message, const QString& detail)
{
    Alert alert;
    alert.style = AlertStyle::warning;
    alert.message = message;
    alert.informativeText = detail;
    alert.buttons = {Text::localized("OK")};
    // Goes through the wrapper above, so the alert is counted too; with one button the answer is
    // dropped.
    runAlert(alert);
}

} // namespace pelvane
