/*
 * Checks the building blocks shared by popouts: the container with its top bar, the header, the
 * value and meter rows and two kinds of button. What surrounds a block reaches it through its
 * parent: the navigation and the dismiss action are set in the view environment of an outer
 * widget, and the font is inherited from it. Layout is checked by exact geometry, and painting by
 * pixels of rendered images with some tolerance.
 */
#include "support/Snapshot.h"
#include "support/WidgetContexts.h"
#include "widgets/kit/DockBackdrop.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/MeterBar.h"
#include "widgets/kit/PopoutDismiss.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/popout/PopoutContainer.h"
#include "widgets/popout/PopoutHeader.h"
#include "widgets/popout/PopoutMeterRow.h"
#include "widgets/popout/PopoutNavigation.h"
#include "widgets/popout/PopoutTopBar.h"
#include "widgets/popout/PopoutValueRow.h"
#include "widgets/popout/RoundIconButton.h"

#include <QLayout>
#include <QPointer>
#include <gtest/gtest.h>

#include <cmath>

namespace pelvane {
namespace {

// A fixed-size stand-in for a popout's content.
QWidget* block(int height)
{
    // Only the height is fixed; the width is left to the container's layout.
    auto* content = new QWidget;
    content->setFixedHeight(height);
    return content;
}

// Shown, so that its layout runs.
void layOut(QWidget& widget)
{
    widget.adjustSize();
    widget.show();
}

TEST(PopoutContainer, OutsideAPopoutItIsACardAroundItsContentAlone)
{
    PopoutContainer container(PopoutContainer::standardWidth, block(100));
    layOut(container);
    EXPECT_EQ(container.topBar(), nullptr);
    EXPECT_EQ(container.size(), QSize(320, 14 + 100 + 14));
    // The standard width of 320 less a margin of 14 on each side leaves 292.
    EXPECT_EQ(container.content()->geometry(), QRect(14, 14, 292, 100));
    EXPECT_EQ(container.backdrop()->material(), DockMaterial::glass);
    EXPECT_EQ(container.backdrop()->cornerRadius(), 18);
    EXPECT_TRUE(container.backdrop()->drawsBorder());
    EXPECT_TRUE(container.backdrop()->isDense());
    EXPECT_EQ(container.backdrop()->geometry(), container.rect());
}

TEST(PopoutContainer, InsideAPopoutTheTopBarIsTheFirstRowRaisedByFour)
{
    PopoutNavigation navigation;
    QWidget popout;
    // Set on the outer widget before the container moves in, so that the navigation is there to be
    // found once the container has its parent.
    ViewEnvironment::set(&popout, popoutNavigation, QPointer(&navigation));
    // Made first and placed afterwards, as a widget's popout is.
    auto* container = new PopoutContainer(PopoutContainer::standardWidth, block(100));
    // Without a parent the container has no navigation to find, so it has no top bar yet.
    EXPECT_EQ(container->topBar(), nullptr);
    container->setParent(&popout);
    container->adjustSize();
    popout.show();
    ASSERT_NE(container->topBar(), nullptr);
    EXPECT_EQ(container->topBar()->navigation(), &navigation);
    EXPECT_EQ(container->layout()->itemAt(0)->widget(), container->topBar());
    // The top margin is 10 here instead of 14. With the bar's 22 and a gap of 12 the content
    // starts at 44, and 100 more plus the bottom margin of 14 makes 158.
    EXPECT_EQ(container->topBar()->geometry(), QRect(14, 10, 292, 22));
    EXPECT_EQ(container->content()->geometry().top(), 10 + 22 + 12);
    EXPECT_EQ(container->height(), 10 + 22 + 12 + 100 + 14);
}

TEST(PopoutHeader, TheSubtitleShowsOnlyWhenGiven)
{
    PopoutHeader header(QStringLiteral("timer"), SystemColors::blue(), QStringLiteral("Hydration"));
    // The header is never shown, so isVisible() would be false in every case. isHidden() tells
    // whether the label itself was hidden.
    EXPECT_TRUE(header.subtitleLabel()->isHidden());
    header.setSubtitle(QStringLiteral("3 of 8 glasses"));
    EXPECT_FALSE(header.subtitleLabel()->isHidden());
    EXPECT_EQ(header.subtitleLabel()->text(), QStringLiteral("3 of 8 glasses"));
    header.setSubtitle(std::nullopt);
    EXPECT_TRUE(header.subtitleLabel()->isHidden());
}

TEST(PopoutHeader, TheTileIsTheTintLighterTowardsTheTop)
{
    PopoutHeader header(QStringLiteral("globe"), SystemColors::brand(), QStringLiteral("Weather"));
    // The header is not laid out in this test, so the tile has to be given its size by hand.
    header.tile()->resize(PopoutHeader::tileSize, PopoutHeader::tileSize);
    const QImage tile = renderWidget(*header.tile());
    // Probed beside the symbol, near the top and the bottom edge.
    const QColor top = tile.pixelColor(15, 2);
    const QColor bottom = tile.pixelColor(15, 27);
    EXPECT_GT(top.lightnessF(), bottom.lightnessF());
    // Near the bottom the tile is almost the plain tint, so the difference in lightness comes from
    // the top being lighter.
    EXPECT_NEAR(bottom.red(), SystemColors::brand().red(), 6);
    EXPECT_NEAR(bottom.green(), SystemColors::brand().green(), 6);
}

TEST(PopoutValueRow, TheValueFollowsTheSurroundingFontWithEvenDigits)
{
    QWidget popout;
    popout.setFont(SystemFont::ofSize(13, QFont::Medium));
    auto* row = new PopoutValueRow(QStringLiteral("Used"), QStringLiteral("118 GB"), &popout);
    const QFont value = row->valueView()->font();
    EXPECT_EQ(value.weight(), QFont::Medium);
    // Weight and size come from the outer widget; the even digits are added to that font, not put
    // in its place.
    EXPECT_EQ(value.pointSizeF(), popout.font().pointSizeF());
    EXPECT_TRUE(SystemFont::hasMonospacedDigits(value));
}

TEST(PopoutMeterRow, PassesTheFractionToItsBarUnchanged)
{
    const PopoutMeterRow row(QStringLiteral("CPU"), QStringLiteral("170 %"), 1.7, SystemColors::green());
    // A load above 1 is kept as 1.7, not cut to 1 on its way through the row.
    EXPECT_EQ(row.meter()->fraction(), 1.7);
    EXPECT_EQ(row.meter()->thickness(), 6);
}

// Whatever each click did, in order: the action's own record and the popout's closing.
class PopoutButtonTest : public ::testing::Test {
protected:
    QStringList events;
    // A guarded pointer turns null when the widget is deleted. A test may therefore delete the
    // popout itself, and the delete in the destructor then does nothing.
    QPointer<QWidget> popout = new QWidget;

