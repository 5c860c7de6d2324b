#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace pelvane {

// `program` as the Exec value of a desktop entry that starts exactly that file: one double-quoted
// argument in which """, "`", "$" and "\" take a backslash and a literal "%" is doubled, then
// escaped once more as the entry file's text ("\" doubled again). Spaces, quotes or a "$" in the
// path so never split it or start anything else. None for a path with a control character, which
// an entry cannot carry.
std::optional<QString> desktopExecQuoted(QStringView program);

} // namespace pelvane
