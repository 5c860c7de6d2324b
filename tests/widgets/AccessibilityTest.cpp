#include "widgets/kit/Accessibility.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

// A tile's name is read from the texts shown in it: a part named by content of its own, whatever role
// it acts as, is looked into for its labels rather than read as one text.
TEST(AccessibilityShownTexts, ReadsLabelsAndLooksIntoEveryOtherPart)
{
    const struct {
        QAccessible::Role role;
        const char* name;
    } cases[] = {
        {QAccessible::Grouping, "grouping"},
        {QAccessible::TitleBar, "title bar"},
        {QAccessible::Pane, "pane"},
        {QAccessible::Heading, "heading"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget tile;
        auto* layout = new QVBoxLayout(&tile);
        layout->addWidget(new QLabel(QStringLiteral("Berlin"), &tile));
        auto* part = new QWidget(&tile);
        part->setAccessibleName(QStringLiteral("Header"));
        Accessibility::setNamedByContent(part, c.role);
        auto* inner = new QVBoxLayout(part);
        inner->addWidget(new QLabel(QStringLiteral("12°"), part));
        inner->addWidget(new QLabel(QStringLiteral("Cloudy"), part));
        layout->addWidget(part);
        auto* hidden = new QLabel(QStringLiteral("Hidden"), &tile);
        hidden->hide();
        layout->addWidget(hidden);
        layout->addWidget(new QLabel(QStringLiteral("Berlin"), &tile));

        EXPECT_EQ(Accessibility::shownTexts(&tile), (QStringList {"Berlin", "12°", "Cloudy"}));
        Accessibility::setNamedByContent(&tile, QAccessible::Button);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&tile);
        ASSERT_TRUE(face);
        EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Berlin, 12°, Cloudy"));
    }
}

} // namespace
} // namespace pelvane
