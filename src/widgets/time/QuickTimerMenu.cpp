#include "widgets/time/QuickTimerMenu.h"

#include "core/Texts.h"
#include "model/DockModel.h"
#include "widgets/time/QuickTimer.h"

#include <QMenu>
#include <QPointer>

namespace pelvane {

void QuickTimerMenu::addTo(QMenu& menu) const
{
    // Without a model (a picture) the entries are shown and do nothing.
    const QPointer<DockModel> model = context.model;
    const std::weak_ptr<QuickTimer> weak = context.model ? context.quickTimer() : nullptr;
    for (const qint64 minutes : QuickTimer::presets) {
        menu.addAction(
            localized("%lld min", {QString::number(minutes)}), [model, weak, id = context.item.id, minutes] {
                const auto timer = weak.lock();
                if (!timer || !model)
                    return;
                timer->select(minutes);
                // Written even when it is the default length.
                model->setSetting(QString::number(minutes), QuickTimer::minutesKey, id);
            });
    }
    menu.addAction(localized("Reset"), [weak] {
        if (const auto timer = weak.lock())
            timer->select(qint64(timer->duration() / 60));
    });
    menu.addSeparator();
}

} // namespace pelvane
