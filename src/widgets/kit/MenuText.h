#pragma once

#include <QMenu>
#include <QPoint>
#include <QString>

#include <memory>

namespace pelvane {

// Outside text (a Dock's name, an item's title) as the text of a menu entry, shown as typed: a menu
// takes "&" for the mark of a keyboard shortcut, so each one is doubled, and a tab for the start of
// the shortcut column, so it becomes a space.
inline QString plainMenuText(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&")).replace(QLatin1Char('\t'), QLatin1Char(' '));
}

// Opens a context menu without blocking; the menu deletes itself when it closes.
inline QMenu* popUp(std::unique_ptr<QMenu> menu, const QPoint& globalPosition)
{
    QMenu* shown = menu.release();
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->popup(globalPosition);
    return shown;
}

} // namespace pelvane
