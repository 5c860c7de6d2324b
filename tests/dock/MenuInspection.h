#pragma once

#include <QAction>
#include <QMenu>
#include <QStringList>

namespace pelvane::testing {

// A menu's entries as a user reads them, top to bottom: the title of each entry, "-" for a divider,
// "[title]" for a section heading, and "title >" for a submenu. A "&&" shows as "&".
inline QStringList menuEntries(const QMenu& menu)
{
    QStringList entries;
    for (const QAction* action : menu.actions()) {
        QString text = action->text().replace(QLatin1String("&&"), QLatin1String("&"));
        if (action->isSeparator())
            entries << (text.isEmpty() ? QStringLiteral("-") : QLatin1Char('[') + text + QLatin1Char(']'));
        else if (action->menu())
            entries << text + QLatin1String(" >");
        else
            entries << text;
    }
    return entries;
}

// The entry reached by a path of titles ("Size/Bigger"); null when there is none.
inline QAction* menuAction(const QMenu& menu, const QString& path)
{
    const QMenu* current = &menu;
    const QStringList steps = path.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < steps.size(); ++i) {
        QAction* found = nullptr;
        for (QAction* action : current->actions()) {
            if (!action->isSeparator() && action->text() == steps[i]) {
                found = action;
                break;
            }
        }
        if (!found)
            return nullptr;
        if (i + 1 == steps.size())
            return found;
        if (!found->menu())
            return nullptr;
        current = found->menu();
    }
    return nullptr;
}

// The titles of the checked entries of a menu.
inline QStringList checkedEntries(const QMenu& menu)
{
    QStringList checked;
    for (const QAction* action : menu.actions()) {
        if (action->isCheckable() && action->isChecked())
            checked << action->text();
    }
    return checked;
}

} // namespace pelvane::testing
