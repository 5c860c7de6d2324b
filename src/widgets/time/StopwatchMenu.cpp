/*
 * Adds the stopwatch's entries to a context menu; their actions hold weak references, so an open
 * menu neither keeps a stopwatch alive nor acts on one that is gone.
 */
#include "widgets/time/StopwatchMenu.h"

#include "core/Texts.h"
#include "widgets/time/Stopwatch.h"

#include <QMenu>

namespace pelvane {

void StopwatchMenu::addTo(QMenu& menu) const
{
    // Without a model (a picture) the entries are shown and do nothing.
    const std::weak_ptr<Stopwatch> weak
        = context.model ? Stopwatch::of(*context.model, context.item.id) : nullptr;
    const auto stopwatch = weak.lock();
    // Whether the entry is enabled is settled once, while the menu is being built.
    menu.addAction(Text::localized("Lap"),
            [weak] {
                if (const auto s = weak.lock())
                    s->lap();
            })
        ->setEnabled(stopwatch && stopwatch->isRunning());
    menu.addAction(Text::localized("Reset"), [weak] {
        if (const auto s = weak.lock())
            s->reset();
    });
    menu.addSeparator();
}

} // namespace pelvane
