#pragma once

#include <QtGlobal>

namespace pelvane {

// The texts that name what a Linux desktop has where the program's design names a Mac service: the
// desktop's file manager stands in for the Finder, the computer is "This Computer" and its
// batteries carry the machine's own name. Shown through localized() like every other
// text, so a translation catalogue takes them up too. Stored values keep their names (a folder's
// "display" setting stays "finder"); keyboard shortcuts are shown in Qt's own text for the
// platform ("Ctrl+Alt+2"), never in the Mac's symbols.
namespace linuxTexts {

inline constexpr char showInFileManager[] = QT_TRANSLATE_NOOP("pelvane", "Show in File Manager");
inline constexpr char openInFileManager[] = QT_TRANSLATE_NOOP("pelvane", "Open in File Manager");
inline constexpr char folderKeepsItsName[]
    = QT_TRANSLATE_NOOP("pelvane", "The folder keeps its name in the file manager.");
inline constexpr char thisComputer[] = QT_TRANSLATE_NOOP("pelvane", "This Computer");

} // namespace linuxTexts

} // namespace pelvane
