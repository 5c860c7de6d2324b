#pragma once

#include "core/layout/DockLayout.h"

#include <QObject>
#include <QString>

namespace pelvane {

// The program's item in the desktop's status area, with the menu that switches Docks. Not built
// yet: it is installed and given its title, and shows nothing so far.
class StatusItem : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The title shown beside the symbol: the active Dock's name when the layout asks for it, else
    // none (the empty text).
    static QString title(const DockLayout& layout);

    // Puts the item on screen.
    virtual void install();
    // True while the item is on screen.
    bool isInstalled() const { return m_installed; }

    const QString& currentTitle() const { return m_title; }
    virtual void setTitle(const QString& title);

private:
    bool m_installed = false;
    QString m_title;
};

} // namespace pelvane
