#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace pelvane {

// What saves that never ended (the process killed between writing a file and renaming it into
// place) left beside the program's files: their hidden new files, known by a mark in their names
// that only the writer makes (see AtomicFile). Removed at the start, while the start holds the
// one-Dock lock, so that they do not pile up. Every other file stays, a user's ".layout.json.bak" as
// much as what earlier versions' saves left (whose names a user's file can have as well).
struct LeftoverFiles {
    // A folder to clear: the program's own, of everything the writer leaves there, or another
    // program's, only of what a write of the file named `of` left.
    struct Place {
        QString folder;
        std::optional<QString> of;
    };

    // Where the program writes: its data folder and custom icons, its settings folder, and its own
    // files in the autostart folder, the AI tool's folder and the system Dock's preferences.
    static QList<Place> places();

    // Removes what was left in `places`, each file said in the log; answers the paths removed.
    static QStringList remove(const QList<Place>& places = LeftoverFiles::places());
};

} // namespace pelvane
