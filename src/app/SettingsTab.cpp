#include "app/SettingsTab.h"

#include "app/SettingsPlaceholder.h"
#include "core/Texts.h"
#include "widgets/gallery/WidgetGalleryView.h"

namespace pelvane {

namespace {

// Until a tab's page is built, a placeholder of this size stands in for it.
constexpr QSize placeholderSize(520, 420);

SettingsTab::Content placeholder(const char* label)
{
    return [label](
               DockModel&) -> QWidget* { return new SettingsPlaceholder(localized(label), placeholderSize); };
}

} // namespace

QList<SettingsTab> SettingsTab::all()
{
    // Each page's factory is the one place its tab is plugged in.
    return {
        {general, QT_TRANSLATE_NOOP("pelvane", "General"), QLatin1String("gearshape"), std::nullopt,
            placeholder(QT_TRANSLATE_NOOP("pelvane", "General"))},
        {appearance, QT_TRANSLATE_NOOP("pelvane", "Appearance"), QLatin1String("paintbrush"), std::nullopt,
            placeholder(QT_TRANSLATE_NOOP("pelvane", "Appearance"))},
        {docks, QT_TRANSLATE_NOOP("pelvane", "Docks"), QLatin1String("square.stack"), std::nullopt,
            placeholder(QT_TRANSLATE_NOOP("pelvane", "Docks"))},
        {widgets, QT_TRANSLATE_NOOP("pelvane", "Widgets"), QLatin1String("square.grid.2x2"), QSize(640, 560),
            [](DockModel& model) -> QWidget* { return new WidgetGalleryView(model); }},
        {backup, QT_TRANSLATE_NOOP("pelvane", "Backup"), QLatin1String("externaldrive"), std::nullopt,
            placeholder(QT_TRANSLATE_NOOP("pelvane", "Backup"))},
        {help, QT_TRANSLATE_NOOP("pelvane", "Help"), QLatin1String("questionmark.circle"), QSize(640, 600),
            placeholder(QT_TRANSLATE_NOOP("pelvane", "Help"))},
    };
}

} // namespace pelvane
