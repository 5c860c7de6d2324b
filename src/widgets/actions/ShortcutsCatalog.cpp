/*
 * Keeps the list of shortcut names and the set of running ones, and passes listing and running on
 * to the tool. Signals tell the tiles when either changes.
 */
#include "widgets/actions/ShortcutsCatalog.h"

#include "platform/ShortcutsTool.h"

#include <QFileInfo>

namespace pelvane {

namespace {

// Not owned here: setShared only stores the pointer.
ShortcutsCatalog* sharedCatalog = nullptr;

} // namespace

ShortcutsCatalog::ShortcutsCatalog(ShortcutsTool& tool, QObject* parent)
    : QObject(parent)
    , m_tool(tool)
{ }

ShortcutsCatalog* ShortcutsCatalog::shared()
{
    return sharedCatalog;
}

void ShortcutsCatalog::setShared(ShortcutsCatalog* catalog)
{
    sharedCatalog = catalog;
}

void ShortcutsCatalog::reload()
{
    setNames(m_tool.list());
}

void ShortcutsCatalog::setNames(QStringList names)
{
    // The order counts too: the same names in another order are a change.
    if (names == m_names)
        return;
    m_names = std::move(names);
    emit namesChanged();
}

void ShortcutsCatalog::run(const QString& name, const QList<QUrl>& input)
{
    if (m_running.contains(name))
        return;
    QStringList paths;
    for (const QUrl& url : input) {
        // Absolute paths only, so a file named "-x" is never read as an option.
        if (url.isLocalFile())
            paths << QFileInfo(url.toLocalFile()).absoluteFilePath();
    }
    // Entered before the tool starts, so the name is there to remove however soon the tool reports
    // the end.
    m_running.insert(name);
    emit runningChanged();
    const QPointer<ShortcutsCatalog> self = this;
    m_tool.run(name, paths, [self, name] {
        // The tool may report after the catalogue is gone.
        if (self && self->m_running.remove(name))
            emit self->runningChanged();
    });
}

QString ShortcutsCatalog::openableURL() const
{
    return m_tool.openableURL();
}

} // namespace pelvane
