#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace pelvane {

// The user's shortcuts: small automations run by name, with files as input.
class ShortcutsTool {
public:
    virtual ~ShortcutsTool() = default;

    // The names of the shortcuts, in the order to show them; empty when there are none or the
    // tool is missing.
    virtual QStringList list() const = 0;
    // Starts the shortcut `name` with `inputs` (absolute file paths, each handed over by itself)
    // and calls `finished` on the main thread once it has ended, or at once when it could not
    // start. Failures are silent. A shortcut keeps running when this program ends.
    virtual void run(const QString& name, const QStringList& inputs, std::function<void()> finished) = 0;
    // Where the user finds and edits the shortcuts (a folder or an application); made when missing.
    virtual QString openableURL() const = 0;
};

} // namespace pelvane
