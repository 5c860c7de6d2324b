/*
 * Checks the profile colour picker from its menu to the layout, and the icons it draws. The picker
 * never touches a layout itself here: a triggered menu action calls the function the test
 * supplied, with the colour and the profile's id, and that function changes the layout. The icon
 * tests read single pixels, and the last one switches the application's palette to see the same
 * icon change.
 */
#include "dock/profiles/ProfileColorPicker.h"

#include "core/layout/DockLayout.h"
#include "dock/profiles/ProfileColorLook.h"
#include "support/Snapshot.h"
#include "widgets/kit/SystemColors.h"

#include <QApplication>
#include <QMenu>
#include <QPalette>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

DockProfile profile(const char* name, std::optional<ProfileColor> color = std::nullopt)
{
    return DockProfile {QUuid::createUuid(), QString::fromLatin1(name), {}, color};
}

TEST(ProfileColorPicker, MenuOffersNoColourThenTheSevenColours)
{
    ProfileColorPicker picker(profile("Work"), {});
    EXPECT_EQ(picker.toolTip(), QStringLiteral("Color"));
    const QList<QAction*> actions = picker.colorMenu()->actions();
    // One entry for no colour, a separator and seven colours make nine, so colour i sits at index
    // i + 2.
    ASSERT_EQ(actions.size(), 9);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("No Color"));
    EXPECT_TRUE(actions[1]->isSeparator());
    const QStringList colours {"Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Gray"};
    for (int i = 0; i < colours.size(); ++i) {
        EXPECT_EQ(actions[i + 2]->text(), colours[i]);
        EXPECT_FALSE(actions[i + 2]->isCheckable()); // the label alone shows the current colour
    }
}

TEST(ProfileColorPicker, ChoosingRecoloursThePickersProfile)
{
    const DockProfile home = profile("Home", ProfileColor::red);
    const DockProfile work = profile("Work");
    DockLayout layout(DockSettings {}, {home, work}, home.id);
    int saves = 0;
    // Stands for the model: counting the calls shows that a choice arrived even when it changes no
    // colour.
    auto setColor = [&](std::optional<ProfileColor> color, const QUuid& id) {
        layout.setColor(color, id);
        ++saves;
    };
    ProfileColorPicker picker(work, setColor);

    picker.colorMenu()->actions()[6]->trigger(); // Blue
    EXPECT_EQ(layout.profiles()[1].color, ProfileColor::blue);
    // Home is both the first and the active profile. Its red must survive, which shows that the
    // picker's own id is used and not the active one.
    EXPECT_EQ(layout.profiles()[0].color, ProfileColor::red);
    EXPECT_EQ(layout.activeProfile().color, ProfileColor::red);

    // "No Color" on a profile without one still goes through the model (and its save).
    ProfileColorPicker plain(profile("Plain"), setColor);
    // This profile is not in the layout, so only the count can tell that the call came through.
    plain.colorMenu()->actions()[0]->trigger();
    EXPECT_EQ(saves, 2);
}

QColor centre(const QIcon& icon)
{
    const QImage image = icon.pixmap(QSize(12, 12)).toImage();
    return image.pixelColor(6, 6);
}

TEST(ProfileColorPicker, LabelShowsTheProfilesColour)
{
    ProfileColorPicker picker(profile("Work"), {});
    EXPECT_EQ(centre(picker.icon()).alpha(), 0); // the empty ring
    // A changed copy keeps the id, so the picker sees the same profile with a new colour.
    DockProfile blue = picker.profile();
    blue.color = ProfileColor::blue;
    picker.setProfile(blue);
    EXPECT_EQ(centre(picker.icon()), nsColor(ProfileColor::blue));
    picker.resize(picker.sizeHint());
    saveSnapshot(renderWidget(picker));
}

TEST(ProfileColorSwatch, DrawnAfreshForTheAppearance)
{
    // Made once, before the palette changes: the two colours below must come from drawing it
    // again, not from making a new icon.
    const QIcon icon = swatch(ProfileColor::red, 12);
    EXPECT_EQ(icon.actualSize(QSize(64, 64)), QSize(12, 12));
    const QPalette original = QApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(20, 20, 20));
    QApplication::setPalette(dark);
    EXPECT_EQ(centre(icon), SystemColors::red(SystemColors::Appearance::dark));
    QPalette light = original;
    light.setColor(QPalette::Window, Qt::white);
    QApplication::setPalette(light);
    EXPECT_EQ(centre(icon), SystemColors::red(SystemColors::Appearance::light));

    // The ring: transparent inside, the tertiary label colour on its line, 1 point in.
    const QImage ring = emptySwatch(12).pixmap(QSize(12, 12)).toImage();
    saveSnapshot(ring, QStringLiteral("ring"));
    EXPECT_EQ(ring.pixelColor(6, 6).alpha(), 0);
    EXPECT_GT(ring.pixelColor(1, 6).alpha(), 20);
    // The palette belongs to the application, so later tests would inherit the light one.
    QApplication::setPalette(original);
}

} // namespace
} // namespace pelvane
