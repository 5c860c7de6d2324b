/*
 * Drives the link editor as a user would, through typed text, keys, clicks and accessibility
 * actions, and then compares the model's layout with what should have been stored. A test puts an
 * item into a model, builds an editor on both with editorFor(), changes fields, mode or symbol,
 * and ends with Save or Cancel, which the dismissed counter records. Further tests cover address
 * parsing, the single editor window and the translation of the texts. Edits reach the model on
 * Save, except a picked image, which is written at once.
 */
#include "dock/links/LinkEditor.h"
#include "core/items/LinkIconChoice.h"
#include "dock/links/LinkEditorWindow.h"
#include "model/DockModelFixture.h"
#include "support/GermanCatalogue.h"
#include "support/GermanMarkingTranslator.h"
#include "support/Snapshot.h"
#include "support/UnmarkedTexts.h"
#include "widgets/kit/FocusRing.h"
#include "widgets/kit/Symbols.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

namespace pelvane::testing {
namespace {

// The address of a link unless a test passes another; it is also what the address field must show
// on opening.
const QString site = QStringLiteral("https://example.com/");

class LinkEditorTest : public DockModelTest {
protected:
    // The editor window is reached through a static function and does not belong to the fixture,
    // so a test that leaves it open would hand it to the next one. This body runs before the base
    // fixture is torn down, while what the window uses from it still exists.
    ~LinkEditorTest() override
    {
        if (QWidget* window = LinkEditorWindow::window())
            window->close();
    }

    DockItem link(QMap<QString, QString> settings = {}, const QString& url = site)
    {
        return makeItem(DockItem::Kind::link(url, QStringLiteral("Example")), std::move(settings));
    }
    // The callback captures the fixture, so the editor must not outlive it. The tests keep the
    // editor in a local variable, which is destroyed first.
    std::unique_ptr<LinkEditor> editorFor(const DockItem& item, DockModel& model)
    {
        return std::make_unique<LinkEditor>(item, model, [this] { ++dismissed; });
    }
    // insert() replaces the selection, so after selectAll() the field holds exactly the given text
    // and nothing of the old one.
    static void type(QLineEdit* field, const QString& text)
    {
        field->selectAll();
        field->insert(text);
    }
    // The button of the chosen mode is checked too. Asking for an accessible name set on the
    // widget itself keeps it out, so the list holds symbol names alone.
    static QStringList checkedSymbols(const LinkEditor& editor)
    {
        QStringList names;
        for (const QAbstractButton* button : editor.findChildren<QAbstractButton*>()) {
            if (button->isChecked() && !button->accessibleName().isEmpty())
                names << button->accessibleName();
        }
        return names;
    }
    // Puts the file into the icons folder the editor treats as its own, where a save may delete
    // it. The content is just the bytes "png" and not a real image, which is enough for tests that
    // look at paths and existence.
    QString iconFile(const QString& name)
    {
        const QString path = dir.filePath(QStringLiteral("pelvane/icons/") + name);
        writeBytes(path, "png");
        return path;
    }

