/*
 * Builds the panel's two rows and binds each to a stored option. The bindings look up the context
 * when they are called, so a new context needs no rebuilding, just a refresh of both controls.
 */
#include "widgets/media/NowPlayingCustomize.h"

#include "core/Texts.h"
#include "widgets/kit/CustomizePicker.h"
#include "widgets/kit/CustomizeSection.h"
#include "widgets/kit/CustomizeToggle.h"
#include "widgets/kit/PopoutSwitch.h"
#include "widgets/media/NowPlayingOptions.h"

#include <QVBoxLayout>

namespace pelvane {

NowPlayingCustomize::NowPlayingCustomize(WidgetContext context, QWidget* parent)
    : CustomizeView(std::move(context), parent)
{
    QList<std::pair<NowPlayingSource, QString>> options;
    for (const NowPlayingSource source : allNowPlayingSources)
        options.append({source, sourceTitle(source)});
    // The constructor's `context` has been moved from and hides the accessor of that name, so the
    // bindings say `this->context()`.
    m_source = new CustomizePicker<NowPlayingSource>(Text::localized("Source"), options,
        Binding<NowPlayingSource> {
            [this] { return NowPlayingOptions::source(this->context()); },
            [this](NowPlayingSource source) {
                // Automatic passes nullopt, which fits the reading side: source() takes a missing
                // key as automatic.
                NowPlayingOptions::setSetting(this->context(), NowPlayingOptions::sourceKey,
                    source == NowPlayingSource::automatic ? std::nullopt : std::optional(rawName(source)));
            },
        });
    m_hide = new CustomizeToggle(Text::localized("Hide When No Player Is Running"),
        Binding<bool> {
            [this] { return NowPlayingOptions::hidesIdle(this->context()); },
            [this](bool on) {
                // Off passes nullopt too, not "0"; hidesIdle() accepts nothing but "1" as on.
                NowPlayingOptions::setSetting(this->context(), NowPlayingOptions::hideIdleKey,
                    on ? std::optional(QStringLiteral("1")) : std::nullopt);
            },
        });
    auto* section = new CustomizeSection(Text::localized("Player"));
    section->addRow(m_source);
    section->addRow(m_hide);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(section);
}

void NowPlayingCustomize::contextChanged()
{
    m_source->refresh();
    m_hide->toggle()->refresh();
}

} // namespace pelvane
