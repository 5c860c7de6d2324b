#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUrl>

namespace pelvane {

class ShortcutsTool;

// The user's shortcuts as every shortcut tile shows them: the listed names, and the names running
// now. One for the whole program; the first shortcut tile in sight lists them, "Reload List" lists
// them again. A shortcut runs once at a time: a second run of a running name is dropped.
class ShortcutsCatalog final : public QObject {
    Q_OBJECT
public:
    explicit ShortcutsCatalog(ShortcutsTool& tool, QObject* parent = nullptr);

    // The application's catalogue; none until one is set (tests set their own).
    static ShortcutsCatalog* shared();
    static void setShared(ShortcutsCatalog* catalog);

    const QStringList& names() const { return m_names; }
    const QSet<QString>& running() const { return m_running; }
    bool isRunning(const QString& name) const { return m_running.contains(name); }
    // Set by the first tile that lists the shortcuts, so later ones do not list them again.
    bool isLoaded() const { return m_isLoaded; }
    void setLoaded(bool loaded) { m_isLoaded = loaded; }

    // Lists the shortcuts anew.
    void reload();
    // Runs `name` with the local files of `input` (none for a click); nothing while it runs.
    void run(const QString& name, const QList<QUrl>& input = {});
    // Where the shortcuts are kept, to open.
    QString openableURL() const;

signals:
    void namesChanged();
    void runningChanged();

private:
    void setNames(QStringList names);

    ShortcutsTool& m_tool;
    QStringList m_names;
    QSet<QString> m_running;
    bool m_isLoaded = false;
};

} // namespace pelvane
