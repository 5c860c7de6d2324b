#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace pelvane {

// The per-user folder for application data (the Application Support folder of the stored format);
// on Linux ~/.local/share, following XDG_DATA_HOME.
QString applicationSupportDirectory();

// What is left of the value of a base-directory variable (XDG_DATA_HOME, XDG_CONFIG_DIRS ...) once
// what the base-directory rules ignore is taken out: a relative path, or in a list of folders each
// relative entry. None when nothing is left, so that the variable's default applies.
std::optional<QByteArray> usableBaseDirectories(const QByteArray& variable, const QByteArray& value);

// Makes the environment of this process follow those rules before anything reads it: the
// base-directory variables that hold relative paths are removed, relative entries are taken out of
// the lists. The folders are then where the rules put them, for Qt and for the program alike.
void ignoreRelativeBaseDirectories();

// Why the program cannot keep its files where the environment says: the home folder or a
// base-directory folder whose path is no valid UTF-8, which every file name the program makes would
// get wrong (a folder beside it, named with U+FFFD). None when every path is fine.
std::optional<QString> unrepresentableFolder();

} // namespace pelvane
