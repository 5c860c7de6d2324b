#include "core/plist/PlistBounds.h"

#include "support/FixtureFile.h"
#include "support/PlistBuilder.h"

#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

const QString tooDeep = QStringLiteral("it is nested deeper than 256 levels");
const QString tooMany = QStringLiteral("it holds more than 100000 values");
const QString unfollowable = QStringLiteral("its table of objects cannot be followed");

std::string text(const std::optional<QString>& problem)
{
    return problem ? problem->toStdString() : "none";
}

// Nested containers: 256 levels are read, one more is not, nor the 100,000 that overflow the parser's
// stack; in both forms.
TEST(PlistBounds, NestingIsBoundedInBothForms)
{
    const struct {
        const char* name;
        QByteArray bytes;
        std::optional<QString> problem;
    } cases[] = {
        // The top dictionary is a level of its own.
        {"binary, 255 arrays deep", deepBinaryPlist(255), std::nullopt},
        {"binary, 256 arrays deep", deepBinaryPlist(256), tooDeep},
        {"binary, 100,000 arrays deep", deepBinaryPlist(100'000), tooDeep},
        {"XML, 255 arrays deep", deepXmlPlist(255), std::nullopt},
        {"XML, 256 arrays deep", deepXmlPlist(256), tooDeep},
        {"XML, 100,000 arrays deep", deepXmlPlist(100'000), tooDeep},
        {"XML, empty arrays side by side",
            "<plist><dict><key>a</key>" + QByteArray("<array/><array></array>").repeated(300)
                + "</dict></plist>",
            std::nullopt},
        {"XML, tags within a comment, a CDATA section and an attribute",
            "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x \"<array>\">]><plist version=\"a>b\"><dict>"
            "<!-- "
                + QByteArray("<array>").repeated(300) + " --><key>a</key><string><![CDATA["
                + QByteArray("<dict>").repeated(300) + "]]></string></dict></plist>",
            std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlistBounds::exceeded(c.bytes), c.problem) << text(PlistBounds::exceeded(c.bytes));
    }
}

// The binary form may use one object in many places; a parser that copies it at each expands 2^n
// values from n objects, and one that follows a cycle never ends. Both are refused by a walk that
// visits each object once.
TEST(PlistBounds, SharedValuesCountAtEveryPlaceAndACycleIsRefused)
{
    BinaryPlistBuilder cycle;
    cycle.add(BinaryPlistBuilder::dictionary(1), {1, 2});
    cycle.add(BinaryPlistBuilder::ascii("persistent-apps"));
    cycle.add(BinaryPlistBuilder::array(2), {3, 2});
    cycle.add(BinaryPlistBuilder::yes());

    BinaryPlistBuilder outOfRange;
    outOfRange.add(BinaryPlistBuilder::dictionary(1), {1, 7});
    outOfRange.add(BinaryPlistBuilder::ascii("persistent-apps"));

    const struct {
        const char* name;
        QByteArray bytes;
        std::optional<QString> problem;
    } cases[] = {
        {"16 levels sharing one array twice: 131,000 values", sharedValuesBinaryPlist(16), tooMany},
        {"15 levels: 65,000 values", sharedValuesBinaryPlist(15), std::nullopt},
        {"60 levels: 2^60 values", sharedValuesBinaryPlist(60), tooMany},
        {"an array inside itself", cycle.bytes(), unfollowable},
        {"a reference past the objects", outOfRange.bytes(), unfollowable},
        {"the trailer alone", QByteArray("bplist00") + QByteArray(32, '\0'), unfollowable},
        {"truncated", deepBinaryPlist(3).chopped(1), unfollowable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlistBounds::exceeded(c.bytes), c.problem) << text(PlistBounds::exceeded(c.bytes));
    }
}

TEST(PlistBounds, ASharedObjectIsAsDeepAsItsDeepestPlace)
{
    // The top array holds A at once and a chain of 254 arrays ending in A; A holds 5 arrays nested.
    // Met first at level 2, A reaches level 7 there but level 261 at its second place.
    for (const int chain : {250, 254}) {
        SCOPED_TRACE(chain);
        BinaryPlistBuilder plist;
        const qint64 shared = 1;
        const qint64 chainStart = shared + 5;
        plist.add(BinaryPlistBuilder::array(2), {shared, chainStart});
        for (int level = 0; level < 5; ++level)
            plist.add(BinaryPlistBuilder::array(level < 4 ? 1 : 0),
                level < 4 ? QList<qint64> {shared + level + 1} : QList<qint64> {});
        for (int level = 0; level < chain; ++level)
            plist.add(BinaryPlistBuilder::array(1), {level + 1 < chain ? chainStart + level + 1 : shared});
        // Levels at A's second place: the top, the chain, then A's own five.
        const bool deep = 1 + chain + 5 > PlistBounds::maximumDepth;
        EXPECT_EQ(PlistBounds::exceeded(plist.bytes()), deep ? std::optional(tooDeep) : std::nullopt)
            << text(PlistBounds::exceeded(plist.bytes()));
    }
}

// Property lists as the system and the program's own writer make them pass untouched, and so does
// everything the parser refuses by itself (the checks are no parser).
TEST(PlistBounds, LeavesOrdinaryFilesToTheParser)
{
    for (const char* name : {"com.apple.dock.plist", "no-lists.plist"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(PlistBounds::exceeded(fixtureFile("dockprefs", name)), std::nullopt);
    }
    EXPECT_EQ(PlistBounds::exceeded(largeXmlPlist(1'000'000)), std::nullopt) << "some 40,000 values";
    EXPECT_EQ(PlistBounds::exceeded(largeXmlPlist(4'000'000)), tooMany);
    EXPECT_EQ(PlistBounds::exceeded("this is no property list"), std::nullopt);
    EXPECT_EQ(PlistBounds::exceeded(""), std::nullopt);
}

} // namespace
