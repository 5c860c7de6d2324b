/*
 * Checks how DockSettings is turned into JSON and back, the magnification factor derived from it,
 * and the names and titles of its enumerations. JSON text passes through object() into fromJson,
 * which gives either a record or an error with a description. Expected records start as a default
 * DockSettings and get only the changes a case names, so each comparison also covers the untouched
 * fields. Writing is checked by key count, by single values and by a full round trip through text.
 */
#include "core/settings/DockSettings.h"
#include "support/MarkingTranslator.h"
#include "support/QtPrinters.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <functional>

using namespace pelvane;

namespace {

// Bad JSON is reported with EXPECT, since a gtest ASSERT cannot be used in a function that returns
// a value. The test then goes on with an empty object, which fromJson reads as all defaults.
QJsonObject object(const char* json)
{
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return document.object();
}

} // namespace

// Absent, unknown and null keys leave the defaults alone, while a known key with a value of the
// wrong type fails the whole record. Sizes are not checked for range, so -4 and 0 pass. displayID
// must be a whole number from 0 to 4294967295: 7.0 reads as 7, but 1.5 and 4294967296 fail.
TEST(DockSettings, ReadsStrictlyWithDefaults)
{
    // `change` turns the defaults into the expected record; a null `change` means the object fails.
    using Change = std::function<void(DockSettings&)>;
    const Change failure;
    const struct {
        const char* json;
        Change change;
    } cases[] = {
        {R"({})", [](DockSettings&) {}},
        {R"({"unknown":1,"version":"x"})", [](DockSettings&) {}},
        {R"({"mode":null,"edge":null,"autoHide":null,"iconSize":null,"displayID":null,"showsTrash":null})",
            [](DockSettings&) {}},
        {R"({"mode":"replace","edge":"left","material":"blur"})",
            [](DockSettings& s) {
                s.mode = DockMode::replace;
                s.edge = DockEdge::left;
                s.material = DockMaterial::blur;
            }},
        {R"({"autoHide":true,"magnifies":false,"showsTrash":false,"showsProfileNameInMenuBar":true})",
            [](DockSettings& s) {
                s.autoHide = true;
                s.magnifies = false;
                s.showsTrash = false;
                s.showsProfileNameInMenuBar = true;
            }},
        {R"({"iconSize":50.0,"minimumIconSize":20,"magnifiedSize":96.5})",
            [](DockSettings& s) {
                s.iconSize = 50;
                s.minimumIconSize = 20;
                s.magnifiedSize = 96.5;
            }},
        {R"({"iconSize":-4,"minimumIconSize":0})", // taken as they are
            [](DockSettings& s) {
                s.iconSize = -4;
                s.minimumIconSize = 0;
            }},
        {R"({"displayID":3})", [](DockSettings& s) { s.displayID = 3; }},
        {R"({"displayID":0})", [](DockSettings& s) { s.displayID = 0; }},
        {R"({"displayID":4294967295})", [](DockSettings& s) { s.displayID = 4294967295u; }},
        {R"({"displayID":7.0})", [](DockSettings& s) { s.displayID = 7; }},
        {R"({"autoHide":1})", failure},
        {R"({"autoHide":"true"})", failure},
        {R"({"edge":"top"})", failure},
        {R"({"edge":"Bottom"})", failure},
        {R"({"edge":1})", failure},
        {R"({"mode":"Replace"})", failure},
        {R"({"material":"Glass"})", failure},
        {R"({"iconSize":"48"})", failure},
        {R"({"magnifiedSize":true})", failure},
        {R"({"displayID":-1})", failure},
        {R"({"displayID":1.5})", failure},
        {R"({"displayID":4294967296})", failure},
        {R"({"displayID":"3"})", failure},
        // A later bad field fails the record even when the earlier ones read.
        {R"({"edge":"left","iconSize":64,"showsTrash":0})", failure},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto read = DockSettings::fromJson(object(c.json));
        // Calling an empty std::function throws, so failing cases have to leave the loop body
        // here.
        if (!c.change) {
            EXPECT_FALSE(read.has_value());
            continue;
        }
        // ASSERT ends the test at the first unexpected failure, because the record is dereferenced
        // below. The error text is only fetched when the check fails.
        ASSERT_TRUE(read.has_value()) << read.error().description.toStdString();
        DockSettings expected;
        c.change(expected);
        EXPECT_EQ(*read, expected);
    }
}

