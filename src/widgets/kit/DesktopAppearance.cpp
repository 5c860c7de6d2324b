/*
 * Chooses between the palette of the platform theme and one of two built-in palettes by comparing
 * the source's preference with the scheme the application palette currently has. A preference
 * change runs apply() directly; a theme change first takes our palette off, then runs it. The flag
 * m_replaced records that the application palette is ours, and must change together with each
 * setPalette call, since the comparison means something different while our own palette is on.
 */
#include "widgets/kit/DesktopAppearance.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

namespace pelvane {

namespace {

// A window that is never shown, only to hear of a new platform theme (sent to every window).
class ThemeWatch final : public QWindow {
public:
    // The callback runs inside event delivery, before QWindow handles the event, so whatever it
    // captures must outlive this window.
    explicit ThemeWatch(std::function<void()> changed)
        : m_changed(std::move(changed))
    { }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ThemeChange)
            m_changed();
        return QWindow::event(event);
    }

private:
    std::function<void()> m_changed;
};

// Fills the three colour groups alike, except that disabled text turns to `disabled` and a
// disabled selection to `dark`. Midlight and Mid are derived: in the dark palette a light of 90
// gives a midlight of about 82, and a dark of 22 a mid of about 26.
QPalette makePalette(const QColor& window, const QColor& text, const QColor& base,
    const QColor& alternateBase, const QColor& button, const QColor& light, const QColor& dark,
    const QColor& highlight, const QColor& link, const QColor& placeholder, const QColor& disabled)
{
    // This constructor derives a full set of roles from two colours, so a role the loop does not
    // set still has a fitting value.
    QPalette palette(button, window);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, off ? disabled : text);
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::AlternateBase, alternateBase);
        palette.setColor(group, QPalette::Text, off ? disabled : text);
        palette.setColor(group, QPalette::Button, button);
        palette.setColor(group, QPalette::ButtonText, off ? disabled : text);
        palette.setColor(group, QPalette::BrightText, Qt::white);
        palette.setColor(group, QPalette::Light, light);
        palette.setColor(group, QPalette::Midlight, light.darker(110));
        palette.setColor(group, QPalette::Mid, dark.lighter(120));
        palette.setColor(group, QPalette::Dark, dark);
        palette.setColor(group, QPalette::Shadow, Qt::black);
        palette.setColor(group, QPalette::Highlight, off ? dark : highlight);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::Link, link);
        palette.setColor(group, QPalette::LinkVisited, link.darker(115));
        palette.setColor(group, QPalette::ToolTipBase, button);
        palette.setColor(group, QPalette::ToolTipText, text);
        palette.setColor(group, QPalette::PlaceholderText, placeholder);
    }
    return palette;
}

} // namespace

DesktopAppearance::DesktopAppearance(ColorSchemeSource& source, QObject* parent)
    : QObject(parent)
    , m_source(source)
    , m_themeWatch(std::make_unique<ThemeWatch>([this] {
        // A new palette of the theme may be of the other scheme than the preference; a replaced one
        // hides what the theme now says, so it is measured again from the theme's own.
        if (m_replaced) {
            // With the flag still set, apply() would find our own palette matching the preference
            // and return early, even if the new theme now has that scheme itself.
            m_replaced = false;
            QApplication::setPalette(QPalette());
        }
        apply();
    }))
{
    // The signal reports later changes only; the call below takes up the preference that already
    // holds.
    connect(&m_source, &ColorSchemeSource::preferenceChanged, this, &DesktopAppearance::apply);
    apply();
}

DesktopAppearance::~DesktopAppearance()
{
    // Without a replacement the application palette is not ours to reset.
    if (m_replaced)
        QApplication::setPalette(QPalette());
}

// Example: under a light theme a dark preference puts our dark palette on. If the preference then
// turns light, the current appearance is still dark, so the theme's palette comes back; it
// measures light and stays. Repeated calls with the same preference change nothing.
void DesktopAppearance::apply()
{
    // Stays empty for no preference, which below means the theme's palette whatever its scheme.
    std::optional<SystemColors::Appearance> wanted;
    switch (m_source.preference()) {
    case ColorSchemeSource::Preference::none:
        break;
    case ColorSchemeSource::Preference::dark:
        wanted = SystemColors::Appearance::dark;
        break;
    case ColorSchemeSource::Preference::light:
        wanted = SystemColors::Appearance::light;
        break;
    }
    if (m_replaced) {
        // Back to the theme's palette first (no event reaches a view before this turn ends), so
        // that what it says is known.
        if (wanted && *wanted == SystemColors::currentAppearance())
            return;
        m_replaced = false;
        QApplication::setPalette(QPalette());
    }
    // From here the application palette is the theme's, so currentAppearance() tells the theme's
    // scheme and not ours.
    if (!wanted || *wanted == SystemColors::currentAppearance())
        return;
    QApplication::setPalette(palette(*wanted));
    m_replaced = true;
}

// Each palette has to measure as the appearance it is made for: apply() would otherwise take it
// for the wrong scheme and set it anew at each call.
QPalette DesktopAppearance::palette(SystemColors::Appearance appearance)
{
    // The arguments are all colours, so a swapped pair still compiles: keep to the order of
    // makePalette's parameters. The placeholder's alpha of 64 is about a quarter of full opacity.
    if (appearance == SystemColors::Appearance::dark)
        return makePalette(QColor(50, 50, 50), QColor(236, 236, 236), QColor(30, 30, 30), QColor(42, 42, 42),
            QColor(62, 62, 62), QColor(90, 90, 90), QColor(22, 22, 22), QColor(0, 88, 208),
            QColor(64, 156, 255), QColor(255, 255, 255, 64), QColor(128, 128, 128));
    return makePalette(QColor(236, 236, 236), QColor(0, 0, 0), QColor(255, 255, 255), QColor(245, 245, 245),
        QColor(246, 246, 246), QColor(255, 255, 255), QColor(160, 160, 160), QColor(0, 99, 225),
        QColor(0, 102, 204), QColor(0, 0, 0, 64), QColor(150, 150, 150));
}

} // namespace pelvane
