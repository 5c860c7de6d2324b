#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace pelvane {

// `text` as one double-quoted word of POSIX shell text: "\", """, "$" and "`" are escaped, so the
// shell takes every character literally. None for a text holding a control character (a line break
// among them), which no command line we write should carry.
std::optional<QString> shellDoubleQuoted(QStringView text);

} // namespace pelvane
