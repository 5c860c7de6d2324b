/*
 * Checks how the tiles and settings in the macOS Dock's preferences turn into this program's items
 * and settings. Small builders assemble the property-list dictionaries, the importer converts
 * them, and describe() flattens each result into one line of text that is compared with the
 * expected one. The cases go from a single tile, through whole lists joined with a file manager,
 * to the scalar settings, which the importer fetches through a callback. Item ids are random, so
 * the text leaves them out and they are checked on their own.
 */
#include "core/dockprefs/NativeDockImporter.h"
#include "support/NonFinite.h"
#include "support/QtPrinters.h"

#include <QSet>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pelvane::NativeDockImporter {
// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// that declares Settings. Moved into the anonymous namespace below, it would no longer be picked
// up and a failed comparison would lose its readable output.
void PrintTo(const Settings& settings, std::ostream* out)
{
    // Works for any field that can be tested and dereferenced like an optional. An unset flag
    // prints as none and a false one as 0, so the two stay distinguishable in a failure message.
    const auto show = [out](const char* name, const auto& value) {
        *out << name << '=';
        if (value)
            *out << *value;
        else
            *out << "none";
        *out << ' ';
    };
    show("iconSize", settings.iconSize);
    show("magnifies", settings.magnifies);
    show("magnifiedSize", settings.magnifiedSize);
    // The edge goes through its raw name to become a streamable optional string, and is
    // dereferenced only after the test for a value.
    show("edge", settings.edge ? std::optional(rawName(*settings.edge).toStdString()) : std::nullopt);
    show("autoHide", settings.autoHide);
}
} // namespace pelvane::NativeDockImporter

using namespace pelvane;
using Dictionary = PlistValue::Dictionary;

namespace {

// The type number is 15 whether the text is a URL or a plain path. The plain path cases below
// therefore show that the importer tells the two apart by the text, not by this number.
PlistValue urlData(const QString& text)
{
    return PlistValue::dictionary(
        {{"_CFURLString", PlistValue::string(text)}, {"_CFURLStringType", PlistValue::integer(15)}});
}

// Without tile data the key is left out altogether, which is a different input from an empty
// dictionary. The GUID is the same in each tile built here, so distinct item ids cannot stem from
// it.
Dictionary tile(const QString& type, std::optional<PlistValue> tileData = std::nullopt)
{
    Dictionary tile {{"tile-type", PlistValue::string(type)}, {"GUID", PlistValue::integer(4711)}};
    if (tileData)
        tile.insert("tile-data", *tileData);
    return tile;
}

// The label is there to be ignored: no expected line for a file or folder shows a title.
Dictionary fileTile(const QString& type, const QString& urlText)
{
    return tile(type,
        PlistValue::dictionary(
            {{"file-data", urlData(urlText)}, {"file-label", PlistValue::string("Label")}}));
}

// A link keeps its target under "url" and its title under "label", where files use "file-data" and
// "file-label". The label is a PlistValue rather than a string so that a case can pass one that is
// not text.
Dictionary urlTile(const QString& urlText, std::optional<PlistValue> label)
{
    Dictionary data {{"url", urlData(urlText)}};
    if (label)
        data.insert("label", *label);
    return tile("url-tile", PlistValue::dictionary(data));
}

// The item in one line, so a failing case shows what was made.
std::string describe(const std::optional<DockItem>& item)
{
    // "none" stands for a tile the importer refused, which lets refusals share one table with the
    // items made.
    if (!item)
        return "none";
    QString text = rawName(item->kind.tag);
    // An empty URL counts as no URL, as with spacers. The title is an optional instead, so an
    // empty title would still print as "title=" and differ from a missing one.
    if (!item->kind.url.isEmpty())
        text += " " + item->kind.url;
    if (item->kind.linkTitle)
        text += " title=" + *item->kind.linkTitle;
    // Settings follow as key=value, which is how a small spacer becomes "spacer size=small".
    for (auto it = item->settings.cbegin(); it != item->settings.cend(); ++it)
        text += " " + it.key() + "=" + it.value();
    return text.toStdString();
}

// Each element converts to an optional and goes through the overload above. One string per item
// means that comparing two results also compares their number and order.
std::vector<std::string> describe(const QList<DockItem>& items)
{
    std::vector<std::string> lines;
    for (const auto& item : items)
        lines.push_back(describe(item));
    return lines;
}

} // namespace