    // Goes up by one whenever an editor asks to be closed, after Save as well as after Cancel.
    int dismissed = 0;
};

TEST(LinkEditorAddress, ParsedURL)
{
    const struct {
        const char* address;
        // No value means the address does not parse, as for an empty one.
        std::optional<QString> url;
    } cases[] = {
        {"example.com", QStringLiteral("https://example.com")},
        {" \texample.com/a b\t ", std::nullopt},
        {"\texample.com/path ", QStringLiteral("https://example.com/path")},
        {"  ", std::nullopt},
        {"", std::nullopt},
        {"mailto:a@b.c", QStringLiteral("https://mailto:a@b.c")},
        {"ftp://x", QStringLiteral("ftp://x")},
        {"see http://x", std::nullopt},
        {"HTTP://Example.COM", QStringLiteral("HTTP://Example.COM")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(LinkEditor::parsedURL(QString::fromUtf8(c.address)), c.url);
    }
}

TEST(LinkEditorSymbols, SixteenSymbolsEachWithAGlyph)
{
    const QStringList& names = LinkIconChoice::symbols();
    EXPECT_EQ(names.size(), 16);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // Glyphs are looked up by name, so a symbol added to the list without an entry in Symbols
        // fails here.
        EXPECT_TRUE(Symbols::codepoint(name).has_value());
    }
}

TEST_F(LinkEditorTest, OpensInTheModeTheLinkShows)
{
    const QString image = iconFile(QStringLiteral("a.png"));
    // An image decides the mode even when a symbol is stored, but the symbol is still remembered:
    // the first case opens in custom mode with "book" selected. Without a stored symbol the globe
    // is preselected.
    const struct {
        const char* name;
        QMap<QString, QString> settings;
        LinkIconMode mode;
        QString symbol;
        QStringList highlighted;
    } cases[] = {
        {"image and symbol", {{"icon", image}, {"linkIcon", "symbol:book"}}, LinkIconMode::custom, "book",
            {"book"}},
        {"image alone", {{"icon", image}}, LinkIconMode::custom, "globe", {"globe"}},
        {"symbol", {{"linkIcon", "symbol:map"}}, LinkIconMode::symbol, "map", {"map"}},
        {"a symbol not offered stays, nothing lit", {{"linkIcon", "symbol:car"}}, LinkIconMode::symbol, "car",
            {}},
        {"nothing", {}, LinkIconMode::favicon, "globe", {"globe"}},
    };
    // The model can stay empty, because the editor fills its fields from the item it is given and
    // nothing is saved here.
    const auto model = makeModel({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto editor = editorFor(link(c.settings), *model);
        EXPECT_EQ(editor->mode(), c.mode);
        EXPECT_EQ(editor->symbol(), c.symbol);
        EXPECT_EQ(checkedSymbols(*editor), c.highlighted);
        // The snapshots are named after the symbol, so the two symbol cases, map and car, do not
        // overwrite each other.
        if (c.mode == LinkIconMode::symbol)
            saveSnapshot(renderWidget(*editor, Qt::white), c.symbol);
        EXPECT_EQ(editor->nameField()->text(), QStringLiteral("Example"));
        EXPECT_EQ(editor->addressField()->text(), site);
    }
}

// The icon choice is one group of three radio buttons called "Icon", and the symbols one of sixteen:
// a screen reader reads each choice with its state; Tab stops once in each group, on what is
// chosen, with its ring drawn; the arrows move along a group without choosing, Space and the press
// action choose. Nothing is stored before Save, and Save stores what it stored before.
TEST_F(LinkEditorTest, TheIconChoicesAreRadioGroupsWalkedByKeys)
{
    const DockItem item = link({{"linkIcon", "symbol:map"}});
    const auto model = makeModel({item});
    const auto editor = editorFor(item, *model);
    editor->show();
    // Key events and hasFocus() depend on an active window, so the test activates the editor and
    // stops if that does not happen.
    QApplication::setActiveWindow(editor.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    // Listed in the order of the enum's values, favicon 0, symbol 1, custom 2, because checkModes
    // compares an index in this list with int(chosen).
    const QList<QAbstractButton*> modes = {editor->modeButton(LinkIconMode::favicon),
        editor->modeButton(LinkIconMode::symbol), editor->modeButton(LinkIconMode::custom)};
    const auto face = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); };
    // A widget that has no ring at all counts as one whose ring is not shown.
    const auto ringShown = [](QWidget* widget) {
        const FocusRing* ring = FocusRing::of(widget);
        return ring && ring->isVisible();
    };
    const auto checkModes = [&](LinkIconMode chosen) {
        const char* names[] = {"Website Icon", "Symbol", "Custom Image"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(names[i]);
            QAccessibleInterface* button = face(modes.at(i));
            EXPECT_EQ(button->role(), QAccessible::RadioButton);
            EXPECT_EQ(button->text(QAccessible::Name), QLatin1String(names[i]));
            EXPECT_TRUE(button->state().checkable);
            EXPECT_EQ(bool(button->state().checked), i == int(chosen));
            EXPECT_EQ(button->parent()->role(), QAccessible::Grouping);
            EXPECT_EQ(button->parent()->text(QAccessible::Name), QStringLiteral("Icon"));
        }
    };
    checkModes(LinkIconMode::symbol);

    // Tab goes through the form once: one stop in each group, on the chosen button.
    editor->addressField()->setFocus(Qt::TabFocusReason);
    QList<QWidget*> chain;
    // Ends when the focus comes back to a widget already seen, or after ten steps if it never
    // does. A widget is therefore in the chain at most once, and a count of 1 below means that Tab
    // stopped there.
    for (int i = 0; i < 10 && !chain.contains(QApplication::focusWidget()); ++i) {
        chain << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(chain.count(modes.at(1)), 1);
    EXPECT_EQ(chain.count(modes.at(0)) + chain.count(modes.at(2)), 0);
    QList<QWidget*> cells;
    for (QAbstractButton* button : editor->findChildren<QAbstractButton*>()) {
        // Keeps the symbol buttons: the modes are excluded by identity, and buttons that are
        // hidden or carry no accessible name of their own drop out.
        if (!modes.contains(button) && button->isVisibleTo(editor.get())
            && !button->accessibleName().isEmpty())
            cells << button;
    }
    // Must hold before going on, because cells are addressed below by the position of their name
    // in symbols().
    ASSERT_EQ(cells.size(), LinkIconChoice::symbols().size());
    QWidget* map = cells.at(LinkIconChoice::symbols().indexOf(QStringLiteral("map")));
    for (QWidget* cell : cells) {
        SCOPED_TRACE(cell->accessibleName().toStdString());
        EXPECT_EQ(chain.count(cell), cell == map ? 1 : 0);
        EXPECT_EQ(face(cell)->role(), QAccessible::RadioButton);
        EXPECT_EQ(bool(face(cell)->state().checked), cell == map);
    }

    // Each row continues from the one before, starting on the middle button. The arrows stop at
    // the ends instead of wrapping, and the mode trails the focus until Space is pressed: after
    // Down the focus is on 2 while the mode is still symbol, and Space then makes it custom.
    const struct {
        const char* keys;
        Qt::Key key;
        int focused; // the mode button with the keyboard afterwards
        LinkIconMode mode;
    } steps[] = {
        {"Left", Qt::Key_Left, 0, LinkIconMode::symbol},
        {"Left at the start stays", Qt::Key_Left, 0, LinkIconMode::symbol},
        {"Right", Qt::Key_Right, 1, LinkIconMode::symbol},
        {"Down", Qt::Key_Down, 2, LinkIconMode::symbol},
        {"Right at the end stays", Qt::Key_Right, 2, LinkIconMode::symbol},
        {"Space chooses", Qt::Key_Space, 2, LinkIconMode::custom},
        {"Up", Qt::Key_Up, 1, LinkIconMode::custom},
        {"Up", Qt::Key_Up, 0, LinkIconMode::custom},
        {"Space chooses", Qt::Key_Space, 0, LinkIconMode::favicon},
    };
    modes.at(1)->setFocus(Qt::TabFocusReason);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.keys);
        QTest::keyClick(QApplication::focusWidget(), step.key);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(modes.at(i)->hasFocus(), i == step.focused) << i;
            EXPECT_EQ(ringShown(modes.at(i)), i == step.focused) << i;
        }
        EXPECT_EQ(editor->mode(), step.mode);
        checkModes(step.mode);
    }
    // Leaving the group, Tab comes back to the chosen mode.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // The last step chose button 0, so that is the group's one Tab stop now, and no longer button
    // 1 as at the start.
    EXPECT_EQ(QApplication::focusWidget(), modes.at(0));

