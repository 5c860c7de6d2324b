/*
 * Works the controls of the AppearanceSettings tab and checks what reaches the model's settings,
 * and the other way round, how stored settings shape the tab's ranges, texts and enabled rows. A
 * test prepares the model, builds a shown tab over it with makeTab(), acts on a slider, switch,
 * picker or edge button, and reads model->layout().settings back. A test that needs other settings
 * assigns a new model before it calls makeTab(), because the tab is built from the model of that
 * moment. Several tests start from values the controls could not produce themselves, to show that
 * opening the tab does not rewrite them.
 */
#include "app/AppearanceSettings.h"

#include "app/EdgePicker.h"
#include "app/SettingsPage.h"
#include "app/SettingsTabFixture.h"
#include "app/SizeSlider.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>

#include <limits>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

class AppearanceSettingsTest : public SettingsTabTest {
protected:
    // A member of the fixture, so it outlives the tabs, which are locals of the test bodies.
    // Assigning another model while a tab is alive would pull the layout from under it.
    std::unique_ptr<DockModel> model = modelWith({});

    std::unique_ptr<AppearanceSettings> makeTab()
    {
        auto tab = std::make_unique<AppearanceSettings>(*model, fakes.services());
        tab->show();
        return tab;
    }

    static std::pair<double, double> range(const SizeSlider* slider)
    {
        return {slider->range().lower, slider->range().upper};
    }

    // Moves the slider as a drag does, to `points`.
    static void drag(SizeSlider* slider, double points)
    {
        // The QSlider counts in steps, stepsPerPoint to a point, so fractions of a point can be
        // dragged. setValue() clamps to the slider's own minimum and maximum.
        slider->slider()->setValue(int(std::lround(points * SizeSlider::stepsPerPoint)));
    }
};

TEST_F(AppearanceSettingsTest, SlidersWriteWholePointsRoundedHalfAwayFromZero)
{
    auto tab = makeTab();
    // 47.5 and 47.49 stand on either side of the half. 60.5 tells the rounding apart from
    // half-to-even, which would give 60; 47.5 alone could not, as both ways give 48.
    const struct {
        double dragged;
        double stored;
    } cases[] = {{47.6, 48}, {47.5, 48}, {47.49, 47}, {60.5, 61}, {32, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dragged);
        drag(tab->iconSizeSlider(), c.dragged);
        EXPECT_EQ(model->layout().settings.iconSize, c.stored);
        EXPECT_EQ(
            tab->iconSizeSlider()->valueLabel()->text(), QString::number(c.stored) + QStringLiteral(" pt"));
    }
    // 500 is clamped by the QSlider to its top position, which stands for 96 points, before the
    // tab sees it.
    drag(tab->iconSizeSlider(), 500);
    EXPECT_EQ(model->layout().settings.iconSize, 96) << "never beyond the slider's range";
    // Away from zero also below it: adding a half and taking the floor would give -2.
    EXPECT_EQ(SizeSlider::rounded(-2.5), -3);
}

TEST_F(AppearanceSettingsTest, SlidersLineUpWhateverTheirLabels)
{
    // The three rows' labels differ in length; the sliders start and end at the same x.
    const auto tab = makeTab();
    tab->resize(tab->sizeHint());
    QList<QRect> frames;
    for (const SizeSlider* slider : tab->findChildren<SizeSlider*>()) {
        const QSlider* track = slider->slider();
        // A track's own position is relative to its parent widget, so it is mapped to the tab to
        // make the rows comparable.
        frames << QRect(track->mapTo(tab.get(), QPoint(0, 0)), track->size());
    }
    // An assertion that ends the test, because first() below must not be called on an empty list.
    ASSERT_EQ(frames.size(), 3);
    for (const QRect& frame : frames) {
        EXPECT_EQ(frame.left(), frames.first().left());
        EXPECT_EQ(frame.right(), frames.first().right());
        EXPECT_GE(frame.width(), 150);
    }
}

