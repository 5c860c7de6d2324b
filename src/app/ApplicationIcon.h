#pragma once

#include <QByteArray>
#include <QIcon>
#include <QString>

namespace pelvane {

// The program's icon (src/app/icons/pelvane.svg): the window icon of every window it opens, the
// picture of its About window, and, installed into the hicolor icon theme under `name` by
// scripts/install-desktop-entry, the icon its desktop entry and its autostart entry name. The tray
// shows the status symbol instead.
class ApplicationIcon {
public:
    // The name it is installed under, the program's own.
    static inline const QString name = QStringLiteral("pelvane");

    static QIcon icon();
    // The picture itself, an SVG document.
    static QByteArray svg();
    // Makes it the icon of every window of the application, those open and those to come, so that
    // each carries it (on X11 as _NET_WM_ICON) whatever the window manager does without one.
    static void install();
};

} // namespace pelvane