TEST(DockSettings, WritesDisplayIdOnlyWhenSet)
{
    const QJsonObject defaults = DockSettings().toJson();
    // Every field except displayID is written even at its default, which makes 16 keys, and
    // setting displayID makes it 17. A new field that is always written raises both counts.
    EXPECT_EQ(defaults.size(), 16);
    EXPECT_FALSE(defaults.contains("displayID"));
    EXPECT_EQ(defaults.value("mode"), "alongside");
    EXPECT_EQ(defaults.value("edge"), "bottom");
    EXPECT_EQ(defaults.value("material"), "glass");
    EXPECT_EQ(defaults.value("iconSize"), 48);
    EXPECT_EQ(defaults.value("magnifies"), true);

    // An explicit null reads as an unset display, so the key is dropped on writing and not written
    // back as null.
    const auto nulled = DockSettings::fromJson(object(R"({"displayID":null})"));
    ASSERT_TRUE(nulled.has_value());
    EXPECT_FALSE(nulled->toJson().contains("displayID"));

    DockSettings placed;
    placed.displayID = 3;
    const QJsonObject written = placed.toJson();
    EXPECT_EQ(written.size(), 17);
    // The number must appear as a plain 3, without quotes or decimals. The comma in the pattern
    // can be relied on because QJsonObject keeps its keys sorted and others, such as edge, come
    // after displayID.
    EXPECT_EQ(QJsonDocument(written).toJson(QJsonDocument::Compact).count("\"displayID\":3,"), 1);
}

TEST(DockSettings, EveryFieldSurvivesWritingAndReading)
{
    // A lost key would read back as the default, so the round trip proves a field only if its
    // value here differs from the default. The ASSERT_NE below shows this just for the record as a
    // whole, not field by field.
    DockSettings changed;
    changed.mode = DockMode::replace;
    changed.edge = DockEdge::right;
    changed.autoHide = true;
    changed.iconSize = 50.0;
    changed.minimumIconSize = 24.5;
    changed.magnifies = false;
    changed.magnifiedSize = 120;
    changed.material = DockMaterial::blur;
    changed.displayID = 4294967295u;
    changed.showsRunningApps = false;
    changed.keepsWindowsClear = false;
    changed.isDesktopWidget = true;
    changed.previewsWindows = false;
    changed.raisesAllWindows = true;
    changed.clickMinimizes = true;
    changed.showsTrash = false;
    changed.showsProfileNameInMenuBar = true;
    ASSERT_NE(changed, DockSettings());

    // Going through text, not just a QJsonObject, also covers how numbers are printed: 50.0 comes
    // out as 50 and still reads back as an equal size.
    const QByteArray text = QJsonDocument(changed.toJson()).toJson(QJsonDocument::Compact);
    EXPECT_TRUE(text.contains("\"iconSize\":50,")) << text.constData();
    const auto read = DockSettings::fromJson(QJsonDocument::fromJson(text).object());
    ASSERT_TRUE(read.has_value()) << read.error().description.toStdString();
    EXPECT_EQ(*read, changed);
}

// The factor is magnifiedSize / iconSize, but never below 1: 32 / 64 would be 0.5 and gives 1.
// With magnification off the sizes do not matter, so 200 / 20 gives 1 and not 10.
TEST(DockSettings, MaxScale)
{
    const struct {
        bool magnifies;
        double iconSize;
        double magnifiedSize;
        double scale;
    } cases[] = {
        {true, 48, 80, 80.0 / 48.0},
        {true, 64, 32, 1},
        {true, 40, 40, 1},
        {false, 48, 80, 1},
        {false, 20, 200, 1},
    };
    for (const auto& c : cases) {
        DockSettings settings;
        settings.magnifies = c.magnifies;
        settings.iconSize = c.iconSize;
        settings.magnifiedSize = c.magnifiedSize;
        EXPECT_DOUBLE_EQ(settings.maxScale(), c.scale)
            << c.magnifies << ' ' << c.iconSize << ' ' << c.magnifiedSize;
    }
}

TEST(DockEnumerations, NamesTitlesAndOrder)
{
    // Both the order and the set of cases are fixed here, so adding or moving an enumerator means
    // changing these lists.
    EXPECT_EQ(allCases<DockEdge>(), (std::array {DockEdge::left, DockEdge::bottom, DockEdge::right}));
    EXPECT_EQ(allCases<DockMode>(), (std::array {DockMode::alongside, DockMode::replace}));
    EXPECT_EQ(allCases<DockMaterial>(), (std::array {DockMaterial::glass, DockMaterial::blur}));

    // Raw names match only in their exact spelling, capitals included, and anything else gives
    // nullopt instead of a fallback.
    EXPECT_EQ(fromRawName<DockEdge>(u"left"), DockEdge::left);
    EXPECT_EQ(fromRawName<DockEdge>(u"top"), std::nullopt);
    EXPECT_EQ(fromRawName<DockMode>(u"Alongside"), std::nullopt);
    EXPECT_EQ(rawName(DockMaterial::blur), "blur");

    EXPECT_TRUE(isHorizontal(DockEdge::bottom));
    EXPECT_FALSE(isHorizontal(DockEdge::left));
    EXPECT_FALSE(isHorizontal(DockEdge::right));

    EXPECT_EQ(title(DockEdge::right), "Right");

    // While this object lives, translated titles come back in brackets, so it is created after the
    // plain "Right" check. "Liquid Glass" stays unmarked, which shows that this title is not
    // translated.
    const MarkingTranslator translator;
    EXPECT_EQ(title(DockMaterial::glass), "Liquid Glass");
    EXPECT_EQ(title(DockMaterial::blur), "[Blur]");
    EXPECT_EQ(title(DockEdge::bottom), "[Bottom]");
}
