#include "widgets/kit/CustomizePicker.h"

#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

TEST(CustomizePicker, ListsOptionsInOrderAndAChoiceOnlySetsTheBinding)
{
    QString source = QStringLiteral("music");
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
    entries[2]->trigger();
    EXPECT_EQ(source, QStringLiteral("any"));
    EXPECT_EQ(writes, 1);
    // Shown exactly as given: the "&" is no keyboard mnemonic.
    EXPECT_EQ(picker.shownTitle(), QStringLiteral("Any & All"));
    EXPECT_EQ(picker.button()->text(), QStringLiteral("Any && All"));
}

} // namespace
} // namespace pelvane
