/*
 * Lists the settings tabs in display order, each with a factory that makes its page only when the
 * window calls it with the model, so listing the tabs builds no widget.
 */
#include "app/SettingsTab.h"

#include "app/AppearanceSettings.h"
#include "app/BackupSettings.h"
#include "app/DocksSettings.h"
#include "app/GeneralSettings.h"
#include "app/SettingsServices.h"
#include "app/help/HelpView.h"
#include "core/Texts.h"
#include "widgets/gallery/WidgetGalleryView.h"

namespace pelvane {

namespace {

// A tab whose page is made from the model and the settings services.
template <typename Page> SettingsTab::Content page(const SettingsServices& services)
{
    // Captured by value: this copies the struct's references and pointer, not the services, so the
    // factory still works after the caller's SettingsServices object is gone.
    return [services](DockModel& model) -> QWidget* { return new Page(model, services); };
}

} // namespace

// QT_TRANSLATE_NOOP only marks a label and leaves it English; the window translates it when adding
// the tab. Widgets gets a fixed 640 by 560 frame, while std::nullopt leaves the size to the page's
// hint.
QList<SettingsTab> SettingsTab::all(const SettingsServices& services)
{
    // Each page's factory is the one place its tab is plugged in.
    return {
        {general, QT_TRANSLATE_NOOP("pelvane", "General"), QLatin1String("gearshape"), std::nullopt,
            page<GeneralSettings>(services)},
        {appearance, QT_TRANSLATE_NOOP("pelvane", "Appearance"), QLatin1String("paintbrush"), std::nullopt,
            page<AppearanceSettings>(services)},
        {docks, QT_TRANSLATE_NOOP("pelvane", "Docks"), QLatin1String("square.stack"), std::nullopt,
            page<DocksSettings>(services)},
        {widgets, QT_TRANSLATE_NOOP("pelvane", "Widgets"), QLatin1String("square.grid.2x2"), QSize(640, 560),
            [](DockModel& model) -> QWidget* { return new WidgetGalleryView(model); }},
        {backup, QT_TRANSLATE_NOOP("pelvane", "Backup"), QLatin1String("externaldrive"), std::nullopt,
            page<BackupSettings>(services)},
        {help, QT_TRANSLATE_NOOP("pelvane", "Help"), QLatin1String("questionmark.circle"), HelpView::frame,
            page<HelpView>(services)},
    };
}

} // namespace pelvane
