/*
 * Drives the Docks settings tab through its real widgets and checks the effect in the DockModel
 * behind it. The fixture owns the model, and `makeTab` builds a tab on whichever model is current,
 * so a test that wants other Docks replaces the model first and makes the tab afterwards. `names`
 * and `activeName` read the model and not the widgets, which lets a test compare what was typed or
 * clicked with what was stored.
 */
#include "app/DocksSettings.h"

#include "app/ProfileRow.h"
#include "app/SettingsPage.h"
#include "app/SettingsTabFixture.h"
#include "dock/profiles/ProfileColorPicker.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QToolButton>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

class DocksSettingsTest : public SettingsTabTest {
protected:
    // One Dock named "Home" is the start for tests that do not set up their own.
    std::unique_ptr<DockModel> model = modelWith({}, {QStringLiteral("Home")});

    std::unique_ptr<DocksSettings> makeTab()
    {
        auto tab = std::make_unique<DocksSettings>(*model, fakes.services());
        tab->show();
        return tab;
    }

    QStringList names() const
    {
        QStringList names;
        for (const DockProfile& profile : model->layout().profiles())
            names << profile.name;
        return names;
    }

    QString activeName() const { return model->layout().activeProfile().name; }
};

TEST_F(DocksSettingsTest, TypingRenamesLiveAndTheFieldKeepsFocusCursorAndText)
{
    model = modelWith({}, {QStringLiteral("Home"), QStringLiteral("Old")});
    auto tab = makeTab();
    ProfileRow* row = tab->rows().at(1);
    QLineEdit* field = row->nameField();
    EXPECT_EQ(field->text(), QStringLiteral("Old"));
    field->activateWindow();
    field->setFocus();
    // With the whole text selected, the one Backspace below empties the field, so typing starts
    // from nothing.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);

    QStringList seen;
    // Keys are sent one by one and the model is read after each, so a rename that came only at the
    // end of typing would fail.
    for (const char* key : {"W", "o", "r", "k"}) {
        QTest::keyClicks(field, QString::fromLatin1(key));
        seen << names().at(1);
    }
    EXPECT_EQ(seen, (QStringList {"W", "Wo", "Wor", "Work"}));
    EXPECT_EQ(tab->rows().at(1), row) << "the row lives through every redraw";
    EXPECT_EQ(field->cursorPosition(), 4);
    // Where the platform gives no window the focus, focusWidget() is null and the second half lets
    // the check pass.
    EXPECT_TRUE(field->hasFocus() || !QApplication::focusWidget());

    // Erasing leaves the last non-empty name while the field shows its placeholder.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), QString());
    // The model went through "Wor", "Wo" and "W" as the letters were erased; the empty text after
    // that was not stored.
    EXPECT_EQ(names().at(1), QStringLiteral("W"));
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Dock name"));
    field->undo();
    EXPECT_FALSE(field->text().isEmpty()) << "undo keeps working through the redraws";
}

TEST_F(DocksSettingsTest, NamesAreTrimmedAndTheFieldIsNeverRewritten)
{
    model = modelWith({}, {QStringLiteral("Home"), QStringLiteral("\t Padded  ")});
    forgetLayoutFile();
    auto tab = makeTab();
    EXPECT_EQ(names().at(1), QStringLiteral("Padded")) << "trimmed when the row first shows";
    // The model's name was trimmed, but the field still shows the raw text, tab and spaces
    // included.
    EXPECT_EQ(tab->rows().at(1)->nameField()->text(), QStringLiteral("\t Padded  "));

    QLineEdit* field = tab->rows().at(0)->nameField();
    // The cases run on the same field and build on each other: the blank text expects "Work"
    // because the case before it stored that, so their order matters.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"  Work  ", "Work"}, {"   ", "Work"}, {"<b>Bold</b>", "<b>Bold</b>"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        field->clear();
        QTest::keyClicks(field, QString::fromUtf8(c.typed));
        EXPECT_EQ(names().at(0), QString::fromUtf8(c.stored));
        // The field keeps the outer spaces that the model dropped; rewriting it while somebody
        // types would move the cursor.
        EXPECT_EQ(field->text(), QString::fromUtf8(c.typed));
    }
    // The layout is read back from storage only after the scheduler has been moved on by 400 ms,
    // without real waiting.
    scheduler.advance(std::chrono::milliseconds(400));
    EXPECT_EQ(storedLayout().profiles().at(0).name, QStringLiteral("<b>Bold</b>"));
}

