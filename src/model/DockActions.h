#pragma once

#include "core/items/DockItem.h"

#include <QString>

#include <optional>

namespace pelvane {

class DockModel;
class ForegroundDialogs;
class PreferencesDomain;
class Trash;

// What the system Dock's preferences offer to rebuild a Dock from.
enum class NativeDockState {
    notFound, // there are none
    unreadable, // they are there but cannot be read
    printedText, // they are the text `defaults read` prints of them, which is not read
    noLists, // they hold neither list of pinned tiles
    found,
};

// The Dock's actions that ask the user first, through a panel or an alert: exporting and importing
// the setup, adding files from a panel, renaming a folder in the Dock, rebuilding the Dock from the
// system Dock and emptying the Trash. A failure is logged and shown in an alert. Main thread only.
class DockActions {
public:
    // The model owns this and outlives it; everything else must outlive it too. Without a Trash the
    // Trash is left alone.
    DockActions(DockModel& model, ForegroundDialogs& dialogs, PreferencesDomain& systemDock,
        std::optional<QString> fileManagerURL, Trash* trash);

    // Writes the whole layout to a file the user chooses.
    void exportSetup();
    // Replaces the whole layout with a setup file the user chooses.
    void importSetup();
    // Rebuilds the active Dock from the system Dock: its applications, a spacer, the Dock's
    // widgets in their order, then its other tiles.
    void replaceWithNativeDock();
    // Whether the system Dock's preferences hold anything to rebuild from (read afresh each time).
    bool hasNativeDock();
    // Adds the files (or folders) the user picks.
    void addFromOpenPanel(bool directories);
    // Asks for the name a folder item shows in the Dock; the folder itself keeps its name.
    void renameFolder(const DockItem& item);
    // Asks, then empties the Trash away from the main thread; returns before it is empty.
    void confirmEmptyTrash();

private:
    DockModel& m_model;
    ForegroundDialogs& m_dialogs;
    PreferencesDomain& m_systemDock;
    std::optional<QString> m_fileManagerURL;
    Trash* m_trash;
};

} // namespace pelvane
