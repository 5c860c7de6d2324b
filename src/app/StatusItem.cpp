#include "app/StatusItem.h"

namespace pelvane {

QString StatusItem::title(const DockLayout& layout)
{
    return layout.settings.showsProfileNameInMenuBar ? layout.activeProfile().name : QString();
}

void StatusItem::install()
{
    m_installed = true;
}

void StatusItem::setTitle(const QString& title)
{
    m_title = title;
}

} // namespace pelvane
