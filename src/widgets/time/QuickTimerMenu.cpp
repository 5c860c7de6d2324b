#include "widgets/time/QuickTimerMenu.h"

#include "core/Texts.h"
#include "widgets/host/WidgetSettingWriter.h"
#include "widgets/time/QuickTimer.h"

#include <QMenu>

namespace pelvane {

void QuickTimerMenu::addTo(QMenu& menu) const
{
    // Without a model (a picture) the entries are shown and do nothing.
    const WidgetSettingWriter writer(context);
    const std::weak_ptr<QuickTimer> weak = context.model ? context.quickTimer() : nullptr;
    for (const qint64 minutes : QuickTimer::presets) {
        menu.addAction(Text::localized("%lld min", {QString::number(minutes)}), [writer, weak, minutes] {
            const auto timer = weak.lock();
            if (!timer || !writer.model())
                return;
            timer->select(minutes);
            // Written even when it is the default length.
            writer.write(QString::number(minutes), QuickTimer::minutesKey);
        });
    }
    menu.addAction(Text::localized("Reset"), [weak] {
        if (const auto timer = weak.lock())
            timer->select(qint64(timer->duration() / 60));
    });
    menu.addSeparator();
}

} // namespace pelvane
