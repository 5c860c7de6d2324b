/*
 * Builds a settings page with buttons to export, import and take over a Dock, and leaves the work
 * itself to the model. Export and import clicks go straight to the model, while replacing passes
 * through a confirming alert first. Separately, a reading of the macOS Dock's preferences comes
 * back through a callback that shows or hides the replace row, rewrites the note under it and logs
 * a new failure. The constructor and each show event start such a reading, and a counter shared
 * with the callbacks lets the latest one win.
 */
#include "app/BackupSettings.h"

#include "app/SettingsPage.h"
#include "core/Texts.h"
#include "model/DockModel.h"
#include "model/NativeDockReader.h"
#include "platform/ForegroundDialogs.h"
#include "platform/SystemLog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelvane {

BackupSettings::BackupSettings(DockModel& model, SettingsServices services, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_services(services)
    , m_page(new SettingsPage)
    , m_export(new QPushButton(Text::localized("Export Setup…")))
    , m_import(new QPushButton(Text::localized("Import Setup…")))
    , m_replace(new QPushButton(Text::localized("Replace Apps…")))
{
    // Installed on this widget, the layout makes the page its child when it is added, as the page
    // is created without a parent.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);

    SettingsSection* setup = m_page->addSection(Text::localized("Setup"));
    setup->addLabeledRow(Text::localized("Export"), m_export);
    setup->addLabeledRow(Text::localized("Import"), m_import);
    setup->footer()->setText(Text::localized("A setup file holds every Dock and all settings — to back them "
                                             "up or move them to another computer."));
    connect(m_export, &QPushButton::clicked, this, [this] { m_model.exportSetup(); });
    // The open panel is the only question an import asks.
    connect(m_import, &QPushButton::clicked, this, [this] { m_model.importSetup(); });

    // A macOS Dock's preferences file, copied into ~/Library/Preferences, is the only system Dock
    // there is to import from; the button is offered only while one is there.
    SettingsSection* systemDock = m_page->addSection();
    m_replaceRow = systemDock->addLabeledRow(Text::localized("macOS Dock"), m_replace);
    m_systemDockNote = systemDock->footer();
    connect(m_replace, &QPushButton::clicked, this, &BackupSettings::confirmReplace);
    // Offered once the file was found.
    SettingsSection::setRowShown(m_replaceRow, false);
    // Comes last because the callback writes to the row and the note, whose pointers are null
    // until the lines above have set them.
    refreshSystemDock();
}

// Starts a reading; the row and the note keep their earlier state until the callback runs.
void BackupSettings::refreshSystemDock()
{
    // The file comes from another machine and may be large or hostile: it is read away from the
    // main thread, and only the newest reading is shown.
    const quint64 generation = ++m_systemDockGeneration;
    m_model.readNativeDock(this, [this, generation](const NativeDockImporter::Snapshot& snapshot) {
        // The lambda holds its own number by value and reads the counter through this. With
        // readings 1 and 2 both under way the counter is 2, so the answer to 1 is dropped whether
        // it arrives before or after the answer to 2.
        if (generation != m_systemDockGeneration)
            return;
        const NativeDockState state = NativeDockReader::state(snapshot);
        // Only a found file shows the button; in the other states the row is hidden and the note
        // alone tells the user why.
        SettingsSection::setRowShown(m_replaceRow, state == NativeDockState::found);
        m_systemDockNote->setText(systemDockNote(state, snapshot.problem));
        // Both states count as failures for the log, although the note for printed text leaves the
        // problem out.
        const bool unreadable = state == NativeDockState::unreadable || state == NativeDockState::printedText;
        const QString problem = unreadable ? snapshot.problem : QString();
        if (!problem.isEmpty() && problem != m_loggedProblem)
            SystemLog::shared().write(
                QStringLiteral("pelvane: could not read the macOS Dock preferences file: ") + problem);
        // Stored even when empty, so that a good reading in between makes the same failure count
        // as new: the results A, A, found, A write A to the log twice.
        m_loggedProblem = problem;
        // Sent after the row and the note are set, so a listener finds them up to date; a dropped
        // reading does not send it.
        emit systemDockShown();
    });
}

QString BackupSettings::systemDockNote(NativeDockState state, const QString& problem)
{
    switch (state) {
    case NativeDockState::found:
        return Text::localized(
            "Replaces the current Dock’s apps, files and folders with the ones in the macOS "
            "Dock preferences file (com.apple.dock.plist in ~/Library/Preferences). Widgets "
            "stay.");
    // Leaves the switch for the text at the end. With no default label, compilers can warn when a
    // new state is added but not handled here.
    case NativeDockState::notFound:
        break;
    case NativeDockState::unreadable:
        // Without a reason to give, a sentence of its own is used, as the one below would show an
        // empty pair of brackets.
        if (problem.isEmpty())
            return Text::localized(
                "The macOS Dock preferences file (com.apple.dock.plist in ~/Library/Preferences) "
                "cannot be read. To take over a Mac’s Dock, copy its com.apple.dock.plist there "
                "again.");
        // The reason is filled in after translation, so each translation has to keep the %1.
        return Text::localized(
            "The macOS Dock preferences file (com.apple.dock.plist in ~/Library/Preferences) "
            "cannot be read (%1). To take over a Mac’s Dock, copy its com.apple.dock.plist "
            "there again.")
            .arg(problem);
    case NativeDockState::printedText:
        return Text::localized(
            "The macOS Dock preferences file (com.apple.dock.plist in ~/Library/Preferences) "
            "is the text that “defaults read” prints, which cannot be read here. On the Mac, "
            "export the file with “defaults export com.apple.dock com.apple.dock.plist” and "
            "copy that instead.");
    case NativeDockState::noLists:
        return Text::localized(
            "The macOS Dock preferences file (com.apple.dock.plist in ~/Library/Preferences) "
            "lists no apps, files or folders.");
    }
    return Text::localized("No macOS Dock preferences file was found. To take over a Mac’s Dock, copy its "
                           "com.apple.dock.plist into ~/Library/Preferences.");
}

void BackupSettings::showEvent(QShowEvent* event)
{
    // The file may have come or gone since the tab was last shown.
    refreshSystemDock();
    QWidget::showEvent(event);
}

// The page fills this widget without margins, so its hint fits the whole tab.
QSize BackupSettings::sizeHint() const
{
    return m_page->sizeHint();
}

void BackupSettings::confirmReplace()
{
    // "Cancel" is the second button, which Escape and closing the alert press.
    const AlertAnswer answer = m_services.dialogs.runAlert(Alert {
        .style = AlertStyle::warning,
        .message = Text::localized("Replace apps, files and folders with the macOS Dock?"),
        .informativeText = Text::localized("Widgets stay where they are."),
        .buttons = {Text::localized("Replace"), Text::localized("Cancel")},
        .textField = std::nullopt,
    });
    // Nothing has been changed up to here, so an answer that does not confirm leaves the Dock as
    // it is.
    if (answer.confirmed())
        m_model.replaceWithNativeDock();
}

} // namespace pelvane
