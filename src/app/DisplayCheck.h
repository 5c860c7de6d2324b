#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace pelvane::DisplayCheck {

// The Qt platform the program runs on: the one named by "-platform" on the command line, else by
// QT_QPA_PLATFORM, else X11 ("xcb"): the Dock works with X11 windows, also under Wayland through
// XWayland.
QString platformName(const QStringList& arguments);

// Why the Dock cannot show on `platform` with the X display `display` (the value of DISPLAY): one
// line for the user, or none when it can. Only the X11 platform needs a display.
std::optional<QString> problem(const QString& platform, const QString& display);

} // namespace pelvane::DisplayCheck
