/*
 * Carries out the Dock commands that talk to the user through panels and alerts, and passes the
 * outcome to the model or the Trash. A command fills in a panel or alert, runs it through the
 * shared dialogs and returns without changing anything when the user cancels. Layout changes go
 * through DockModel's own methods, so saving, the derived bar and the change signals follow from
 * there. Errors from reading or writing a setup file are both logged and shown.
 */
#include "model/DockActions.h"

#include "core/LinuxTexts.h"
#include "core/Texts.h"
#include "core/items/FolderSettings.h"
#include "core/layout/LayoutStore.h"
#include "core/text/Blanks.h"
#include "model/DockModel.h"
#include "platform/ForegroundDialogs.h"
#include "platform/NativeDockReading.h"
#include "platform/SystemLog.h"
#include "platform/Trash.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace pelvane {

namespace {

void log(const QString& line)
{
    SystemLog::shared().write(line);
}

} // namespace

DockActions::DockActions(DockModel& model, ForegroundDialogs& dialogs, PreferencesDomain& systemDock,
    std::optional<QString> fileManagerURL, Trash* trash)
    : m_model(model)
    , m_dialogs(dialogs)
    , m_systemDock(systemDock)
    , m_fileManagerURL(std::move(fileManagerURL))
    , m_trash(trash)
{ }

void DockActions::exportSetup()
{
    SavePanel panel;
    panel.fileName = QStringLiteral("pelvane Setup.json");
    panel.allowedTypes = {FileType::json};
    const std::optional<QUrl> url = m_dialogs.runSavePanel(panel);
    if (!url)
        return;
    // A temporary store on the chosen file does the writing; the model's own store and its file
    // are not involved.
    if (const auto saved = LayoutStore(*url).save(m_model.layout()); !saved) {
        log(QStringLiteral("pelvane: export failed: ") + saved.error().description);
        m_dialogs.showFailure(Text::localized("The setup could not be exported."), saved.error().description);
    }
}

void DockActions::importSetup()
{
    OpenPanel panel;
    panel.allowedTypes = {FileType::json};
    const QList<QUrl> urls = m_dialogs.runOpenPanel(panel);
    if (urls.isEmpty())
        return;
    // The result has two layers: an error when loading failed, otherwise an optional that is empty
    // when there was no file. Both are checked before the double dereference below.
    auto loaded = LayoutStore(urls.first()).load();
    if (!loaded) {
        log(QStringLiteral("pelvane: import failed: ") + loaded.error().description);
        m_dialogs.showFailure(
            Text::localized("The setup could not be imported."), loaded.error().description);
        return;
    }
    // The file was removed after it was chosen.
    if (!*loaded)
        return;
    // Replaces all profiles at once; setLayout schedules the save and rebuilds the bar.
    m_model.setLayout(std::move(**loaded));
}

bool DockActions::hasNativeDock()
{
    // Either list is enough; a Dock with only applications or only other tiles can still be
    // rebuilt from.
    return m_systemDock.value(NativeDockImporter::appsKey)
        || m_systemDock.value(NativeDockImporter::othersKey);
}

void DockActions::replaceWithNativeDock()
{
    // Without the system Dock's preferences the Dock would keep nothing but the file manager and
    // its widgets; that is not what the user asked for.
    if (!hasNativeDock()) {
        m_dialogs.showFailure(Text::localized("The system Dock’s items could not be found."),
            Text::localized("Your Dock was left as it is."));
        return;
    }
    // Read before the edit begins, so the layout is changed only once the tiles are at hand.
    const auto tiles = NativeDockImporter::readCurrent(m_systemDock, m_fileManagerURL);
    m_model.editLayout([&](DockLayout& layout) {
        QList<DockItem> widgets;
        // The widgets are collected before setItems replaces the list they stand in; their order
        // is kept. Items of other kinds that are not among the system Dock's tiles are dropped.
        for (const DockItem& item : layout.items()) {
            if (item.kind.is(DockItem::Kind::Case::widget))
                widgets << item;
        }
        layout.setItems(NativeDockImporter::dockItems(tiles, widgets));
    });
}

void DockActions::addFromOpenPanel(bool directories)
{
    OpenPanel panel;
    panel.choosesFiles = !directories;
    panel.choosesDirectories = directories;
    panel.allowsMultipleSelection = true;
    panel.prompt = Text::localized("Add to Dock");
    panel.directory = QDir::homePath();
    // Installed applications are desktop entries in the applications folders of the data folders,
    // the user's first: offered beside the home folder, so that no one needs to know where they lie.
    if (!directories) {
        for (const QString& folder :
            QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
            if (QFileInfo(folder).isDir())
                panel.places << folder;
        }
    }
    const QList<QUrl> urls = m_dialogs.runOpenPanel(panel);
    // Each pick is a separate edit of the layout. Applications land after the last application or
    // widget and other kinds at the end, so picks of the same sort keep the panel's order. A
    // cancelled panel gives an empty list and adds nothing.
    for (const QUrl& url : urls)
        m_model.append(DockItem::kindForDropped(url));
}

void DockActions::renameFolder(const DockItem& item)
{
    if (!item.kind.is(DockItem::Kind::Case::folder))
        return;
    // A copy without the custom name, so that title() yields what the folder is called when the
    // user gives it no name; the item itself is not touched.
    DockItem unnamed = item;
    unnamed.settings.remove(folderSettingKeys::name);

    Alert alert;
    alert.message = Text::localized("Rename Folder in Dock");
    alert.informativeText = Text::localized(linuxTexts::folderKeepsItsName);
    alert.buttons = {Text::localized("Rename"), Text::localized("Cancel")};
    alert.textField = AlertTextField {folderName(item).value_or(QString()), unnamed.title()};
    const AlertAnswer answer = m_dialogs.runAlert(alert);
    if (!answer.confirmed())
        return;

    // A name of blanks only counts as empty and removes the setting, which brings the folder's own
    // title back; storing an empty string would leave the key in place.
    const QString name = trimmedBlanks(answer.text);
    m_model.setSetting(
        name.isEmpty() ? std::nullopt : std::optional<QString>(name), folderSettingKeys::name, item.id);
}

void DockActions::confirmEmptyTrash()
{
    Alert alert;
    alert.style = AlertStyle::warning;
    alert.message = Text::localized("Are you sure you want to permanently erase the items in the Trash?");
    alert.informativeText = Text::localized("You can’t undo this action.");
    alert.buttons = {Text::localized("Empty Trash"), Text::localized("Cancel")};
    // The question is asked even without a Trash object; confirming it then does nothing.
    const AlertAnswer answer = m_dialogs.runAlert(alert);
    // Emptying runs on the Trash's own thread; its tile learns of the result from the next check.
    if (answer.confirmed() && m_trash)
        m_trash->empty();
}

} // namespace pelvane