TEST_F(AppearanceSettingsTest, RangesFollowTheIconSizeAndNeverCorrectAStoredValue)
{
    // Both neighbours start outside the ranges that an icon size of 40 gives: 48 lies above the
    // minimum size's 16 to 40, and 30 below the magnified size's 40 to 128.
    DockSettings settings;
    settings.iconSize = 40;
    settings.minimumIconSize = 48;
    settings.magnifiedSize = 30;
    model = modelWith(settings);
    auto tab = makeTab();
    // The icon size is the upper end of the one range and the lower end of the other; its own
    // range does not depend on it.
    EXPECT_EQ(range(tab->minimumSizeSlider()), std::pair(16.0, 40.0));
    EXPECT_EQ(range(tab->magnifiedSizeSlider()), std::pair(40.0, 128.0));
    EXPECT_EQ(range(tab->iconSizeSlider()), std::pair(32.0, 96.0));
    // Stored values outside the range stay, and their text shows them.
    EXPECT_EQ(model->layout().settings.minimumIconSize, 48);
    EXPECT_EQ(tab->minimumSizeSlider()->valueLabel()->text(), QStringLiteral("48 pt"));
    EXPECT_EQ(model->layout().settings.magnifiedSize, 30);

    drag(tab->iconSizeSlider(), 60);
    // At 60 the stored 48 falls inside 16 to 60 again, without having been written in between.
    EXPECT_EQ(range(tab->minimumSizeSlider()), std::pair(16.0, 60.0));
    EXPECT_EQ(range(tab->magnifiedSizeSlider()), std::pair(60.0, 128.0));
    EXPECT_EQ(model->layout().settings.minimumIconSize, 48);
}

TEST_F(AppearanceSettingsTest, SizesFromAnEditedFileOpenAndWork)
{
    // 200 lies past the top of each slider, and 1e300 also past what an int slider position can
    // hold.
    for (const double size : {200.0, 1e300}) {
        SCOPED_TRACE(size);
        DockSettings settings;
        settings.iconSize = size;
        settings.minimumIconSize = size;
        settings.magnifiedSize = size;
        model = modelWith(settings);
        auto tab = makeTab();
        for (const SizeSlider* slider :
            {tab->iconSizeSlider(), tab->minimumSizeSlider(), tab->magnifiedSizeSlider()}) {
            // With an icon size of 200 the magnified range would run from 200 down to 128, so the
            // order of the ends is checked as well as their being finite.
            EXPECT_LE(slider->range().lower, slider->range().upper);
            EXPECT_TRUE(std::isfinite(slider->range().lower) && std::isfinite(slider->range().upper));
            EXPECT_LE(slider->slider()->minimum(), slider->slider()->maximum());
            EXPECT_TRUE(slider->valueLabel()->text().endsWith(QStringLiteral(" pt")));
        }
        if (size == 200) {
            EXPECT_EQ(tab->iconSizeSlider()->valueLabel()->text(), QStringLiteral("200 pt"));
        }
        // The user takes it back into range.
        drag(tab->iconSizeSlider(), 50);
        EXPECT_EQ(model->layout().settings.iconSize, 50);
        // Dragged after the icon size, as this range starts there: at 50 it runs from 50 to 128
        // and has room for 90.
        drag(tab->magnifiedSizeSlider(), 90);
        EXPECT_EQ(model->layout().settings.magnifiedSize, 90);
    }
    // wholePoints() cuts towards zero where rounded() rounds, so 47.9 shows as 47. Values beyond
    // qint64 stop at its limits and NaN gives 0, since converting such doubles directly is
    // undefined in C++.
    const struct {
        double value;
        qint64 shown;
    } texts[] = {{47.9, 47}, {-3.7, -3}, {1e300, std::numeric_limits<qint64>::max()},
        {-1e300, std::numeric_limits<qint64>::min()}, {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<qint64>::max()}};
    for (const auto& c : texts)
        EXPECT_EQ(SizeSlider::wholePoints(c.value), c.shown) << c.value;
    // A lower end above the upper one collapses onto the upper; an infinite upper end collapses
    // onto the lower.
    EXPECT_EQ(SizeSlider::normalized(200, 128), (SizeSlider::Range {128, 128}));
    EXPECT_EQ(
        SizeSlider::normalized(16, std::numeric_limits<double>::infinity()), (SizeSlider::Range {16, 16}));
}

TEST_F(AppearanceSettingsTest, DisabledRowsKeepTheirValues)
{
    DockSettings settings;
    settings.autoHide = true;
    settings.isDesktopWidget = true;
    settings.magnifies = false;
    settings.magnifiedSize = 90;
    model = modelWith(settings);
    auto tab = makeTab();
    EXPECT_FALSE(tab->autoHideSwitch()->isEnabled());
    EXPECT_EQ(tab->autoHideSwitch()->knobPosition(), 1.0);
    // isEnabledTo() also counts a disabled parent between the slider and the tab, so it holds
    // whether the row or the slider itself is disabled.
    EXPECT_FALSE(tab->magnifiedSizeSlider()->isEnabledTo(tab.get()));

    // Turning the desktop widget off frees the auto-hide row, whose stored true was kept all
    // along.
    tab->desktopWidgetSwitch()->click();
    EXPECT_FALSE(model->layout().settings.isDesktopWidget);
    EXPECT_TRUE(tab->autoHideSwitch()->isEnabled());
    EXPECT_TRUE(model->layout().settings.autoHide);
    tab->magnificationSwitch()->click();
    EXPECT_TRUE(tab->magnifiedSizeSlider()->isEnabledTo(tab.get()));
    EXPECT_EQ(model->layout().settings.magnifiedSize, 90);
}

