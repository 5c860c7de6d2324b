#pragma once

#include <QLatin1String>
#include <QList>
#include <QSize>

#include <functional>
#include <optional>

class QWidget;

namespace pelvane {

class DockModel;
struct SettingsServices;

// One tab of the settings window. Tabs are addressed by their English identifier in every language;
// only the label is translated.
struct SettingsTab {
    // Builds the tab's content over the model, once per window; the window takes ownership.
    using Content = std::function<QWidget*(DockModel&)>;

    QLatin1String identifier;
    // The English label, shown through Text::localized().
    const char* label;
    QLatin1String symbol;
    // The size of the content's frame when the tab fixes it, the content centred inside; none sizes
    // the window by the content's own size hint.
    std::optional<QSize> frame;
    Content content;

    static constexpr QLatin1String general {"General"};
    static constexpr QLatin1String appearance {"Appearance"};
    static constexpr QLatin1String docks {"Docks"};
    static constexpr QLatin1String widgets {"Widgets"};
    static constexpr QLatin1String backup {"Backup"};
    static constexpr QLatin1String help {"Help"};

    // The six tabs in the order they are shown, General first; the tabs that need more than the model
    // take it from `services`, which must outlive every tab made.
    static QList<SettingsTab> all(const SettingsServices& services);
};

} // namespace pelvane