    // In the grid the arrows go along a row and up and down a column, stopping at its edges.
    editor->setMode(LinkIconMode::symbol);
    // The sixteen symbols stand in two rows of eight. From 0, Right goes to 1 and Down to 1 + 8 =
    // 9; another Down has no third row to go to and stays. Left leads to 8, Up to 0, and there
    // both Up and Left stay.
    const struct {
        Qt::Key key;
        int focused;
    } moves[] = {{Qt::Key_Right, 1}, {Qt::Key_Down, 9}, {Qt::Key_Down, 9}, {Qt::Key_Left, 8}, {Qt::Key_Up, 0},
        {Qt::Key_Up, 0}, {Qt::Key_Left, 0}};
    // Focus is put on the first cell although map is the chosen one, so the moves start from a
    // known corner.
    cells.first()->setFocus(Qt::TabFocusReason);
    for (const auto& move : moves) {
        SCOPED_TRACE(move.focused);
        QTest::keyClick(QApplication::focusWidget(), move.key);
        EXPECT_EQ(QApplication::focusWidget(), cells.at(move.focused));
        EXPECT_TRUE(ringShown(cells.at(move.focused)));
    }
    // Walking over other cells has not changed the choice.
    EXPECT_EQ(editor->symbol(), QStringLiteral("map"));