TEST_F(DocksSettingsTest, DeletingPicksTheNeighbourAndTheLastDockCannotGo)
{
    // Deleting the active Dock makes the one before it active, or the next when it was the first:
    // of A, B and C, deleting A gives B and deleting B gives A. Deleting an inactive Dock leaves
    // the active one as it is.
    const struct {
        const char* name;
        int active;
        int deleted;
        const char* activeAfter;
    } cases[] = {
        {"active first", 0, 0, "B"},
        {"active middle", 1, 1, "A"},
        {"inactive", 2, 0, "C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model = modelWith({}, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        model->switchProfile(model->layout().profiles().at(c.active).id);
        // Made inside the loop, so that this tab is gone before the next round replaces the model
        // it was built on.
        auto tab = makeTab();
        tab->rows().at(c.deleted)->deleteButton()->click();
        EXPECT_EQ(names().size(), 2);
        EXPECT_EQ(activeName(), QString::fromUtf8(c.activeAfter));
        // No event loop runs between the click and the checks, so widgets scheduled with
        // deleteLater are deleted here, before the rows are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(tab->rows().size(), 2);
        for (ProfileRow* row : tab->rows())
            EXPECT_TRUE(row->deleteButton()->isEnabled());
    }
    model = modelWith({}, {QStringLiteral("Only")});
    auto tab = makeTab();
    ASSERT_EQ(tab->rows().size(), 1);
    EXPECT_FALSE(tab->rows().at(0)->deleteButton()->isEnabled());
}

TEST_F(DocksSettingsTest, SwitchingNewDocksAndShortcutLabels)
{
    // Ten Docks are one more than the shortcuts reach: index 8 is the ninth row and the last with
    // a label, index 9 has none.
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten << QStringLiteral("D%1").arg(i);
    model = modelWith({}, ten);
    auto tab = makeTab();
    // The row pointers are kept to compare at the end, after Docks have been switched and added.
    const QList<ProfileRow*> rows = tab->rows();
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows.at(2)->shortcutLabel()->text(), QStringLiteral("Ctrl+Alt+3"));
    EXPECT_EQ(rows.at(8)->shortcutLabel()->text(), QStringLiteral("Ctrl+Alt+9"));
    EXPECT_TRUE(rows.at(9)->shortcutLabel()->isHidden()) << "row 10 has no shortcut";
    EXPECT_EQ(tab->keyboardText()->text(), QStringLiteral("Ctrl+Alt+1 … Ctrl+Alt+9"));

    EXPECT_EQ(rows.at(0)->switchButton()->toolTip(), QStringLiteral("Active Dock"));
    rows.at(0)->switchButton()->click();
    EXPECT_EQ(activeName(), QStringLiteral("D1"));
    rows.at(4)->switchButton()->click();
    EXPECT_EQ(activeName(), QStringLiteral("D5"));
    EXPECT_EQ(rows.at(4)->switchButton()->toolTip(), QStringLiteral("Active Dock"));
    EXPECT_EQ(rows.at(0)->switchButton()->toolTip(), QStringLiteral("Switch to this Dock"));

    tab->newEmptyButton()->click();
    ASSERT_EQ(tab->rows().size(), 11);
    // D5 at index 4 was active, so the new Dock stands at index 5 and becomes active itself; the
    // copy made from it next therefore goes to index 6.
    EXPECT_EQ(tab->rows().at(5)->profile().id, model->layout().activeProfileID()) << "after the active one";
    EXPECT_TRUE(model->layout().activeProfile().items.isEmpty());
    tab->newFromCurrentButton()->click();
    EXPECT_EQ(tab->rows().size(), 12);
    EXPECT_EQ(tab->rows().at(6)->switchButton()->toolTip(), QStringLiteral("Active Dock"));
    // Only the first five are compared by index, since the two new rows at 5 and 6 pushed D6 and
    // those after it down.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tab->rows().at(i), rows.at(i)) << "rows stay by their Dock";
}

TEST_F(DocksSettingsTest, ColourMenuBarToggleAndTheLinkText)
{
    auto tab = makeTab();
    ProfileColorPicker* picker = tab->rows().at(0)->colorPicker();
    const QList<QAction*> actions = picker->colorMenu()->actions();
    actions.last()->trigger();
    EXPECT_TRUE(model->layout().profiles().at(0).color.has_value());
    // Which colour was chosen does not matter, only that the picker shows the same one as the
    // model.
    EXPECT_EQ(picker->profile().color, model->layout().profiles().at(0).color);

    tab->menuBarSwitch()->click();
    EXPECT_TRUE(model->layout().settings.showsProfileNameInMenuBar);

    EXPECT_EQ(tab->linkText()->text(), QStringLiteral("pelvane://profile/<name>"));

    // The example command under the section never breaks across lines, in any language.
    QLabel* example = nullptr;
    // The label is found by a piece of its text; the ASSERT below stops the test if no label has
    // it.
    for (QLabel* label : tab->findChildren<QLabel*>())
        if (label->text().contains(QStringLiteral("xdg")))
            example = label;
    ASSERT_NE(example, nullptr);
    const QString text = example->text();
    const qsizetype start = text.indexOf(QStringLiteral("xdg"));
    // The 4 is the length of "Work", so `end` lies just behind the word.
    const qsizetype end = text.indexOf(QStringLiteral("Work")) + 4;
    ASSERT_GE(start, 0);
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    breaks.setPosition(start);
    // The finder goes to the next place where a line may break; if that lay between "xdg" and the
    // end of "Work", a narrow window could split the command there.
    EXPECT_GE(breaks.toNextBoundary(), end) << text.toStdString();
    // As rich text, "<name>" would be taken for a tag and not be shown.
    EXPECT_EQ(tab->linkText()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(tab->linkText()->textInteractionFlags() & Qt::TextSelectableByMouse);
}

} // namespace