// The tile type is settled first: a directory tile stays a folder even when its name ends in .app,
// while a file tile becomes an app only with that exact lower-case extension. A missing or
// malformed target refuses the tile, but a label that is not text merely drops the title. Spacers
// need no tile data, so malformed data does not matter to them.
TEST(NativeDockImporterItem, MakesTheItemOfEachTile)
{
    const struct {
        const char* name;
        Dictionary tile;
        std::string expected;
    } cases[] = {
        {"spacer", tile("spacer-tile", PlistValue::dictionary({})), "spacer"},
        {"flexible spacer", tile("flex-spacer-tile", PlistValue::dictionary({})), "spacer"},
        {"small spacer", tile("small-spacer-tile", PlistValue::dictionary({})), "spacer size=small"},
        {"spacer without tile data", tile("spacer-tile"), "spacer"},
        {"small spacer with malformed tile data", tile("small-spacer-tile", PlistValue::string("x")),
            "spacer size=small"},
        {"application bundle with a trailing slash",
            fileTile("file-tile", "file:///Applications/Calculator.app/"),
            "app file:///Applications/Calculator.app/"},
        {"extension in capitals is a file", fileTile("file-tile", "file:///Applications/Calculator.APP/"),
            "file file:///Applications/Calculator.APP/"},
        {"plain path of an application", fileTile("file-tile", "/Applications/Calculator.app"),
            "app file:///Applications/Calculator.app"},
        {"plain path is percent-encoded", fileTile("file-tile", "/Users/me/My Notes.txt"),
            "file file:///Users/me/My%20Notes.txt"},
        {"a name that only starts with a dot has no extension", fileTile("file-tile", "file:///tmp/.app"),
            "file file:///tmp/.app"},
        {"document", fileTile("file-tile", "file:///Users/me/Report.pdf"),
            "file file:///Users/me/Report.pdf"},
        {"folder", fileTile("directory-tile", "file:///Users/me/Downloads/"),
            "folder file:///Users/me/Downloads/"},
        {"folder named like an application stays a folder",
            fileTile("directory-tile", "file:///Applications/Tools.app/"),
            "folder file:///Applications/Tools.app/"},
        {"link with label", urlTile("https://example.com/a?b=1", PlistValue::string("Example")),
            "link https://example.com/a?b=1 title=Example"},
        {"link without label", urlTile("https://example.com/", std::nullopt), "link https://example.com/"},
        {"link whose label is not text", urlTile("https://example.com/", PlistValue::integer(3)),
            "link https://example.com/"},
        {"URL text is kept as written", urlTile("HTTPS://Example.COM/%7Euser", std::nullopt),
            "link HTTPS://Example.COM/%7Euser"},
        {"URL that does not parse", urlTile("http://[::1/", std::nullopt), "none"},
        {"relative path", fileTile("file-tile", "Applications/Calculator.app"), "none"},
        {"empty path", fileTile("file-tile", ""), "none"},
        {"file tile without tile data", tile("file-tile"), "none"},
        {"folder tile with malformed tile data", tile("directory-tile", PlistValue::array({})), "none"},
        {"URL tile without tile data", tile("url-tile"), "none"},
        {"file data that is not a dictionary",
            tile("file-tile",
                PlistValue::dictionary({{"file-data", PlistValue::string("/Applications/A.app")}})),
            "none"},
        {"URL string that is not text",
            tile("file-tile",
                PlistValue::dictionary(
                    {{"file-data", PlistValue::dictionary({{"_CFURLString", PlistValue::integer(1)}})}})),
            "none"},
        {"file tile whose target sits under url",
            tile("file-tile", PlistValue::dictionary({{"url", urlData("file:///Applications/A.app/")}})),
            "none"},
        {"unknown tile type", fileTile("recents-tile", "file:///Applications/A.app/"), "none"},
        {"tile type compared with its case", tile("Spacer-Tile", PlistValue::dictionary({})), "none"},
        {"tile type that is not text",
            Dictionary {{"tile-type", PlistValue::integer(1)}, {"tile-data", PlistValue::dictionary({})}},
            "none"},
        {"no tile type",
            Dictionary {{"tile-data", PlistValue::dictionary({{"file-data", urlData("/A.app")}})}}, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto made = NativeDockImporter::item(c.tile);
        EXPECT_EQ(describe(made), c.expected);
        // A refused tile has no id to look at. For the others the id needs its own check because
        // describe() does not show it.
        if (made) {
            EXPECT_FALSE(made->id.isNull());
        }
    }
}

// The conversion is all or nothing. Skipping just the bad element would give a shortened list that
// looks complete.
TEST(NativeDockImporterTiles, TakesAListOnlyWhenEveryElementIsADictionary)
{
    const Dictionary spacer = tile("spacer-tile");
    const PlistValue spacerValue = PlistValue::dictionary(spacer);
    EXPECT_EQ(NativeDockImporter::tiles(PlistValue::array({spacerValue, spacerValue})),
        (QList<Dictionary> {spacer, spacer}));
    // One good dictionary beside a string yields an empty list, not a list of one.
    EXPECT_TRUE(
        NativeDockImporter::tiles(PlistValue::array({spacerValue, PlistValue::string("x")})).isEmpty());
    // A lone dictionary is not taken as a list of one element, and an absent value gives an empty
    // list like a malformed one.
    EXPECT_TRUE(NativeDockImporter::tiles(spacerValue).isEmpty());
    EXPECT_TRUE(NativeDockImporter::tiles(std::nullopt).isEmpty());
}

// Refused tiles vanish without leaving a gap. Four app tiles plus the file manager make five
// candidates; the recents tile is dropped, so four lines remain.
TEST(NativeDockImporterParse, PutsTheFileManagerFirstAndKeepsTheOrderOfEachList)
{
    // The path does not end in .app. As an ordinary file tile it therefore becomes a "file", while
    // the same URL passed as the file manager becomes an "app", so both kinds show up in one
    // result.
    const QString finder = "file:///usr/share/applications/org.gnome.Nautilus.desktop";
    const QList<Dictionary> apps {
        fileTile("file-tile", "file:///Applications/Safari.app/"),
        tile("recents-tile"),
        fileTile("file-tile", finder), // named again: kept, after the first one
        tile("small-spacer-tile"),
    };
    const QList<Dictionary> others {
        fileTile("directory-tile", "file:///Users/me/Downloads/"),
        urlTile("https://example.com/", std::nullopt),
        tile("file-tile"),
    };

    const auto result = NativeDockImporter::parse(apps, others, finder);

    using Lines = std::vector<std::string>;
    const std::string finderText = finder.toStdString();
    EXPECT_EQ(describe(result.apps),
        Lines({"app " + finderText, "app file:///Applications/Safari.app/", "file " + finderText,
            "spacer size=small"}));
    // The third tile has no tile data and drops out, leaving two of three.
    EXPECT_EQ(
        describe(result.others), Lines({"folder file:///Users/me/Downloads/", "link https://example.com/"}));

    // Without a file manager nothing is put in front, and the tile that names the same URL stays
    // where it was in the list.
    const auto withoutFileManager = NativeDockImporter::parse(apps, {}, std::nullopt);
    EXPECT_EQ(describe(withoutFileManager.apps),
        Lines({"app file:///Applications/Safari.app/", "file " + finderText, "spacer size=small"}));
    EXPECT_TRUE(withoutFileManager.others.isEmpty());
}

// Ids must differ within a call as well as between calls, even for identical tiles. Two spacers,
// the file manager and one spacer among the others make four items per call.
TEST(NativeDockImporterParse, GivesEveryItemANewIdOnEveryCall)
{
    const QList<Dictionary> apps {tile("spacer-tile"), tile("spacer-tile")};
    const auto first = NativeDockImporter::parse(apps, {tile("spacer-tile")}, "file:///Finder.app/");
    const auto second = NativeDockImporter::parse(apps, {tile("spacer-tile")}, "file:///Finder.app/");

    QSet<QUuid> ids;
    // Looping over pointers avoids copying the two results. The joined list is a temporary that
    // the inner loop keeps alive until it ends.
    for (const auto* result : {&first, &second}) {
        for (const auto& item : result->apps + result->others)
            ids.insert(item.id);
    }
    // The set swallows duplicates, so two calls with four items each reach 8 only if no id occurs
    // twice.
    EXPECT_EQ(ids.size(), 8);
    // Apart from their ids the items of both calls match, which is why the descriptions are
    // compared and not the items themselves.
    EXPECT_EQ(describe(first.apps), describe(second.apps));
}

// An unusable value leaves its field unset instead of falling back to a default. Numbers serve as
// flags, with 2 read as true and 0 as false, but text such as "1" or "YES" does not. Sizes may be
// out of proportion, like 500, yet must be finite.
TEST(NativeDockImporterSettings, ReadsEachKeyOnceAndOnlyUsableValues)
{
    using S = NativeDockImporter::Settings;
    // The expected settings are filled in by position: icon size, magnification, magnified size,
    // edge, auto-hide. Reordering the fields of Settings would shift the meaning of these rows.
    const struct {
        const char* name;
        Dictionary preferences;
        S expected;
    } cases[] = {
        {"no preferences", {}, S {}},
        {"every field",
            {{"tilesize", PlistValue::integer(48)}, {"magnification", PlistValue::boolean(true)},
                {"largesize", PlistValue::real(96.5)}, {"orientation", PlistValue::string("left")},
                {"autohide", PlistValue::boolean(false)}},
            S {48.0, true, 96.5, DockEdge::left, false}},
        {"sizes are not bounded",
            {{"tilesize", PlistValue::real(500)}, {"largesize", PlistValue::integer(2)}},
            S {500.0, std::nullopt, 2.0, std::nullopt, std::nullopt}},
        {"flags stored as numbers",
            {{"magnification", PlistValue::integer(2)}, {"autohide", PlistValue::integer(1)}},
            S {std::nullopt, true, std::nullopt, std::nullopt, true}},
        {"flags stored as zero",
            {{"magnification", PlistValue::real(0)}, {"autohide", PlistValue::integer(0)}},
            S {std::nullopt, false, std::nullopt, std::nullopt, false}},
        {"numbers stored as text",
            {{"tilesize", PlistValue::string("48")}, {"autohide", PlistValue::string("1")},
                {"magnification", PlistValue::string("YES")}},
            S {}},
        {"sizes that are no number",
            {{"tilesize", PlistValue::real(notANumber)}, {"largesize", PlistValue::real(infinity)}}, S {}},
        {"edge of another name", {{"orientation", PlistValue::string("top")}}, S {}},
        {"edge name compared with its case", {{"orientation", PlistValue::string("Left")}}, S {}},
        {"edge that is not text", {{"orientation", PlistValue::integer(1)}}, S {}},
        {"right edge", {{"orientation", PlistValue::string("right")}},
            S {std::nullopt, std::nullopt, std::nullopt, DockEdge::right, std::nullopt}},
        {"other keys are ignored", {{"autohide-delay", PlistValue::real(1000)}}, S {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts afresh for each case, so the keys recorded belong to a single call.
        QStringList asked;
        const auto settings = NativeDockImporter::parseSettings([&](const QString& key) {
            asked << key;
            const auto found = c.preferences.constFind(key);
            // An absent key is reported as no value, which keeps it apart from a value that is
            // present but unusable.
            return found == c.preferences.cend() ? std::nullopt : std::optional<PlistValue>(*found);
        });
        EXPECT_EQ(settings, c.expected);
        // The same five keys are asked for once each and in this order, also when earlier ones are
        // missing or malformed. The joined text would reveal a repeated key, a skipped one or an
        // extra one such as autohide-delay.
        EXPECT_EQ(asked.join(' ').toStdString(), "tilesize magnification largesize orientation autohide");
    }
}
