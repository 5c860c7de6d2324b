#pragma once

#include "platform/ColorSchemeSource.h"
#include "widgets/kit/SystemColors.h"

#include <QObject>
#include <QPalette>

#include <memory>

class QWindow;

namespace pelvane {

// Keeps the application palette in the desktop's light or dark preference while the program runs.
// Where `source` prefers a scheme that the palette of Qt's platform theme does not have, the
// application palette becomes this program's palette of that scheme; with no preference, or one the
// theme's palette already has, the theme's palette holds, also as the theme changes it. Everything
// drawn follows the application palette (SystemColors::currentAppearance), so a new preference comes
// to every view as Qt's palette-change events. Nothing is watched but `source` and the theme.
class DesktopAppearance final : public QObject {
    Q_OBJECT
public:
    explicit DesktopAppearance(ColorSchemeSource& source, QObject* parent = nullptr);
    // Gives the theme's palette back.
    ~DesktopAppearance() override;

    // The palette the program uses where the theme's palette is of the other scheme.
    static QPalette palette(SystemColors::Appearance appearance);

private:
    void apply();

    ColorSchemeSource& m_source;
    // Told of changes of the platform theme, which a replaced palette hides.
    std::unique_ptr<QWindow> m_themeWatch;
    bool m_replaced = false;
};

} // namespace pelvane
