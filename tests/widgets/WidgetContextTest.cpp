/*
 * Checks what a widget draws from its context: measures and fonts based on one reference height,
 * time patterns, and settings with their bindings. The plain tests build a context directly from a
 * kind, an edge and a unit, while the fixture at the end makes it from an item in a DockModel. A
 * context holds the item's settings as they were when it was made; writes through a binding go to
 * the model, so reading them back takes a new context.
 */
#include "widgets/kit/WidgetContext.h"

#include "model/DockModelFixture.h"
#include "support/WidgetContexts.h"
#include "widgets/kit/SystemFont.h"

#include <QLocale>
#include <QTime>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

using testing::DockModelTest;
using testing::widgetItem;

// Dividing by the point size of a font of size 1 cancels the conversion between pixels and points,
// so the result does not depend on the screen's resolution.
double pixels(const QFont& font)
{
    return font.pointSizeF() / SystemFont::ofSize(1, QFont::Normal).pointSizeF();
}

TEST(WidgetContext, SizesFontsAndPaddingFollowTheReferenceHeight)
{
    WidgetStyle wide = defaultStyle(WidgetKind::clock);
    WidgetStyle low = wide;
    // Makes the side tile 62 high while the reference height remains 60, so the checks can tell
    // which of the two a measure follows.
    low.verticalHeight = 0.8;
    // The reference height is 1.25 units: 48 gives 60, and 42 gives 52.5, hence 53. A unit of 20
    // gives 40 and not 25, so small units do not scale straight down. Top and bottom padding are
    // 0.14 of the height, as in 0.14 × 53 = 7.42. The sides are 0.2 of it in a row, but 7.7 in the
    // column, a tenth of its width of 77.
    const struct {
        double unit;
        DockEdge edge;
        WidgetStyle style;
        QSizeF size;
        double h;
        QMarginsF padding; // left, top, right, bottom
    } cases[] = {
        {48, DockEdge::bottom, wide, {147, 60}, 60, {12, 8.4, 12, 8.4}},
        // The column is narrower than the row is high, yet the fonts stay those of the row.
        {48, DockEdge::left, low, {77, 62}, 60, {7.7, 8.4, 7.7, 8.4}},
        {20, DockEdge::bottom, wide, {98, 40}, 40, {8, 5.6, 8, 5.6}},
        // 52.5 rounds away from zero.
        {42, DockEdge::bottom, wide, {130, 53}, 53, {10.6, 7.42, 10.6, 7.42}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.unit) + " " + rawName(c.edge).toStdString());
        const WidgetContext context = widgetContext(WidgetKind::clock, c.edge, c.unit, c.style);
        EXPECT_EQ(context.size, c.size);
        EXPECT_DOUBLE_EQ(context.referenceHeight(), c.h);
        const QMarginsF padding = context.padding();
        // The expected values are products of decimal fractions, so they are compared with a
        // tolerance and not exactly.
        EXPECT_NEAR(padding.left(), c.padding.left(), 1e-9);
        EXPECT_NEAR(padding.top(), c.padding.top(), 1e-9);
        EXPECT_NEAR(padding.right(), c.padding.right(), 1e-9);
        EXPECT_NEAR(padding.bottom(), c.padding.bottom(), 1e-9);
        // Stacked rings get more height: 0.1 of the reference height above and below, on a side Dock
        // the row's and not the tile's.
        const QMarginsF stack = context.stackPadding();
        EXPECT_NEAR(stack.top(), 0.1 * c.h, 1e-9);
        EXPECT_NEAR(stack.bottom(), 0.1 * c.h, 1e-9);
        EXPECT_NEAR(stack.left(), c.padding.left(), 1e-9);
        EXPECT_NEAR(stack.right(), c.padding.right(), 1e-9);
        // Lists get less: 0.08 of the reference height, the sides unchanged.
        const QMarginsF list = context.listPadding();
        EXPECT_NEAR(list.top(), 0.08 * c.h, 1e-9);
        EXPECT_NEAR(list.bottom(), 0.08 * c.h, 1e-9);
        EXPECT_NEAR(list.left(), c.padding.left(), 1e-9);
        EXPECT_NEAR(list.right(), c.padding.right(), 1e-9);
        // The four sizes are fixed shares of the reference height; at 60 they come to 10.8, 12.6,
        // 14.4 and 21.6.
        EXPECT_NEAR(pixels(context.captionFont()), 0.18 * c.h, 1e-6);
        EXPECT_NEAR(pixels(context.bodyFont()), 0.21 * c.h, 1e-6);
        EXPECT_NEAR(pixels(context.headlineFont()), 0.24 * c.h, 1e-6);
        EXPECT_NEAR(pixels(context.titleFont()), 0.36 * c.h, 1e-6);
        EXPECT_EQ(context.captionFont().weight(), QFont::Medium);
        EXPECT_EQ(context.headlineFont().weight(), QFont::DemiBold);
        // With digits of equal width a title does not shift when its numbers change.
        EXPECT_TRUE(SystemFont::hasMonospacedDigits(context.titleFont()));
    }
    // Fractional sizes are kept: 10.8 is not rounded to 11.
    EXPECT_NEAR(
        pixels(widgetContext(WidgetKind::clock, DockEdge::bottom, 48, wide).captionFont()), 10.8, 1e-6);
}

