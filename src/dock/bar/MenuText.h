#pragma once

#include <QString>

namespace pelvane {

// Outside text (a Dock's name, an item's title) as the text of a menu entry, shown exactly: a menu
// takes "&" for the mark of a keyboard shortcut, so each one is doubled.
inline QString plainMenuText(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace pelvane