TEST_F(AppearanceSettingsTest, DisplayPickerListsScreensByNameAndKeepsAGoneDisplay)
{
    auto tab = makeTab();
    QComboBox* picker = tab->displayPicker();
    ASSERT_EQ(picker->count(), 1) << "no screens: only the primary display";
    EXPECT_EQ(picker->itemText(0), QStringLiteral("Primary display"));
    EXPECT_EQ(picker->currentIndex(), 0);

    fakes.screens.setScreens({
        ScreenInfo {7, QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1050), QStringLiteral("Dell U2720Q")},
        ScreenInfo {8, QRectF(1920, 0, 1280, 1024), QRectF(1920, 0, 1280, 1024), QStringLiteral("<b>x</b>")},
        ScreenInfo {9, QRectF(3200, 0, 800, 600), QRectF(3200, 0, 800, 600), QStringLiteral("HDMI-1")},
    });
    // The primary display comes first and the three screens follow in the order given, so index 2
    // is screen 8 and index 3 is screen 9.
    ASSERT_EQ(picker->count(), 4);
    EXPECT_EQ(picker->itemText(2), QStringLiteral("<b>x</b>")) << "shown as it is";
    EXPECT_EQ(picker->currentIndex(), 0);
    EXPECT_FALSE(model->layout().settings.displayID.has_value()) << "a rebuilt list writes nothing";

    // QComboBox emits activated() for a user's choice and not for setCurrentIndex(), so the test
    // emits it itself.
    picker->setCurrentIndex(3);
    emit picker->activated(3);
    EXPECT_EQ(model->layout().settings.displayID, 9u);

    // The chosen screen goes: nothing is selected and the number stays stored.
    fakes.screens.setScreens(
        {ScreenInfo {7, QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1050), QStringLiteral("A")}});
    EXPECT_EQ(picker->count(), 2);
    // Neither remaining entry stands for 9, so the index is -1 and does not fall back to the
    // primary display.
    EXPECT_EQ(picker->currentIndex(), -1);
    EXPECT_EQ(model->layout().settings.displayID, 9u);

    picker->setCurrentIndex(0);
    emit picker->activated(0);
    // The primary display is stored as no number at all.
    EXPECT_FALSE(model->layout().settings.displayID.has_value());
}

TEST_F(AppearanceSettingsTest, EdgePickerWritesTheClickedEdgeAndSelectsIt)
{
    auto tab = makeTab();
    EXPECT_TRUE(tab->edgePicker()->button(DockEdge::bottom)->isSelected());
    tab->edgePicker()->button(DockEdge::left)->click();
    EXPECT_EQ(model->layout().settings.edge, DockEdge::left);
    EXPECT_TRUE(tab->edgePicker()->button(DockEdge::left)->isSelected());
    EXPECT_FALSE(tab->edgePicker()->button(DockEdge::bottom)->isSelected());
    EXPECT_EQ(tab->edgePicker()->button(DockEdge::left)->accessibleName(), QStringLiteral("Left"));

    // The chosen edge clicked again stays chosen.
    tab->edgePicker()->button(DockEdge::left)->click();
    EXPECT_EQ(model->layout().settings.edge, DockEdge::left);
    EXPECT_TRUE(tab->edgePicker()->button(DockEdge::left)->isChecked());
}

TEST_F(AppearanceSettingsTest, NoMaterialRowAndTheStoredMaterialStays)
{
    DockSettings settings;
    settings.material = DockMaterial::blur;
    model = modelWith(settings);
    auto tab = makeTab();
    for (const QLabel* label : tab->findChildren<QLabel*>())
        EXPECT_NE(label->text(), QStringLiteral("Material"));
    // Two writes from other rows: settings rebuilt from the tab's controls alone would lose the
    // material here, as no control holds it.
    tab->trashSwitch()->click();
    tab->runningAppsSwitch()->click();
    EXPECT_FALSE(model->layout().settings.showsTrash);
    EXPECT_FALSE(model->layout().settings.showsRunningApps);
    EXPECT_EQ(model->layout().settings.material, DockMaterial::blur);
    EXPECT_EQ(tab->sizeHint().width(), SettingsPage::pageWidth);
}

} // namespace