TEST(WidgetContext, SettingTellsAnAbsentKeyFromAnEmptyOne)
{
    WidgetContext context = widgetContext(WidgetKind::clock, DockEdge::bottom);
    // Stores a null string on purpose, the hardest case to tell from an absent key.
    context.item.settings.insert(QStringLiteral("text"), QString());
    EXPECT_EQ(context.setting(QStringLiteral("missing")), std::nullopt);
    // An optional without a value never equals a string, so this passes only if the key was found.
    EXPECT_EQ(context.setting(QStringLiteral("text")), QString());
}

TEST(WidgetContext, TimeFormatDropsTheDayPeriodOnlyOnSideDocksAndKeepsTwelveHours)
{
    const QTime time(15, 30);
    // Only en_US has a day period to lose. Its side text is "3:30" and not "15:30": the hour still
    // counts to twelve although the marker is gone. The other locales read the same on every edge.
    const struct {
        const char* locale;
        const char* bottom;
        const char* side;
    } cases[] = {
        {"en_US", "3:30 PM", "3:30"},
        {"en_GB", "15:30", "15:30"},
        {"de_DE", "15:30", "15:30"},
        {"ja_JP", "15:30", "15:30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const QLocale locale(QString::fromLatin1(c.locale));
        QString bottom
            = widgetContext(WidgetKind::clock, DockEdge::bottom).timeFormat(locale).format(time, locale);
        // Locale data spells the space before the marker as a plain or a narrow no-break space.
        bottom.replace(QChar(0x202f), u' ');
        EXPECT_EQ(bottom, QString::fromUtf8(c.bottom));
        // No space needs replacing here, because the one before the marker is dropped together
        // with it.
        EXPECT_EQ(widgetContext(WidgetKind::clock, DockEdge::left).timeFormat(locale).format(time, locale),
            QString::fromUtf8(c.side));
    }
}

TEST(WidgetContext, TimeWithoutDayPeriodKeepsQuotedTextAndTheRest)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // With a marker in the pattern the hour counts to twelve; "hh:mm" has none and gives 15:30.
    // Cutting the marker out before formatting would therefore turn 3:30 into 15:30. Letters
    // inside quotes are text, so the a in 'at' and in 'a' stays, and the space left over at either
    // end is removed.
    const struct {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"h:mm AP", "3:30"},
        {"AP h:mm", "3:30"},
        {"aph:mm", "3:30"},
        {"hh:mm", "15:30"},
        {"h:mm 'at' AP", "3:30 at"},
        {"'a' h:mm a", "a 3:30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // The false leaves the day period out of the formatted text.
        const TimeFormat format {QString::fromLatin1(c.pattern), false};
        EXPECT_EQ(format.format(QTime(15, 30), english), QString::fromLatin1(c.text));
    }
}

