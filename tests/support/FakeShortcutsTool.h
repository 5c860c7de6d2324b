#pragma once

#include "platform/ShortcutsTool.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace pelvane {

// Shortcuts that list what a test says and record every run, which stays under way until the test
// finishes it.
class FakeShortcutsTool final : public ShortcutsTool {
public:
    struct Run {
        QString name;
        QStringList inputs;
    };

    QStringList names;
    QString folderURL = QStringLiteral("file:///home/user/.local/share/pelvane/shortcuts");
    QList<Run> runs;

    QStringList list() const override { return names; }
    void run(const QString& name, const QStringList& inputs, std::function<void()> finished) override
    {
        runs.append({name, inputs});
        m_finishers.append(std::move(finished));
    }
    QString openableURL() const override { return folderURL; }

    // Ends the run started `index`-th.
    void finish(qsizetype index)
    {
        if (m_finishers[index])
            std::exchange(m_finishers[index], nullptr)();
    }

private:
    QList<std::function<void()>> m_finishers;
};

} // namespace pelvane