    // A screen reader's press chooses as a click does; nothing is stored before Save.
    face(modes.at(1))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(editor->mode(), LinkIconMode::symbol);
    QWidget* star = cells.at(LinkIconChoice::symbols().indexOf(QStringLiteral("star")));
    face(star)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(editor->symbol(), QStringLiteral("star"));
    // The editor already shows star, but the model still holds the item as it was, with map.
    EXPECT_EQ(model->layout().items().first(), item);
    editor->save();
    EXPECT_EQ(model->layout().items().first().settings.value("linkIcon"), QStringLiteral("symbol:star"));
}

// A screen reader reads a choice after the name of its group: in neither language is the group called
// after one of its choices (German once read "Symbol: Symbol").
TEST_F(LinkEditorTest, TheIconGroupIsNotNamedAfterOneOfItsChoices)
{
    const auto model = makeModel({});
    QTranslator german;
    ASSERT_TRUE(loadGermanCatalogue(german));
    for (const bool inGerman : {false, true}) {
        SCOPED_TRACE(inGerman ? "German" : "English");
        if (inGerman) {
            QCoreApplication::installTranslator(&german);
            // Without this check a catalogue that lacks the text would let the German round pass
            // on English words.
            ASSERT_NE(Text::localized("Custom Image"), QStringLiteral("Custom Image"))
                << "the German catalogue is used";
        }
        // Built anew in each round, after the translator is installed, so that its texts are made
        // in the language under test.
        const auto editor = editorFor(link({}), *model);
        const auto name = [&](LinkIconMode mode) {
            return QAccessible::queryAccessibleInterface(editor->modeButton(mode))->text(QAccessible::Name);
        };
        // The group has no accessor of its own; it is reached as the accessible parent of one of
        // its buttons.
        const QString group = QAccessible::queryAccessibleInterface(editor->modeButton(LinkIconMode::favicon))
                                  ->parent()
                                  ->text(QAccessible::Name);
        EXPECT_FALSE(group.isEmpty());
        for (const LinkIconMode mode : {LinkIconMode::favicon, LinkIconMode::symbol, LinkIconMode::custom})
            EXPECT_NE(name(mode), group) << group.toStdString();
        if (inGerman)
            QCoreApplication::removeTranslator(&german);
    }
}

TEST_F(LinkEditorTest, PromptAndSaveFollowTheAddress)
{
    const DockItem item = link();
    const auto model = makeModel({item});
    const auto editor = editorFor(item, *model);
    // The host is taken from the parsed address, so the prompt appears although no scheme was
    // typed.
    type(editor->addressField(), QStringLiteral("news.example.org/today"));
    EXPECT_EQ(editor->nameField()->placeholderText(), QStringLiteral("news.example.org"));
    EXPECT_TRUE(editor->saveButton()->isEnabled());

    // Blanks are trimmed to nothing, which does not parse: the prompt falls back to "Name" and
    // Save is disabled.
    type(editor->addressField(), QStringLiteral("   "));
    EXPECT_EQ(editor->nameField()->placeholderText(), QStringLiteral("Name"));
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    // Return in a field does nothing while the address does not parse.
    QTest::keyClick(editor->addressField(), Qt::Key_Return);
    EXPECT_EQ(dismissed, 0);
    EXPECT_EQ(model->layout().items().first(), item);

    // This address parses but has no host, so Save is enabled while the prompt stays "Name". The
    // two do not depend on the same condition.
    type(editor->addressField(), QStringLiteral("file:///tmp/x"));
    EXPECT_EQ(editor->nameField()->placeholderText(), QStringLiteral("Name"));
    EXPECT_TRUE(editor->saveButton()->isEnabled());
}

