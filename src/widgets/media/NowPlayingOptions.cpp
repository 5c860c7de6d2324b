/*
 * Turns the item's stored texts into typed options and passes writes to the model under the item's
 * id. Reads fall back to automatic and to off.
 */
#include "widgets/media/NowPlayingOptions.h"

#include "model/DockModel.h"

namespace pelvane {

NowPlayingSource NowPlayingOptions::source(const WidgetContext& context)
{
    return nowPlayingSourceNamed(context.setting(sourceKey).value_or(QString()))
        .value_or(NowPlayingSource::automatic);
}

bool NowPlayingOptions::hidesIdle(const WidgetContext& context)
{
    // A missing key is an empty optional, which equals no text.
    return context.setting(hideIdleKey) == QStringLiteral("1");
}

void NowPlayingOptions::setSetting(
    const WidgetContext& context, const QString& key, std::optional<QString> value)
{
    if (context.model)
        context.model->setSetting(std::move(value), key, context.item.id);
}

} // namespace pelvane
