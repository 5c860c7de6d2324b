#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <functional>

namespace pelvane {

// Dialogs that answer from a script and record what was asked. Answers are used first in, first out;
// when none is left a panel is cancelled and an alert is closed without a button.
class FakeDialogs final : public Dialogs {
public:
    // Scripted answers.
    QList<std::optional<QUrl>> saveAnswers;
    QList<QList<QUrl>> openAnswers;
    QList<AlertAnswer> alertAnswers;

    // What was asked, in order.
    QList<SavePanel> savePanels;
    QList<OpenPanel> openPanels;
    QList<Alert> alerts;

    // Runs while each panel or alert is open, before it answers (to look at the program meanwhile).
    std::function<void()> whileOpen;

    int askedCount() const { return int(savePanels.size() + openPanels.size() + alerts.size()); }

    std::optional<QUrl> runSavePanel(const SavePanel& panel) override
    {
        savePanels << panel;
        opened();
        return saveAnswers.isEmpty() ? std::nullopt : saveAnswers.takeFirst();
    }

    QList<QUrl> runOpenPanel(const OpenPanel& panel) override
    {
        openPanels << panel;
        opened();
        return openAnswers.isEmpty() ? QList<QUrl> {} : openAnswers.takeFirst();
    }

    AlertAnswer runAlert(const Alert& alert) override
    {
        alerts << alert;
        opened();
        return alertAnswers.isEmpty() ? AlertAnswer {} : alertAnswers.takeFirst();
    }

private:
    void opened()
    {
        if (whileOpen)
            whileOpen();
    }
};

} // namespace pelvane
