/*
 * Checks CustomizePicker, a button with a menu of options whose current value lives outside it,
 * behind a Binding of a getter and a setter. Choosing an entry calls the setter, and the title and
 * the mark are then read back through the getter. A value changed elsewhere needs refresh() to
 * show. The last two tests measure the button itself, first by its size hints and then by its
 * pixels.
 */
#include "widgets/kit/CustomizePicker.h"

#include <QActionGroup>
#include <QImage>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>

namespace pelvane {
namespace {

TEST(CustomizePicker, ListsOptionsInOrderAndAChoiceOnlySetsTheBinding)
{
    QString source = QStringLiteral("music");
    // Counts the setter's calls, because a second write of the same value would not show in
    // source.
    int writes = 0;
    CustomizePicker<QString> picker(QStringLiteral("Source"),
        {{QStringLiteral("spotify"), QStringLiteral("Spotify")},
            {QStringLiteral("music"), QStringLiteral("Music")},
            {QStringLiteral("any"), QStringLiteral("Any & All")}},
        Binding<QString> {[&] { return source; },
            [&](QString value) {
                source = std::move(value);
                ++writes;
            }});
    EXPECT_EQ(picker.titles(),
        (QStringList {QStringLiteral("Spotify"), QStringLiteral("Music"), QStringLiteral("Any & All")}));
    EXPECT_EQ(picker.shownTitle(), QStringLiteral("Music"));
    EXPECT_EQ(picker.button()->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);

    const QList<QAction*> entries = picker.button()->menu()->actions();
    ASSERT_EQ(entries.size(), 3);
    // trigger() does what a click on the third entry would do, without opening the menu.
    entries[2]->trigger();
    EXPECT_EQ(source, QStringLiteral("any"));
    EXPECT_EQ(writes, 1);
    // Shown exactly as given: the "&" is no keyboard mnemonic.
    EXPECT_EQ(picker.shownTitle(), QStringLiteral("Any & All"));
    // Qt takes a single "&" in a button's text for a mnemonic and draws "&&" as one, so the text
    // is doubled while shownTitle() returns the title as given.
    EXPECT_EQ(picker.button()->text(), QStringLiteral("Any && All"));
}

// The open menu marks the current option with a radio mark, and only that one; a value in no option
// marks none. The mark follows a choice and options replaced while shown.
TEST(CustomizePicker, TheMenuMarksTheCurrentOption)
{
    const QList<CustomizePicker<int>::Option> minutes {
        {15, QStringLiteral("15 min")}, {25, QStringLiteral("25 min")}, {50, QStringLiteral("50 min")}};
    const auto marked = [](const CustomizePickerBase& picker) {
        QList<qsizetype> indices;
        const QList<QAction*> actions = picker.button()->menu()->actions();
        for (qsizetype i = 0; i < actions.size(); ++i) {
            EXPECT_TRUE(actions[i]->isCheckable());
            // gtest's ASSERT macros need a function that returns void. Here the missing group is
            // recorded as a failure and the entry skipped, before its group is used.
            if (!actions[i]->actionGroup()) {
                ADD_FAILURE() << "no group";
                continue;
            }
            EXPECT_TRUE(actions[i]->actionGroup()->isExclusive()) << "a radio mark, not a check mark";
            if (actions[i]->isChecked())
                indices << i;
        }
        return indices;
    };
    // 40 is the value found in no option, so no index is expected for it.
    const struct {
        int value;
        QList<qsizetype> marked;
    } cases[] = {{15, {0}}, {25, {1}}, {50, {2}}, {40, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        int value = c.value;
        CustomizePicker<int> picker(QStringLiteral("Length"), minutes,
            Binding<int> {[&] { return value; }, [&](int chosen) { value = chosen; }});
        EXPECT_EQ(marked(picker), c.marked);

        // In the case that starts at 50 this chooses the current entry again, which must stay
        // marked instead of being switched off.
        picker.button()->menu()->actions()[2]->trigger();
        EXPECT_EQ(value, 50);
        EXPECT_EQ(marked(picker), QList<qsizetype> {2});

        // A plain int cannot announce a change, so the picker learns of it only through refresh().
        value = 15; // changed elsewhere, read again
        picker.refresh();
        EXPECT_EQ(marked(picker), QList<qsizetype> {0});

        // The value is still 15, but its option has moved from index 0 to 1. The mark has to be
        // right without another refresh().
        picker.setOptions({{50, QStringLiteral("50 min")}, {15, QStringLiteral("15 min")}});
        EXPECT_EQ(marked(picker), QList<qsizetype> {1});
    }
}

// The button's title keeps clear of its arrow: the button is wider than Qt makes it by the gap.
TEST(CustomizePicker, TheTitleKeepsClearOfTheArrow)
{
    int value = 25;
    CustomizePicker<int> picker(QStringLiteral("Length"), {{25, QStringLiteral("25 min")}},
        Binding<int> {[&] { return value; }, [&](int chosen) { value = chosen; }});
    // A bare button with the same font, text, popup mode and menu, so the gap is the only
    // difference in width. The menu matters because Qt makes room for an arrow on its account.
    QToolButton plain;
    plain.setPopupMode(QToolButton::InstantPopup);
    plain.setToolButtonStyle(Qt::ToolButtonTextOnly);
    plain.setFont(picker.button()->font());
    plain.setMenu(new QMenu(&plain));
    plain.setText(picker.button()->text());
    EXPECT_GE(picker.button()->sizeHint().width(), plain.sizeHint().width() + CustomizePickerBase::arrowGap);
    // The hint alone does not help if the button is laid out narrower than it.
    EXPECT_GE(picker.button()->width(), picker.button()->sizeHint().width());
}

// As drawn: the title's ink (what a button of the same size without it lacks) ends before the arrow's
// (the darkest ink of the button without it) begins, for short and long titles.
TEST(CustomizePicker, TheArrowIsDrawnAfterTheTitle)
{
    // From one wide letter to a long title with an umlaut, which is why the text goes through
    // fromUtf8().
    for (const char* title : {"Date", "Date + next event", "Datum + nächster Termin", "W"}) {
        SCOPED_TRACE(title);
        QString value = QStringLiteral("chosen");
        CustomizePicker<QString> picker(QStringLiteral("Style"),
            {{QStringLiteral("chosen"), QString::fromUtf8(title)}},
            Binding<QString> {[&] { return value; }, [&](QString chosen) { value = std::move(chosen); }});
        QToolButton* button = picker.button();
        // The size is fixed before the text is removed; otherwise the button could shrink, and the
        // two pictures could not be compared pixel by pixel.
        button->setFixedSize(button->sizeHint());
        const QImage titled = button->grab().toImage();
        button->setText(QString());
        const QImage plain = button->grab().toImage();
        ASSERT_EQ(titled.size(), plain.size());
        // Both start outside the picture, at -1 and at the width, so the assertions after the
        // loops can tell that nothing was found.
        int titleRight = -1;
        int arrowLeft = plain.width();
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                if (titled.pixel(x, y) != plain.pixel(x, y))
                    titleRight = std::max(titleRight, x);
                // Grey runs from 0 for black to 255 for white. Only pixels darker than 96 count as
                // the arrow, which keeps a light background and frame out.
                if (qGray(plain.pixel(x, y)) < 96)
                    arrowLeft = std::min(arrowLeft, x);
            }
        }
        ASSERT_GE(titleRight, 0) << "the title shows";
        ASSERT_LT(arrowLeft, plain.width()) << "the arrow shows";
        EXPECT_LT(titleRight, arrowLeft);
    }
}

} // namespace
} // namespace pelvane
