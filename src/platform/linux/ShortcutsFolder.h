#pragma once

#include "platform/ShortcutsTool.h"

#include <QObject>
#include <QString>

namespace pelvane {

// Shortcuts as the user's own executables in one folder (by default "pelvane/shortcuts" in the
// application-support folder): Linux has no Shortcuts application, and file managers run scripts
// the same way, with the chosen files as arguments. A shortcut is an entry right in the folder,
// not hidden, that is (or links to) a regular file the user may execute, which lies directly in
// the folder too. It runs without a shell, detached, with nothing or one file path as its one
// argument, its output and errors going to the null device; its end is learnt from a process
// file descriptor, so it may outlive this program.
class ShortcutsFolder final : public QObject, public ShortcutsTool {
    Q_OBJECT
public:
    static QString defaultPath();

    explicit ShortcutsFolder(QString path = defaultPath(), QObject* parent = nullptr);

    const QString& path() const { return m_path; }

    // Names in natural order ("Backup 2" before "Backup 10").
    QStringList list() const override;
    void run(const QString& name, const QStringList& inputs, std::function<void()> finished) override;
    // The folder as a file URL; made, for the user alone, when missing.
    QString openableURL() const override;

    // The program a name runs: the entry's path, when the name is a plain file name ("" or ".x" or
    // "a/b" are not) and the entry is a shortcut as above; else empty.
    QString program(const QString& name) const;

private:
    QString m_path;
};

} // namespace pelvane