TEST_F(LinkEditorTest, SavingWritesTheLinkEverywhere)
{
    const DockItem item = link({{"linkIcon", "symbol:book"}});
    const auto model = makeModel({item});
    // Gives the layout a second profile with the same link, so the loop below can see that a save
    // reaches both.
    model->duplicateProfile();
    const auto editor = editorFor(item, *model);
    // A name of blanks counts as no name. The saved link then has none, and its title falls back
    // to the host, example.net.
    type(editor->nameField(), QStringLiteral(" \t "));
    type(editor->addressField(), QStringLiteral("  example.net/start "));
    editor->setMode(LinkIconMode::symbol);
    editor->setSymbol(QStringLiteral("star"));
    // Return in a field saves just as the button does, provided the address parses.
    QTest::keyClick(editor->nameField(), Qt::Key_Return);

    EXPECT_EQ(dismissed, 1);
    for (const DockProfile& profile : model->layout().profiles()) {
        SCOPED_TRACE(profile.name.toStdString());
        ASSERT_EQ(profile.items.size(), 1);
        const DockItem& saved = profile.items.first();
        EXPECT_EQ(saved.kind, DockItem::Kind::link(QStringLiteral("https://example.net/start")));
        EXPECT_EQ(saved.title(), QStringLiteral("example.net"));
        EXPECT_EQ(saved.settings.value("linkIcon"), QStringLiteral("symbol:star"));
    }
}

