#pragma once

#include <QString>
#include <QStringList>

#include <expected>
#include <memory>

struct xcb_connection_t;

namespace pelvane::DisplayCheck {

// The Qt platform the program runs on: the one named by "-platform" on the command line, else by
// QT_QPA_PLATFORM, else X11 ("xcb"): the Dock works with X11 windows, also under Wayland through
// XWayland.
QString platformName(const QStringList& arguments);

struct Disconnect {
    void operator()(xcb_connection_t* connection) const;
};
// The connection the check made to the display.
using Probe = std::unique_ptr<xcb_connection_t, Disconnect>;

// Whether the Dock can show on `platform` with the X display `display` (the value of DISPLAY): the
// connection that found it can, or one line for the user that says why not. Only the X11 platform needs
// a display (and has a connection to keep).
//
// Keep the connection until the program's own is made: a server that resets when its last client
// leaves (a bare Xvfb, an .xinitrc session that starts the Dock first) would reset in between, and the
// program's own connection fail.
std::expected<Probe, QString> probe(const QString& platform, const QString& display);

} // namespace pelvane::DisplayCheck
