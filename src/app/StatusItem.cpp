#include "app/StatusItem.h"

namespace pelvane {

QString StatusItem::title(const DockLayout& layout)
{
    return layout.settings.showsProfileNameInMenuBar ? layout.activeProfile().name : QString();
}

void StatusItem::install()
{
    // Nothing is put on screen yet, so nothing counts as installed.
}

void StatusItem::setTitle(const QString& title)
{
    m_title = title;
}

} // namespace pelvane
