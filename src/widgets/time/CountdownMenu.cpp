/*
 * Adds the countdown's entries to a menu, choosing them by the settings at the moment it is
 * filled.
 */
#include "widgets/time/CountdownMenu.h"

#include "core/Texts.h"
#include "widgets/host/WidgetSettingWriter.h"
#include "widgets/time/CountdownEditorWindow.h"
#include "widgets/time/CountdownSettings.h"

#include <QMenu>

namespace pelvane {

void CountdownMenu::addTo(QMenu& menu) const
{
    // The action keeps its own copy of the context, as it may be triggered after this object is
    // gone.
    menu.addAction(Text::localized("Edit…"), [context = context] { CountdownEditorWindow::show(context); });
    if (CountdownSettings::target(context)) {
        menu.addAction(Text::localized("Clear"),
            WidgetSettingWriter(context).writing(std::nullopt, CountdownSettings::targetKey));
    }
    menu.addSeparator();
}

} // namespace pelvane
