#include "dock/links/LinkEditor.h"
#include "core/items/LinkIconChoice.h"
#include "dock/links/LinkEditorWindow.h"
#include "model/DockModelFixture.h"
#include "support/GermanMarkingTranslator.h"
#include "support/Snapshot.h"
#include "support/UnmarkedTexts.h"
#include "widgets/kit/Symbols.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace pelvane::testing {
namespace {

const QString site = QStringLiteral("https://example.com/");

class LinkEditorTest : public DockModelTest {
protected:
    ~LinkEditorTest() override
    {
        if (QWidget* window = LinkEditorWindow::window())
            window->close();
    }

    DockItem link(QMap<QString, QString> settings = {}, const QString& url = site)
    {
        return makeItem(DockItem::Kind::link(url, QStringLiteral("Example")), std::move(settings));
    }
    std::unique_ptr<LinkEditor> editorFor(const DockItem& item, DockModel& model)
    {
        return std::make_unique<LinkEditor>(item, model, [this] { ++dismissed; });
    }
    static void type(QLineEdit* field, const QString& text)
    {
        field->selectAll();
        field->insert(text);
    }
    static QStringList checkedSymbols(const LinkEditor& editor)
    {
        QStringList names;
        for (const QAbstractButton* button : editor.findChildren<QAbstractButton*>()) {
            if (button->isChecked() && !button->accessibleName().isEmpty())
                names << button->accessibleName();
        }
        return names;
    }
    QString iconFile(const QString& name)
    {
        const QString path = dir.filePath(QStringLiteral("pelvane/icons/") + name);
        writeBytes(path, "png");
        return path;
    }

    int dismissed = 0;
};

TEST(LinkEditorAddress, ParsedURL)
{
    const struct {
        const char* address;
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
        EXPECT_TRUE(Symbols::codepoint(name).has_value());
    }
}

TEST_F(LinkEditorTest, OpensInTheModeTheLinkShows)
{
    const QString image = iconFile(QStringLiteral("a.png"));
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
    const auto model = makeModel({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto editor = editorFor(link(c.settings), *model);
        EXPECT_EQ(editor->mode(), c.mode);
        EXPECT_EQ(editor->symbol(), c.symbol);
        EXPECT_EQ(checkedSymbols(*editor), c.highlighted);
        if (c.mode == LinkIconMode::symbol)
            saveSnapshot(renderWidget(*editor, Qt::white), c.symbol);
        EXPECT_EQ(editor->nameField()->text(), QStringLiteral("Example"));
        EXPECT_EQ(editor->addressField()->text(), site);
    }
}

TEST_F(LinkEditorTest, PromptAndSaveFollowTheAddress)
{
    const DockItem item = link();
    const auto model = makeModel({item});
    const auto editor = editorFor(item, *model);
    type(editor->addressField(), QStringLiteral("news.example.org/today"));
    EXPECT_EQ(editor->nameField()->placeholderText(), QStringLiteral("news.example.org"));
    EXPECT_TRUE(editor->saveButton()->isEnabled());

    type(editor->addressField(), QStringLiteral("   "));
    EXPECT_EQ(editor->nameField()->placeholderText(), QStringLiteral("Name"));
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    // Return in a field does nothing while the address does not parse.
    QTest::keyClick(editor->addressField(), Qt::Key_Return);
    EXPECT_EQ(dismissed, 0);
    EXPECT_EQ(model->layout().items().first(), item);

    type(editor->addressField(), QStringLiteral("file:///tmp/x"));
    EXPECT_EQ(editor->nameField()->placeholderText(), QStringLiteral("Name"));
    EXPECT_TRUE(editor->saveButton()->isEnabled());
}

TEST_F(LinkEditorTest, SavingWritesTheLinkEverywhere)
{
    const DockItem item = link({{"linkIcon", "symbol:book"}});
    const auto model = makeModel({item});
    model->duplicateProfile();
    const auto editor = editorFor(item, *model);
    type(editor->nameField(), QStringLiteral(" \t "));
    type(editor->addressField(), QStringLiteral("  example.net/start "));
    editor->setMode(LinkIconMode::symbol);
    editor->setSymbol(QStringLiteral("star"));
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
        const QString image = iconFile(QStringLiteral("b.png"));
        const DockItem item = link({{"icon", image}, {"linkIcon", "symbol:book"}});
        const auto model = makeModel({item});
        const auto editor = editorFor(item, *model);
        editor->setMode(c.mode);
        editor->save();
        const DockItem& saved = model->layout().items().first();
        EXPECT_EQ(saved.settings.contains("icon"), c.keepsImage);
        EXPECT_EQ(QFile::exists(image), c.keepsImage);
        EXPECT_EQ(saved.settings.contains("linkIcon") ? std::optional(saved.settings.value("linkIcon"))
                                                      : std::nullopt,
            c.linkIcon);
    }
}

TEST_F(LinkEditorTest, AnImageOutsideTheIconsFolderSurvivesASave)
{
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
    dialogs.openAnswers = {{QUrl::fromLocalFile(picked)}};
    const DockItem item = link();
    const auto model = makeModel({item});
    const auto editor = editorFor(item, *model);
    editor->setMode(LinkIconMode::custom);
    EXPECT_EQ(editor->imageButton()->text(), QStringLiteral("Choose Image…"));
    editor->imageButton()->click();
    EXPECT_TRUE(model->layout().items().first().settings.contains("icon"));
    EXPECT_EQ(editor->imageButton()->text(), QStringLiteral("Change Image…"));
    editor->cancelButton()->click();
    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(model->layout().items().first().settings.contains("icon"));
}

TEST_F(LinkEditorTest, ALinkRemovedMeanwhileIsNotWritten)
{
    const DockItem item = link();
    const DockItem other = appItem(QStringLiteral("/opt/Mail.app"));
    const auto model = makeModel({item, other});
    const auto editor = editorFor(item, *model);
    model->remove(item.id);
    const DockLayout before = model->layout();
    type(editor->addressField(), QStringLiteral("example.org"));
    editor->save();
    EXPECT_EQ(model->layout(), before);
    EXPECT_EQ(dismissed, 1);
}

TEST_F(LinkEditorTest, OneWindowAtATimeAndTheForegroundStaysBalanced)
{
    const DockItem first = link();
    const DockItem second = link({}, QStringLiteral("https://example.org/"));
    const auto model = makeModel({first, second});
    LinkEditorWindow::show(first, *model);
    QPointer<QWidget> window = LinkEditorWindow::window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Edit Link"));
    saveSnapshot(renderWidget(*window, Qt::white));
    EXPECT_EQ(foreground.depth(), 1);

    LinkEditorWindow::show(second, *model);
    EXPECT_EQ(foreground.depth(), 1);
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    QWidget* reopened = LinkEditorWindow::window();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->findChild<LinkEditor*>()->addressField()->text(), second.kind.url);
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
        const auto translator = markingTranslator(marking);
        const auto editor = editorFor(link({}), *model);
        UnmarkedTexts texts(fixed);
        EXPECT_TRUE(texts.walk(*editor).found().isEmpty()) << texts.found().join(u'\n').toStdString();
    }
}

} // namespace
} // namespace pelvane::testing
