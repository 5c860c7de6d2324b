#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace pelvane {

class Foreground;

// Runs the program's panels and alerts with the application in front for as long as each is open.
class ForegroundDialogs {
public:
    // Both must outlive this.
    ForegroundDialogs(Dialogs& dialogs, Foreground& foreground);

    std::optional<QUrl> runSavePanel(const SavePanel& panel);
    QList<QUrl> runOpenPanel(const OpenPanel& panel);
    AlertAnswer runAlert(const Alert& alert);

    // A warning with `message`, `detail` under it and a single "OK".
    void showFailure(const QString& message, const QString& detail);

private:
    template <typename Run> auto inForeground(Run&& run);

    Dialogs& m_dialogs;
    Foreground& m_foreground;
};

} // namespace pelvane