    PopoutButtonTest()
    {
        ViewEnvironment::set(popout.data(), dismissPopout, PopoutDismiss {[this] { events << "dismiss"; }});
    }
    ~PopoutButtonTest() override { delete popout; }
};

TEST_F(PopoutButtonTest, RunsTheActionThenClosesOnlyWhenAsked)
{
    const struct {
        bool closes;
        QStringList events;
    } cases[] = {
        {true, {"action", "dismiss"}},
        {false, {"action"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closes);
        events.clear();
        // The popout owns the button, so the buttons of both cases live until the fixture deletes
        // it.
        auto* button = new PopoutButton(
            QStringLiteral("Reset"), std::nullopt, c.closes, [this] { events << "action"; }, popout.data());
        button->click();
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(PopoutButtonTest, ClosingMayDeleteTheButton)
{
    // The real popout deletes everything in it when it closes.
    ViewEnvironment::set(popout.data(), dismissPopout, PopoutDismiss {[this] {
        // Noted before the delete, so the record is complete by the time the popout and its button
        // are gone.
        events << "dismiss";
        delete popout;
    }});
    auto* button = new PopoutButton(
        QStringLiteral("Open Settings"), QStringLiteral("gearshape"), true, [this] { events << "action"; },
        popout.data());
    // The button is destroyed while click() is still running, so nothing on the way back from the
    // dismissal may touch it.
    button->click();
    EXPECT_EQ(events, (QStringList {"action", "dismiss"}));
    EXPECT_TRUE(popout.isNull());
}

TEST(PopoutButton, TheSymbolWidensTheButton)
{
    const PopoutButton plain(QStringLiteral("Reset"), std::nullopt, false, {});
    const PopoutButton withSymbol(
        QStringLiteral("Reset"), QStringLiteral("arrow.counterclockwise"), false, {});
    // The titles are the same, so the whole difference in width is the symbol and the gap beside
    // it.
    EXPECT_EQ(withSymbol.sizeHint().width() - plain.sizeHint().width(),
        static_cast<int>(PopoutButton::symbolSize) + PopoutButton::spacing);
    EXPECT_EQ(plain.sizeHint().height() - 2 * PopoutButton::verticalPadding,
        static_cast<int>(std::ceil(QFontMetricsF(plain.font()).height())));
}

// A button that does nothing now (the hydration popout's "Reset Today" at 0) reads as such: its
// ink is faint, as a disabled round button's, and the pointer over it draws no highlight.
TEST(PopoutButton, ADisabledButtonIsDrawnFaint)
{
    PopoutButton button(QStringLiteral("Reset Today"), std::nullopt, false, {});
    button.resize(button.sizeHint());
    // Renders the button in its present state over white and returns the grey value of its darkest
    // pixel, a measure of how strong the ink is. The button is captured by reference, so each call
    // sees the latest enabled state.
    const auto darkest = [&] {
        const QImage image = renderWidget(button, Qt::white);
        int lowest = 255;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                lowest = std::min(lowest, qGray(image.pixel(x, y)));
        }
        return lowest;
    };
    const int enabled = darkest();
    button.setEnabled(false);
    const int disabled = darkest();
    // Without dark ink to start from, the check for faintness below would pass even if disabling
    // changed nothing.
    EXPECT_LT(enabled, 80);
    // The distance from white must shrink by the opacity. With an enabled value of 55 and an
    // opacity of 0.4, 200 shrinks to 80, so the darkest pixel may be no lower than 255 - 80 - 8 =
    // 167.
    EXPECT_GE(disabled, 255 - int((255 - enabled) * PopoutButton::disabledOpacity) - 8);
}

TEST(RoundIconButton, TintedOrSecondaryAndFadedWhileDisabled)
{
    constexpr int diameter = 60;
    const QColor white(Qt::white);
    const QColor red = SystemColors::red();
    const QColor primary = SystemColors::primary();
    const struct {
        const char* name;
        std::optional<QColor> tint;
        QColor disc; // as drawn over white
        QColor glyph;
    } cases[] = {
        {"secondary", std::nullopt, SystemColors::withOpacity(primary, 0.1), primary},
        {"red", red, red, white},
    };
    // Blends each channel with white by the colour's alpha: black at 0.1 gives 0.9, a light grey.
    // The result is opaque and can be compared with a rendered pixel.
    const auto overWhite = [](QColor color) {
        const qreal a = color.alphaF();
        return QColor::fromRgbF(
            color.redF() * a + 1 - a, color.greenF() * a + 1 - a, color.blueF() * a + 1 - a);
    };
    // The tolerance of 8 for each channel allows for rounding and smoothed edges, and the trace
    // names both colours when a check fails.
    const auto expectNear = [](QColor seen, QColor expected) {
        SCOPED_TRACE(seen.name().toStdString() + " for " + expected.name().toStdString());
        EXPECT_NEAR(seen.red(), expected.red(), 8);
        EXPECT_NEAR(seen.green(), expected.green(), 8);
        EXPECT_NEAR(seen.blue(), expected.blue(), 8);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RoundIconButton button(QStringLiteral("plus"), c.tint, diameter, {});
        const QImage image = renderWidget(button, Qt::white);
        // Inside the disc clear of the symbol, and the middle of the plus.
        expectNear(image.pixelColor(8, diameter / 2), overWhite(c.disc));
        // The strokes of the plus cross at the centre, so this pixel shows the glyph's colour.
        expectNear(image.pixelColor(diameter / 2, diameter / 2), overWhite(c.glyph));
        // The corner lies about 41 from the centre, beyond the radius of 30, so the background
        // must show there.
        EXPECT_EQ(image.pixelColor(1, 1), white);

        // Rendered without the white background, so the alpha can be read directly. Disabling must
        // scale it by 0.4: an opaque disc goes from 255 to 102, give or take 2.
        const int enabledAlpha = qAlpha(renderWidget(button).pixel(8, diameter / 2));
        button.setEnabled(false);
        EXPECT_NEAR(qAlpha(renderWidget(button).pixel(8, diameter / 2)), 0.4 * enabledAlpha, 2);
    }
}

} // namespace
} // namespace pelvane
