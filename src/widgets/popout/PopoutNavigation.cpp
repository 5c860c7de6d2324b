/*
 * Holds a popout's title, customize flag and stack of pushed pages, and announces changes by
 * signal; the two setters stay silent when the value is the same.
 */
#include "widgets/popout/PopoutNavigation.h"

namespace pelvane {

void PopoutNavigation::setTitle(QString title)
{
    if (title == m_title)
        return;
    m_title = std::move(title);
    emit titleChanged();
}

void PopoutNavigation::setCanCustomize(bool canCustomize)
{
    if (canCustomize == m_canCustomize)
        return;
    m_canCustomize = canCustomize;
    emit canCustomizeChanged();
}

void PopoutNavigation::push(QString title, Content content)
{
    // A fresh id keeps two pages with the same title distinct.
    m_pages.append(Page {QUuid::createUuid(), std::move(title), std::move(content)});
    emit pagesChanged();
}

void PopoutNavigation::pop()
{
    if (!m_pages.isEmpty())
        m_pages.removeLast();
    // Also emitted when the stack was already empty.
    emit pagesChanged();
}

} // namespace pelvane
