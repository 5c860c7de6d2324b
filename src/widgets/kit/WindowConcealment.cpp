/*
 * Keeps the concealed flag as a direct child object of its window, so any view finds it through
 * its window, by type.
 */
#include "widgets/kit/WindowConcealment.h"

#include <QWidget>

namespace pelvane {

WindowConcealment& WindowConcealment::of(QWidget& window)
{
    // Direct children only, so the flag of a window nested inside this one is not taken for it.
    if (auto* found = window.findChild<WindowConcealment*>(QString(), Qt::FindDirectChildrenOnly))
        return *found;
    return *new WindowConcealment(&window);
}

bool WindowConcealment::isConcealed(const QWidget& view)
{
    const QWidget* window = view.window();
    const auto* found = window->findChild<WindowConcealment*>(QString(), Qt::FindDirectChildrenOnly);
    // A window without a flag counts as not concealed, and asking makes none.
    return found && found->isConcealed();
}

bool WindowConcealment::isInSight(const QWidget& view)
{
    return view.isVisible() && !isConcealed(view);
}

void WindowConcealment::setConcealed(bool concealed)
{
    if (concealed == m_concealed)
        return;
    m_concealed = concealed;
    emit concealedChanged();
}

} // namespace pelvane
