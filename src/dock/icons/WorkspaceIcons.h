#pragma once

#include <QIcon>
#include <QString>

namespace pelvane {

// The icons the desktop shows for files, folders and applications, from the icon theme: a desktop
// entry gives its "Icon" key, a folder the theme's folder icons (special ones for the home folder
// and the standard user folders), a file the icon of its MIME type. Each name is looked for in the
// user's theme, then in the installed Adwaita and hicolor themes. Never null: anything unknown gets
// a generic icon, and where no theme has one, a symbol drawn from the icon font.
struct WorkspaceIcons {
    // The icon for the file, folder or application at `path` (a resolved, absolute path).
    static QIcon iconForFile(const QString& path);

    // The Trash, empty or full.
    static QIcon trashIcon(bool full);
    // An application without an icon of its own.
    static QIcon applicationIcon();

    // The icon a desktop entry or a running application names: an absolute image path, or a theme
    // icon name (with or without a file extension); null when there is none.
    static QIcon namedIcon(const QString& nameOrPath);

    // Makes sure themed icons can be found when no desktop platform theme chose a full theme (as
    // under the offscreen platform or a bare X11 session): searches the XDG data folders' "icons",
    // prefers Adwaita and falls back to hicolor. Changes nothing when a theme is already set.
    static void ensureIconTheme();
};

} // namespace pelvane
