#include "widgets/kit/DesktopAppearance.h"

#include "support/FakeColorSchemeSource.h"
#include "widgets/kit/AppearanceFollow.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

using Appearance = SystemColors::Appearance;
using Preference = ColorSchemeSource::Preference;

const char* nameOf(Appearance appearance)
{
    return appearance == Appearance::dark ? "dark" : "light";
}

TEST(DesktopAppearance, TheApplicationPaletteFollowsThePreferenceOverTheThemes)
{
    // The offscreen platform's theme is light, as a desktop without a Qt platform theme is.
    const QPalette theme = QApplication::palette();
    ASSERT_EQ(SystemColors::currentAppearance(), Appearance::light);
    FakeColorSchemeSource source;
    {
        const DesktopAppearance appearance(source);
        EXPECT_EQ(QApplication::palette(), theme) << "no preference: the theme's palette holds";

        const struct {
            Preference preference;
            Appearance appearance;
            bool theThemes; // the palette is the theme's own
        } steps[] = {
            {Preference::dark, Appearance::dark, false},
            {Preference::light, Appearance::light, true},
            {Preference::dark, Appearance::dark, false},
            {Preference::none, Appearance::light, true},
            {Preference::light, Appearance::light, true},
            {Preference::dark, Appearance::dark, false},
        };
        for (const auto& step : steps) {
            source.setPreference(step.preference);
            SCOPED_TRACE(nameOf(step.appearance));
            EXPECT_EQ(SystemColors::currentAppearance(), step.appearance);
            EXPECT_EQ(QApplication::palette() == theme, step.theThemes);
            if (!step.theThemes) {
                EXPECT_EQ(QApplication::palette(), DesktopAppearance::palette(step.appearance));
            }
        }
    }
    EXPECT_EQ(QApplication::palette(), theme) << "gone, it gives the theme's palette back";
}

TEST(DesktopAppearance, OurPalettesAreOfTheirSchemeAndReadable)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        SCOPED_TRACE(nameOf(appearance));
        const QPalette palette = DesktopAppearance::palette(appearance);
        EXPECT_EQ(SystemColors::appearanceOver(palette.color(QPalette::Window)), appearance);
        for (const auto& [text, back] :
            {std::pair {QPalette::WindowText, QPalette::Window}, std::pair {QPalette::Text, QPalette::Base},
                std::pair {QPalette::ButtonText, QPalette::Button},
                std::pair {QPalette::HighlightedText, QPalette::Highlight}}) {
            // At least the 4.5 : 1 of body text.
            EXPECT_GE(SystemColors::contrastRatio(palette.color(text), palette.color(back)), 4.5)
                << text << " on " << back;
        }
    }
}

// A label whose colour was set from the appearance once, in a window, shown or not, and in a window
// made after the change.
TEST(DesktopAppearance, ColoursSetOnceFollowEveryChangeOnceEach)
{
    FakeColorSchemeSource source;
    const DesktopAppearance appearance(source);
    QWidget shown;
    auto* label = new QLabel(QStringLiteral("Caption"));
    followAppearance(label, QPalette::WindowText, &SystemColors::secondaryLabel);
    int applied = 0;
    followAppearance(label, [&] { ++applied; });
    (new QVBoxLayout(&shown))->addWidget(label);
    shown.show();
    QLabel hidden;
    followAppearance(&hidden, QPalette::WindowText, &SystemColors::red, 0.5);
    EXPECT_EQ(applied, 1);

    for (const Preference preference : {Preference::dark, Preference::light, Preference::dark}) {
        source.setPreference(preference);
        // Qt tells the widgets in posted events, all of them before anything is drawn again.
        QCoreApplication::processEvents();
        const Appearance now = SystemColors::currentAppearance();
        SCOPED_TRACE(nameOf(now));
        EXPECT_EQ(label->palette().color(QPalette::WindowText), SystemColors::secondaryLabel(now));
        EXPECT_EQ(hidden.palette().color(QPalette::WindowText),
            SystemColors::withOpacity(SystemColors::red(now), 0.5));
        // The rest of the palette is the application's.
        EXPECT_EQ(label->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    }
    EXPECT_EQ(applied, 4) << "once at the start and once per change";
    // A preference the palette already has changes nothing.
    source.setPreference(Preference::none);
    QCoreApplication::processEvents();
    source.setPreference(Preference::light);
    QCoreApplication::processEvents();
    EXPECT_EQ(applied, 5);
}

} // namespace
} // namespace pelvane