TEST(WidgetContext, TimeWithSecondsJoinsThemAsTheHourJoinsTheMinutes)
{
    // The seconds go right after the minutes, joined by what stands between hour and minutes: a
    // dot in "H.mm" gives "H.mm.ss". Where quoted text stands between them, as in "HH 'h' mm", a
    // colon is used. A pattern without minutes is returned unchanged.
    const struct {
        const char* pattern;
        const char* withSeconds;
    } cases[] = {
        {"h:mm AP", "h:mm:ss AP"},
        {"AP h:mm", "AP h:mm:ss"},
        {"HH:mm", "HH:mm:ss"},
        {"H.mm", "H.mm.ss"},
        {"HH 'h' mm", "HH 'h' mm:ss"},
        {"'at' h", "'at' h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const TimeFormat format {QString::fromLatin1(c.pattern), false};
        // The comparison takes in the second field too, so adding seconds must not alter how the
        // day period is treated.
        EXPECT_EQ(format.withSeconds(), (TimeFormat {QString::fromLatin1(c.withSeconds), false}));
    }
}

// A suite of its own, because GoogleTest does not allow TEST and TEST_F to share a suite name.
class WidgetContextModelTest : public DockModelTest { };

TEST_F(WidgetContextModelTest, BuiltFromTheFittedIconSizeAndTheItemsStyle)
{
    const DockItem clock
        = widgetItem(WidgetKind::clock, {{QStringLiteral("style"), QStringLiteral("digital")}});
    DockSettings settings;
    settings.edge = DockEdge::left;
    const auto model = makeModel({clock}, settings);
    // Too short for the icon size in the settings, so the model has to fit a smaller one. The
    // ASSERT makes sure of it: with equal sizes the check of the unit could not tell which of them
    // was used.
    model->setMaxLength(150);
    ASSERT_LT(model->derived().iconSize, model->layout().settings.iconSize);

    const WidgetContext context = WidgetContext::make(clock, *model);
    // The context refers to this very model, so the model has to outlive it.
    EXPECT_EQ(context.model, model.get());
    EXPECT_EQ(context.edge, DockEdge::left);
    EXPECT_EQ(context.unit, model->derived().iconSize);
    EXPECT_EQ(context.style, style(WidgetKind::clock, u"digital"));
    EXPECT_EQ(context.size, size(context.unit, context.style, DockEdge::left));
}

TEST_F(WidgetContextModelTest, BindingsStoreTextAlwaysAndIntegersOnlyWhenNotTheDefault)
{
    const DockItem note = widgetItem(WidgetKind::note);
    const auto model = makeModel({note});
    const QString textKey = QStringLiteral("text");
    const QString budgetKey = QStringLiteral("budget5h");
    // Makes a new context from the live item at each call, since an older one would not show what
    // has been written.
    const auto stored = [&](const QString& key) {
        return WidgetContext::make(model->layout().activeProfile().items.first(), *model).setting(key);
    };

    const WidgetContext context = WidgetContext::make(note, *model);
    // The second argument is what get() returns as long as the key is absent.
    const Binding<QString> text = context.binding(textKey, QStringLiteral("hello"));
    EXPECT_EQ(text.get(), QStringLiteral("hello"));
    // Text equal to the default is still stored, and an empty text is stored as empty; neither
    // removes the key.
    text.set(QStringLiteral("hello"));
    EXPECT_EQ(stored(textKey), QStringLiteral("hello"));
    text.set(QString());
    EXPECT_EQ(stored(textKey), QString());

    const Binding<qint64> budget = context.binding(budgetKey, qint64(20000000));
    // Zero and negative numbers are values like any other. Only the default itself, set last,
    // removes the key, so stored() then finds nothing.
    budget.set(0);
    EXPECT_EQ(stored(budgetKey), QStringLiteral("0"));
    budget.set(-5);
    EXPECT_EQ(stored(budgetKey), QStringLiteral("-5"));
    budget.set(20000000);
    EXPECT_EQ(stored(budgetKey), std::nullopt);

    // The context made before the writes still writes to the live item, found by its id.
    EXPECT_EQ(context.setting(textKey), std::nullopt);
    context.binding(textKey, QString()).set(QStringLiteral("later"));
    EXPECT_EQ(stored(textKey), QStringLiteral("later"));
}

TEST(WidgetContext, IntegerBindingReadsOnlyStrictIntegers)
{
    // Anything but a whole number in range gives the default and not a part of the text: "12a" is
    // not read as 12. "5 " is refused too, although QString::toLongLong alone would skip the
    // space. The last entry is one more than the largest qint64.
    const struct {
        const char* stored;
        qint64 value;
    } cases[] = {
        {"5", 5},
        {"+5", 5},
        {"-5", -5},
        {"12a", 20000000},
        {"5 ", 20000000},
        {"9223372036854775808", 20000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        WidgetContext context = widgetContext(WidgetKind::aiUsage, DockEdge::bottom);
        context.item.settings.insert(QStringLiteral("budget5h"), QString::fromLatin1(c.stored));
        EXPECT_EQ(context.binding(QStringLiteral("budget5h"), qint64(20000000)).get(), c.value);
    }
    // An absent key gives the same default as an unreadable one.
    const WidgetContext empty = widgetContext(WidgetKind::aiUsage, DockEdge::bottom);
    EXPECT_EQ(empty.binding(QStringLiteral("budget5h"), qint64(20000000)).get(), 20000000);
}

} // namespace
} // namespace pelvane
