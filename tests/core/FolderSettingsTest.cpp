/*
 * Checks how a folder's display options are read from the text map that a DockItem carries. Each
 * reader looks up its own option and falls back to a default when the text is missing or not
 * recognised, so reading never fails. The letter depends on more than one source: a stored letter
 * comes first, then the custom name, then the folder's name from its URL.
 */
#include "core/items/FolderSettings.h"

#include <gtest/gtest.h>

using namespace pelvane;

namespace {

// Builds a folder item with a new random id. The default URL ends in "downloads/", which is where
// the letter "D" in the tests comes from.
DockItem folder(
    QMap<QString, QString> settings = {}, QString url = QStringLiteral("file:///home/ada/downloads/"))
{
    return DockItem {QUuid::createUuid(), DockItem::Kind::folder(std::move(url)), std::move(settings)};
}

} // namespace

TEST(FolderSettings, AFolderWithoutSettingsHasTheDefaults)
{
    const DockItem item = folder();
    EXPECT_EQ(folderName(item), std::nullopt);
    EXPECT_EQ(folderColor(item), std::nullopt);
    EXPECT_EQ(folderLetter(item), QStringLiteral("D"));
    EXPECT_FALSE(showsFolderName(item));
    EXPECT_TRUE(opensAsStack(item));
    EXPECT_EQ(folderSort(item), FolderSort::dateAdded);
}

// Each case stores one key but checks all four readers, so a key that affected the wrong option
// would show up. Only "1" turns the name on and only "finder" turns the stack off; near misses
// such as "true" or "Finder" keep the default.
TEST(FolderSettings, StoredTextsAreComparedExactly)
{
    const struct {
        const char* key;
        const char* value;
        std::optional<FolderColor> color;
        bool showsName;
        bool opensAsStack;
        FolderSort sort;
    } cases[] = {
        {"color", "blue", FolderColor::blue, false, true, FolderSort::dateAdded},
        {"color", "gray", FolderColor::gray, false, true, FolderSort::dateAdded},
        {"color", "Blue", std::nullopt, false, true, FolderSort::dateAdded},
        {"color", "grey", std::nullopt, false, true, FolderSort::dateAdded},
        {"color", "", std::nullopt, false, true, FolderSort::dateAdded},
        {"showsName", "1", std::nullopt, true, true, FolderSort::dateAdded},
        {"showsName", "true", std::nullopt, false, true, FolderSort::dateAdded},
        {"showsName", " 1", std::nullopt, false, true, FolderSort::dateAdded},
        {"display", "finder", std::nullopt, false, false, FolderSort::dateAdded},
        {"display", "Finder", std::nullopt, false, true, FolderSort::dateAdded},
        {"display", "stack", std::nullopt, false, true, FolderSort::dateAdded},
        {"sort", "name", std::nullopt, false, true, FolderSort::name},
        {"sort", "dateModified", std::nullopt, false, true, FolderSort::dateModified},
        {"sort", "Name", std::nullopt, false, true, FolderSort::dateAdded},
        {"sort", "size", std::nullopt, false, true, FolderSort::dateAdded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " = \"" << c.value << '"');
        const DockItem item = folder({{QString::fromUtf8(c.key), QString::fromUtf8(c.value)}});
        EXPECT_EQ(folderColor(item), c.color);
        EXPECT_EQ(showsFolderName(item), c.showsName);
        EXPECT_EQ(opensAsStack(item), c.opensAsStack);
        EXPECT_EQ(folderSort(item), c.sort);
    }
}

// An empty name counts as no name, so the letter falls back to the one from the URL.
TEST(FolderSettings, CustomNameIsUsedWhenNotEmptyAndLeadsTheDefaultLetter)
{
    EXPECT_EQ(folderName(folder({{"name", ""}})), std::nullopt);
    EXPECT_EQ(folderLetter(folder({{"name", ""}})), QStringLiteral("D"));

    const DockItem named = folder({{"name", "projects"}});
    EXPECT_EQ(folderName(named), QStringLiteral("projects"));
    EXPECT_EQ(folderLetter(named), QStringLiteral("P"));
}

// Unlike an empty name, an empty letter counts as a choice and is kept. A stored letter is not
// trimmed, shortened or upper-cased, and it wins over the custom name.
TEST(FolderSettings, StoredLetterIsTakenAsItStands)
{
    EXPECT_EQ(folderLetter(folder({{"letter", ""}})), QString());
    EXPECT_EQ(folderLetter(folder({{"letter", "ab"}})), QStringLiteral("ab"));
    EXPECT_EQ(folderLetter(folder({{"letter", " x "}, {"name", "Zed"}})), QStringLiteral(" x "));
}

// "First character" means what a reader sees as one, not one QChar: the accented e is two code
// units here and the emoji is a surrogate pair. Upper-casing can also lengthen the text, as the
// sharp s becomes "SS".
TEST(FolderSettings, DefaultLetterIsTheFirstCharacterOfTheTitleUpperCased)
{
    const struct {
        const char* name;
        const char* letter;
    } cases[] = {
        {"\u00dfachen", "SS"}, // full case mapping
        {"e\u0301t\u00e9", "E\u0301"}, // a letter with a combining accent stays whole
        {"\U0001F600 smiles", "\U0001F600"}, // a character outside the basic plane is not split
        {"\u00e9cole", "\u00c9"},
        {"1 files", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(folderLetter(folder({{"name", QString::fromUtf8(c.name)}})), QString::fromUtf8(c.letter));
    }
    // Without a custom name the folder's own name leads, as the file manager shows it.
    EXPECT_EQ(folderLetter(folder({}, QStringLiteral("file:///home/ada/%C3%A9t%C3%A9/"))),
        QStringLiteral("\u00c9"));
    // An empty title gives no letter.
    EXPECT_EQ(folderLetter(folder({}, QString())), QString());
}

// The raw names are what saved items contain. Renaming one would make stored values unreadable,
// and they would silently fall back to the default. Titles are separate texts for display:
// "dateModified" is shown as "Date Modified".
TEST(FolderSettings, EnumerationsAreStoredByTheirExactNames)
{
    EXPECT_EQ(allCases<FolderColor>().size(), 9u);
    EXPECT_EQ(allCases<FolderColor>().front(), FolderColor::blue);
    EXPECT_EQ(rawName(FolderColor::teal), QStringLiteral("teal"));
    EXPECT_EQ(rawName(FolderSort::dateAdded), QStringLiteral("dateAdded"));
    EXPECT_EQ(fromRawName<FolderSort>(u"dateadded"), std::nullopt);
    EXPECT_EQ(title(FolderSort::dateModified), QStringLiteral("Date Modified"));
    EXPECT_EQ(title(FolderColor::gray), QStringLiteral("Gray"));
}
