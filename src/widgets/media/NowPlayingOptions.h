#pragma once

#include "core/media/MusicPlayer.h"
#include "widgets/kit/WidgetContext.h"

namespace pelvane {

// The now-playing item's two options, read the same way by every view: "source" names a player by
// its exact raw name (anything else, "auto" and a missing key follow either player); "hideIdle" is on
// only as the text "1".
namespace NowPlayingOptions {

inline const QString sourceKey = QStringLiteral("source");
inline const QString hideIdleKey = QStringLiteral("hideIdle");

NowPlayingSource source(const WidgetContext& context);
bool hidesIdle(const WidgetContext& context);
// Writes through the model; a context without one changes nothing.
void setSetting(const WidgetContext& context, const QString& key, std::optional<QString> value);

} // namespace NowPlayingOptions

} // namespace pelvane
