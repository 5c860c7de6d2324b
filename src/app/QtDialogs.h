#pragma once

#include "platform/Dialogs.h"

namespace pelvane {

// Panels and alerts as Qt file dialogs and message boxes, kept above other windows while they run.
class QtDialogs final : public Dialogs {
public:
    std::optional<QUrl> runSavePanel(const SavePanel& panel) override;
    QList<QUrl> runOpenPanel(const OpenPanel& panel) override;
    AlertAnswer runAlert(const Alert& alert) override;
};

} // namespace pelvane