TEST_F(LinkEditorTest, TheModeDecidesWhatStaysOfTheIcons)
{
    // The item starts with an image and a symbol, and saving keeps just the one that belongs to
    // the mode. The website icon needs neither, so both go.
    const struct {
        const char* name;
        LinkIconMode mode;
        bool keepsImage;
        std::optional<QString> linkIcon;
    } cases[] = {
        {"website icon", LinkIconMode::favicon, false, std::nullopt},
        {"symbol", LinkIconMode::symbol, false, QStringLiteral("symbol:book")},
        {"custom image", LinkIconMode::custom, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written again in each round, because a save in favicon or symbol mode deletes the file.
        const QString image = iconFile(QStringLiteral("b.png"));
        const DockItem item = link({{"icon", image}, {"linkIcon", "symbol:book"}});
        const auto model = makeModel({item});
        const auto editor = editorFor(item, *model);
        editor->setMode(c.mode);
        editor->save();
        const DockItem& saved = model->layout().items().first();
        EXPECT_EQ(saved.settings.contains("icon"), c.keepsImage);
        // The file shares the fate of the setting, since it lies in the icons folder. The next
        // test has one that lies elsewhere.
        EXPECT_EQ(QFile::exists(image), c.keepsImage);
        // An optional tells a missing key from one stored with an empty value, which value() alone
        // would not.
        EXPECT_EQ(saved.settings.contains("linkIcon") ? std::optional(saved.settings.value("linkIcon"))
                                                      : std::nullopt,
            c.linkIcon);
    }
}

TEST_F(LinkEditorTest, AnImageOutsideTheIconsFolderSurvivesASave)
{
    // Directly in the temporary directory and not in pelvane/icons, so it is the user's own file:
    // dropping the setting must not delete it.
    const QString outside = dir.filePath(QStringLiteral("mine.png"));
    writeBytes(outside, "png");
    const DockItem item = link({{"icon", outside}});
    const auto model = makeModel({item});
    const auto editor = editorFor(item, *model);
    editor->setMode(LinkIconMode::favicon);
    editor->save();
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_EQ(dismissed, 1);
}

TEST_F(LinkEditorTest, ChoosingAnImageWritesAtOnce)
{
    const QString picked = dir.filePath(QStringLiteral("picked.png"));
    writeBytes(picked, "png");
    // The answer the fixture's file dialog gives when the image button is clicked below.
    dialogs.openAnswers = {{QUrl::fromLocalFile(picked)}};
    const DockItem item = link();
    const auto model = makeModel({item});
    const auto editor = editorFor(item, *model);
    editor->setMode(LinkIconMode::custom);
    EXPECT_EQ(editor->imageButton()->text(), QStringLiteral("Choose Image…"));
    editor->imageButton()->click();
    EXPECT_TRUE(model->layout().items().first().settings.contains("icon"));
    // The button's text shows that the editor itself has taken note of the new image, and not just
    // the model.
    EXPECT_EQ(editor->imageButton()->text(), QStringLiteral("Change Image…"));
    editor->cancelButton()->click();
    EXPECT_EQ(dismissed, 1);
    // Cancel drops unsaved edits but does not take back the image, which was stored when it was
    // picked.
    EXPECT_TRUE(model->layout().items().first().settings.contains("icon"));
}

TEST_F(LinkEditorTest, ALinkRemovedMeanwhileIsNotWritten)
{
    const DockItem item = link();
    const DockItem other = appItem(QStringLiteral("/opt/Mail.app"));
    const auto model = makeModel({item, other});
    const auto editor = editorFor(item, *model);
    model->remove(item.id);
    // A copy taken after the removal, so the comparison shows both that Save does not bring the
    // link back and that it leaves the other item alone.
    const DockLayout before = model->layout();
    type(editor->addressField(), QStringLiteral("example.org"));
    editor->save();
    EXPECT_EQ(model->layout(), before);
    // The editor still closes, although there was nothing to write to.
    EXPECT_EQ(dismissed, 1);
}

TEST_F(LinkEditorTest, OneWindowAtATimeAndTheForegroundStaysBalanced)
{
    const DockItem first = link();
    const DockItem second = link({}, QStringLiteral("https://example.org/"));
    const auto model = makeModel({first, second});
    LinkEditorWindow::show(first, *model);
    // A QPointer becomes null when its widget is deleted, so the first window can be checked after
    // the second show() whether it was destroyed or merely hidden.
    QPointer<QWidget> window = LinkEditorWindow::window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Edit Link"));
    saveSnapshot(renderWidget(*window, Qt::white));
    EXPECT_EQ(foreground.depth(), 1);

    LinkEditorWindow::show(second, *model);
    // Still 1 and not 2: replacing the window gives back the first one's claim on the foreground,
    // or the count could not return to 0 at the end.
    EXPECT_EQ(foreground.depth(), 1);
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    QWidget* reopened = LinkEditorWindow::window();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->findChild<LinkEditor*>()->addressField()->text(), second.kind.url);
    // Replacing the first editor by the second has saved nothing.
    EXPECT_EQ(model->layout().items(), (QList<DockItem> {first, second}));

    reopened->findChild<LinkEditor*>()->cancelButton()->click();
    EXPECT_EQ(LinkEditorWindow::window(), nullptr);
    EXPECT_EQ(foreground.depth(), 0);
}

TEST_F(LinkEditorTest, EveryTextOfTheEditorIsTranslatedIntoGerman)
{
    const auto model = makeModel({});
    // The sample address and the symbols' own names are shown as they are.
    QStringList fixed {QStringLiteral("Example"), site, QStringLiteral("example.com")};
    for (const QString& symbol : LinkIconChoice::symbols())
        fixed << symbol;
    for (const Marking marking : markings) {
        SCOPED_TRACE(markingName(marking));
        // Declared before the editor, so it is in place while the texts are made and is destroyed
        // after the editor.
        const auto translator = markingTranslator(marking);
        const auto editor = editorFor(link({}), *model);
        // Reports the texts that did not pass through the marking translator, apart from those
        // listed in fixed.
        UnmarkedTexts texts(fixed);
        EXPECT_TRUE(texts.walk(*editor).found().isEmpty()) << texts.found().join(u'\n').toStdString();
    }
}

} // namespace
} // namespace pelvane::testing
