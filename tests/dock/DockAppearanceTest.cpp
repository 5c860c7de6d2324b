// The bar as it follows the desktop's light or dark preference while it is shown. With
// PELVANE_SNAPSHOT_DIR set the pictures are saved there to be looked at.

#include "dock/DockViewFixture.h"

#include "support/FakeColorSchemeSource.h"
#include "support/Snapshot.h"
#include "widgets/kit/DesktopAppearance.h"

#include <QImage>

namespace pelvane::testing {
namespace {

using Preference = ColorSchemeSource::Preference;

class DockAppearanceTest : public DockViewTest {
protected:
    FakeColorSchemeSource source;
    DesktopAppearance appearance {source};

    // Icons, a separator and widgets that draw texts, dials and cards of the appearance.
    const QList<DockItem> items {appItem(QStringLiteral("/usr/share/applications/vim.desktop")),
        widgetItem(WidgetKind::clock), widgetItem(WidgetKind::timeProgress),
        widgetItem(WidgetKind::focusTimer), widgetItem(WidgetKind::note), widgetItem(WidgetKind::countdown),
        widgetItem(WidgetKind::hydration)};

    // The lightness of the bar's own fill, beside its first icon.
    int fillLightness(const QImage& image) const
    {
        const QRectF bar = view->barRect();
        return image.pixelColor(QPointF(bar.left() + 4, bar.center().y()).toPoint()).lightness();
    }
};

TEST_F(DockAppearanceTest, TheShownBarTurnsDarkAndLightAgainAsIfMadeSo)
{
    source.setPreference(Preference::light);
    show(items);
    const QImage light = shot();
    EXPECT_GT(fillLightness(light), 160);

    source.setPreference(Preference::dark);
    settle();
    const QImage dark = shot();
    saveSnapshot(light, QStringLiteral("light"));
    saveSnapshot(dark, QStringLiteral("dark"));
    EXPECT_LT(fillLightness(dark), 90) << "the bar is drawn dark";

    // Every tile in the colours of the new appearance: the same picture as a bar shown dark from the
    // start.
    root.reset();
    show(items);
    EXPECT_EQ(differingPixels(shot(), dark), 0);

    source.setPreference(Preference::none);
    settle();
    EXPECT_EQ(differingPixels(shot(), light), 0) << "no preference: the light theme's palette again";
}

} // namespace
} // namespace pelvane::testing
