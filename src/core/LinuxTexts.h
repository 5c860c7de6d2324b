#pragma once

#include <QtGlobal>

namespace pelvane {

// The texts that name what a Linux desktop has where the program's design names a Mac service: the
// desktop's file manager stands in for the Finder, the computer is "This Computer" and its
// batteries carry the machine's own name. Shown through Text::localized() like every other
// text, so a translation catalogue takes them up too. Stored values keep their names (a folder's
// "display" setting stays "finder"); keyboard shortcuts are shown in Qt's own text for the
// platform ("Ctrl+Alt+2"), never in the Mac's symbols.
namespace linuxTexts {

inline constexpr char showInFileManager[] = QT_TRANSLATE_NOOP("pelvane", "Show in File Manager");
inline constexpr char openInFileManager[] = QT_TRANSLATE_NOOP("pelvane", "Open in File Manager");
inline constexpr char folderKeepsItsName[]
    = QT_TRANSLATE_NOOP("pelvane", "The folder keeps its name in the file manager.");
inline constexpr char thisComputer[] = QT_TRANSLATE_NOOP("pelvane", "This Computer");

// The Docks tab's ways of switching: the bar scrolls between Docks with Ctrl held, and where the
// Mac's Focus filters and Shortcuts open the link, here a launcher or a desktop shortcut does.
inline constexpr char scrollOverTheDock[] = QT_TRANSLATE_NOOP("pelvane", "Ctrl + scroll, or swipe");
// The example command in it, which the Docks tab keeps on one line.
inline constexpr char switchCommand[] = "xdg-open pelvane://profile/Work";
inline constexpr char switchByLink[] = QT_TRANSLATE_NOOP("pelvane",
    "To switch Docks from a launcher or a keyboard shortcut of your desktop, have it open the link above "
    "with a Dock’s name or number, for example: xdg-open pelvane://profile/Work");

// Where the Mac has a system Dock to run beside or replace, a Linux desktop has panels of its own,
// which this program leaves alone: the welcome window and the General tab say so instead of offering
// a choice that would change nothing.
inline constexpr char noSystemDock[] = QT_TRANSLATE_NOOP("pelvane",
    "Linux has no system Dock to replace: pelvane runs beside your desktop’s own panels, which you "
    "can hide in your desktop’s settings.");
// What a new user reads before the welcome window goes: where the Dock's menu and the settings are.
inline constexpr char whereMenusAre[] = QT_TRANSLATE_NOOP("pelvane",
    "Right-click the Dock between its items or at its ends for its menu, which adds folders, files, apps "
    "and widgets and has “Dock Settings…”. pelvane’s tray item in your panel switches Docks and opens "
    "Settings too.");

// Shortcuts are the user's own programs in a folder, which the shortcut tile's menu opens; Linux
// desktops have no AirDrop, which the AirDrop tile says instead of taking drops.
inline constexpr char openShortcutsFolder[] = QT_TRANSLATE_NOOP("pelvane", "Open Shortcuts Folder");
inline constexpr char airDropUnavailable[]
    = QT_TRANSLATE_NOOP("pelvane", "AirDrop is not available on this computer");

} // namespace linuxTexts

} // namespace pelvane
