#pragma once

#include <QString>

namespace pelvane {

// `text` without the blanks at either end: spaces, tabs and the other space separators (a no-break
// space among them); line breaks there stay. The rule for names the user types.
QString trimmedBlanks(const QString& text);

} // namespace pelvane
