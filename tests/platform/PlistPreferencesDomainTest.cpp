/*
 * Checks PlistPreferencesDomain against real files in temporary folders, and NativeDockImporter on
 * top of it. RawPlist builds input with libplist itself, fillDockPreferences gives it a Dock's
 * contents, and the fixture saves it as binary or XML according to the test parameter, after which
 * a domain object reads it. A change made with setValue shows in that object at once but reaches
 * the file only through synchronize, so written results are checked through a second domain object
 * or the raw bytes. The tests without a parameter cover missing, unreadable, oversized and oddly
 * named files.
 */
#include "platform/linux/PlistPreferencesDomain.h"
#include "platform/NativeDockReading.h"
#include "support/PlistBuilder.h"
#include "support/PlistPrinter.h"
#include "support/QtPrinters.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <plist/plist.h>
#include <thread>

using namespace pelvane;

namespace {

// Names the file as well as the domain: the fixture appends ".plist" to it, and a domain object
// given the same name and folder has to arrive at the same path.
const QString dockDomain = NativeDockImporter::domain;

// Writes property lists with the library directly, as the system would, independent of the code
// under test.
class RawPlist {
public:
    RawPlist()
        : m_root(plist_new_dict())
    { }
    // Frees the whole tree at once, because the library's set and append calls hand a node over to
    // its container. A node given to set() or array() must therefore not be freed by the caller or
    // put into a second tree.
    ~RawPlist() { plist_free(m_root); }
    // A copy would hold the same m_root and free the tree a second time.
    RawPlist(const RawPlist&) = delete;
    RawPlist& operator=(const RawPlist&) = delete;

    plist_t root() const { return m_root; }
    // Setting a key that is already there replaces its value, so a test can fill in a whole Dock
    // and then change one entry.
    void set(const char* key, plist_t value) { plist_dict_set_item(m_root, key, value); }

    // Serializes the tree in either format. The tree itself stays unchanged and can be written
    // again.
    QByteArray bytes(bool binary) const
    {
        char* data = nullptr;
        uint32_t length = 0;
        if (binary) {
            plist_to_bin(m_root, &data, &length);
        } else {
            plist_to_xml(m_root, &data, &length);
        }
        QByteArray result(data, qsizetype(length));
        // The library allocates this buffer and leaves it to the caller. QByteArray has copied the
        // bytes by now, so freeing it does not touch the result.
        std::free(data);
        return result;
    }

    // A tile's URL is not a bare string but a dictionary holding the string and a number for its
    // type.
    static plist_t urlData(const char* text)
    {
        plist_t data = plist_new_dict();
        plist_dict_set_item(data, "_CFURLString", plist_new_string(text));
        plist_dict_set_item(data, "_CFURLStringType", plist_new_uint(15));
        return data;
    }

    // Without a dataKey the tile gets an empty tile-data dictionary, which is how the spacers are
    // made. The url is used only together with a dataKey, so a caller that names the key has to
    // pass both.
    static plist_t tile(const char* type, const char* dataKey = nullptr, const char* url = nullptr)
    {
        plist_t tile = plist_new_dict();
        plist_dict_set_item(tile, "tile-type", plist_new_string(type));
        plist_t tileData = plist_new_dict();
        if (dataKey)
            plist_dict_set_item(tileData, dataKey, urlData(url));
        plist_dict_set_item(tile, "tile-data", tileData);
        return tile;
    }

    // Keeps the order of the elements and takes each of them over, so the returned array is the
    // one node left to hand on.
    static plist_t array(std::initializer_list<plist_t> elements)
    {
        plist_t array = plist_new_array();
        for (plist_t element : elements)
            plist_array_append_item(array, element);
        return array;
    }

private:
    plist_t m_root;
};

// A system Dock's preferences as the system writes them, with the kinds of value it holds.
void fillDockPreferences(RawPlist& plist)
{
    plist.set("persistent-apps",
        RawPlist::array({
            RawPlist::tile("file-tile", "file-data", "file:///Applications/Safari.app/"),
            RawPlist::tile("spacer-tile"),
        }));
    // Built apart from the array because its label goes into the nested tile-data. The node that
    // plist_dict_get_item returns still belongs to link, so adding to it changes the tile in
    // place.
    plist_t link = RawPlist::tile("url-tile", "url", "https://example.com/");
    plist_dict_set_item(plist_dict_get_item(link, "tile-data"), "label", plist_new_string("Example"));
    plist.set("persistent-others",
        RawPlist::array({RawPlist::tile("directory-tile", "file-data", "file:///Users/me/Downloads/"), link,
            RawPlist::tile("small-spacer-tile")}));
    plist.set("tilesize", plist_new_real(48));
    plist.set("magnification", plist_new_bool(1));
    // An integer here although tilesize is a real: the settings read from this file are expected
    // to hold 96.0 all the same.
    plist.set("largesize", plist_new_uint(96));
    plist.set("orientation", plist_new_string("left"));
    // Stored as the number 1, not as a boolean. Read as a raw value it stays an integer, while the
    // Dock settings give it as true.
    plist.set("autohide", plist_new_uint(1));
    // The cast turns -7 into 18446744073709551609, the same 64 bits read without a sign; the
    // domain has to give back -7.
    plist.set("mod-count", plist_new_uint(uint64_t(-7)));
    plist.set("trash-full", plist_new_bool(0));
    // Seconds since the start of 2001 in UTC, then microseconds: 700000000 s is 2023-03-08
    // 20:26:40, and 250000 µs is the 250 ms expected from the binary form.
    plist.set("last-messagetrace-stamp", plist_new_date(700000000, 250000));
    // The length is passed separately because the data begins with a NUL byte, where a C string
    // would already end.
    plist.set("region", plist_new_data("\x00\x01\xff", 3));
    plist.set("archive-ref", plist_new_uid(12)); // a type the program does not read
}

// The parameter picks the format, true for binary and false for XML. A new fixture object, and
// with it a new empty home, is made for each test and format.
class PlistPreferencesDomainTest : public ::testing::TestWithParam<bool> {
protected:
    // Only a path: the folder does not exist until writeFile or a domain's synchronize creates it.
    QString folder() const { return m_home.filePath("Library/Preferences"); }
    QString dockFile() const { return folder() + "/" + dockDomain + ".plist"; }
    bool binary() const { return GetParam(); }

    // Creates missing folders and replaces the contents of an existing file in place. A failed
    // ASSERT ends this helper but not the test that called it, though the failure is still
    // recorded.
    void writeFile(const QString& path, const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    void writeDockPreferences()
    {
        RawPlist plist;
        fillDockPreferences(plist);
        writeFile(dockFile(), plist.bytes(binary()));
    }

    // A file that cannot be opened gives an empty array, the same as an empty file.
    QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_home;
};

std::string describe(const QList<DockItem>& items)
{
    QStringList lines;
    for (const auto& item : items) {
        QStringList parts {rawName(item.kind.tag)};
        if (!item.kind.url.isEmpty())
            parts << item.kind.url;
        if (item.kind.linkTitle)
            parts << *item.kind.linkTitle;
        for (auto it = item.settings.cbegin(); it != item.settings.cend(); ++it)
            parts << it.key() + "=" + it.value();
        lines << parts.join(' ');
    }
    return lines.join(" | ").toStdString();
}

} // namespace

// Bool() yields false and true, and the lambda names the two runs, so a failure shows which format
// it came from.
INSTANTIATE_TEST_SUITE_P(BinaryAndXml, PlistPreferencesDomainTest, ::testing::Bool(),
    [](const auto& info) { return info.param ? "Binary" : "Xml"; });

TEST_P(PlistPreferencesDomainTest, ReadsEveryKindOfValueTheSystemWrites)
{
    writeDockPreferences();
    PlistPreferencesDomain dock(dockDomain, folder());

    EXPECT_EQ(dock.value("orientation"), PlistValue::string("left"));
    EXPECT_EQ(dock.value("tilesize"), PlistValue::real(48));
    EXPECT_EQ(dock.value("largesize"), PlistValue::integer(96));
    EXPECT_EQ(dock.value("magnification"), PlistValue::boolean(true));
    EXPECT_EQ(dock.value("trash-full"), PlistValue::boolean(false));
    // Stored as a huge unsigned number, and expected back with its sign.
    EXPECT_EQ(dock.value("mod-count"), PlistValue::integer(-7));
    // The XML form keeps dates to the second.
    EXPECT_EQ(dock.value("last-messagetrace-stamp"),
        PlistValue::date(QDateTime(QDate(2023, 3, 8), QTime(20, 26, 40, binary() ? 250 : 0), Qt::UTC)));
    EXPECT_EQ(dock.value("region"), PlistValue::data(QByteArray("\x00\x01\xff", 3)));
    // The XML form writes a keyed-archive id as a dictionary.
    EXPECT_EQ(dock.value("archive-ref"),
        binary() ? std::nullopt
                 : std::optional(PlistValue::dictionary({{"CF$UID", PlistValue::integer(12)}})));
    EXPECT_EQ(dock.value("no-such-key"), std::nullopt);
    const auto apps = dock.value("persistent-apps");
    // Both the value and its array form may be missing, so this has to stop the test before the
    // next line dereferences them.
    ASSERT_TRUE(apps && apps->toArray());
    EXPECT_EQ(apps->toArray()->size(), 2);
}

// 500 distinct numbers make more than 255 objects, so in the binary form a reference to an object
// no longer fits into one byte. A reader that took such references wrongly would mix up the order
// or the values.
TEST_P(PlistPreferencesDomainTest, ReadsALongArrayInItsOrder)
{
    RawPlist plist;
    plist_t array = plist_new_array();
    for (int i = 0; i < 500; ++i)
        plist_array_append_item(array, plist_new_uint(uint64_t(i)));
    plist.set("numbers", array);
    writeFile(dockFile(), plist.bytes(binary()));

    PlistValue::Array expected;
    for (int i = 0; i < 500; ++i)
        expected.append(PlistValue::integer(i));
    EXPECT_EQ(PlistPreferencesDomain(dockDomain, folder()).value("numbers"), PlistValue::array(expected));
}

// Reading key after key parses a file that stays as it was once; a later write of it is seen at
// once, in place to the same size or as a new file that claims the old time.
TEST_P(PlistPreferencesDomainTest, SeesEveryWriteOfAFileItHasRead)
{
    // "left" and "down" have the same length, so the files built here differ in content but not in
    // size. The second set replaces the orientation that fillDockPreferences put in.
    const auto preferences = [&](const char* orientation) {
        RawPlist plist;
        fillDockPreferences(plist);
        plist.set("orientation", plist_new_string(orientation));
        return plist.bytes(binary());
    };
    const QDateTime longAgo(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
    const auto backdate = [&](const QString& path) {
        QFile file(path);
        // ReadWrite, because WriteOnly alone would empty the file; setFileTime needs it open.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
    };
    writeFile(dockFile(), preferences("left"));
    backdate(dockFile());
    PlistPreferencesDomain dock(dockDomain, folder());
    EXPECT_EQ(dock.value("orientation"), PlistValue::string("left"));
    EXPECT_EQ(dock.value("tilesize"), PlistValue::real(48));

    // Same file and same size as before; what differs from the first reading is the content and
    // the time of the write.
    writeFile(dockFile(), preferences("down"));
    EXPECT_EQ(dock.value("orientation"), PlistValue::string("down"));

    // Size and modification time are now equal to those at the first reading, when the value was
    // "left". The domain must not take that for the old state.
    backdate(dockFile());
    EXPECT_EQ(dock.value("orientation"), PlistValue::string("down"));
    const QString replacement = dockFile() + ".new";
    // Written while the old file still exists, so the two cannot be the same file on disk. With
    // equal size and modification time, that identity is what remains to tell them apart.
    writeFile(replacement, preferences("left"));
    backdate(replacement);
    // QFile::rename refuses to replace an existing file, so the old one has to go first.
    ASSERT_TRUE(QFile::remove(dockFile()));
    ASSERT_TRUE(QFile::rename(replacement, dockFile()));
    EXPECT_EQ(dock.value("orientation"), PlistValue::string("left"));
}

// The file manager is passed in from outside and comes first among the apps, ahead of those listed
// in the file. Both kinds of spacer tile become a spacer, the small one with a size setting.
TEST_P(PlistPreferencesDomainTest, GivesTheSystemDocksItemsAndSettings)
{
    writeDockPreferences();
    PlistPreferencesDomain dock(dockDomain, folder());
    const QString finder = "file:///usr/share/applications/org.gnome.Nautilus.desktop";

    const auto result = NativeDockImporter::readCurrent(dock, finder);

    EXPECT_EQ(describe(result.apps),
        ("app " + finder + " | app file:///Applications/Safari.app/ | spacer").toStdString());
    EXPECT_EQ(describe(result.others),
        "folder file:///Users/me/Downloads/ | link https://example.com/ Example | spacer size=small");
    EXPECT_EQ(NativeDockImporter::readSettings(dock),
        (NativeDockImporter::Settings {48.0, true, 96.0, DockEdge::left, true}));
}

// One bad element discards the whole list: the valid Safari tile before it is not kept either. The
// file has no persistent-others key, which gives an empty list.
TEST_P(PlistPreferencesDomainTest, AnAppListWithOneElementThatIsNoTileGivesTheFileManagerAlone)
{
    RawPlist plist;
    plist.set("persistent-apps",
        RawPlist::array({RawPlist::tile("file-tile", "file-data", "file:///Applications/Safari.app/"),
            plist_new_string("not a tile")}));
    writeFile(dockFile(), plist.bytes(binary()));
    PlistPreferencesDomain dock(dockDomain, folder());

    const auto result = NativeDockImporter::readCurrent(dock, QString("file:///Finder.app/"));

    EXPECT_EQ(describe(result.apps), "app file:///Finder.app/");
    EXPECT_TRUE(result.others.isEmpty());
}

TEST_P(PlistPreferencesDomainTest, WritesChangesOnSynchronizeAndKeepsEverythingElse)
{
    writeDockPreferences();
    PlistPreferencesDomain dock(dockDomain, folder());

    dock.setValue("autohide", PlistValue::boolean(true));
    dock.setValue("autohide-delay", PlistValue::real(1000));
    // No value means the key is to be removed. Removing one that is not there, as on the next
    // line, must not make synchronize fail.
    dock.setValue("largesize", std::nullopt);
    dock.setValue("never-there", std::nullopt);

    // Seen at once by this domain, not yet by anybody else.
    EXPECT_EQ(dock.value("autohide"), PlistValue::boolean(true));
    EXPECT_EQ(dock.value("largesize"), std::nullopt);
    // A second object sees only the file, which still holds the integer 1 from
    // fillDockPreferences.
    EXPECT_EQ(PlistPreferencesDomain(dockDomain, folder()).value("autohide"), PlistValue::integer(1));

    ASSERT_TRUE(dock.synchronize().has_value());

    // Also a new object, so that these values come from the file and not from changes held in
    // dock.
    PlistPreferencesDomain reread(dockDomain, folder());
    EXPECT_EQ(reread.value("autohide"), PlistValue::boolean(true));
    EXPECT_EQ(reread.value("autohide-delay"), PlistValue::real(1000));
    EXPECT_EQ(reread.value("largesize"), std::nullopt);
    EXPECT_EQ(reread.value("orientation"), PlistValue::string("left"));
    EXPECT_EQ(NativeDockImporter::readCurrent(reread, std::nullopt).others.size(), 3);

    const QByteArray bytes = readFile(dockFile());
    // The rewrite keeps the format it found: an XML file stays XML, a binary one binary.
    EXPECT_EQ(plist_is_binary(bytes.constData(), uint32_t(bytes.size())) != 0, binary());
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &root);
    ASSERT_NE(root, nullptr);
    // A value of a type the program does not read survives the rewrite.
    const plist_t archiveRef = plist_dict_get_item(root, "archive-ref");
    ASSERT_NE(archiveRef, nullptr);
    EXPECT_EQ(plist_get_node_type(archiveRef), binary() ? PLIST_UID : PLIST_DICT);
    // archiveRef belongs to root and goes with it, so it is not freed by itself.
    plist_free(root);
}

TEST_P(PlistPreferencesDomainTest, WritesBackEveryKindOfValueAsItWasGiven)
{
    writeDockPreferences();
    // Values that a careless conversion would damage: 9007199254740993 is 2^53 + 1 and would be
    // rounded in a double, the bytes begin with a NUL, and the text needs escaping in XML. 0.125
    // is exact in binary, so it can be compared for equality. The half second is set only for the
    // binary form, as XML has no place for it.
    const PlistValue nested = PlistValue::dictionary({
        {"list",
            PlistValue::array(
                {PlistValue::integer(-3), PlistValue::real(0.125), PlistValue::boolean(false)})},
        {"when",
            PlistValue::date(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, binary() ? 500 : 0), Qt::UTC))},
        {"bytes", PlistValue::data(QByteArray("\0abc", 4))},
        {"text", PlistValue::string(QString::fromUtf8("Grüße / \"quoted\" <tag>"))},
        {"big", PlistValue::integer(Q_INT64_C(9007199254740993))},
    });
    PlistPreferencesDomain dock(dockDomain, folder());
    dock.setValue("nested", nested);
    ASSERT_TRUE(dock.synchronize().has_value());

    EXPECT_EQ(PlistPreferencesDomain(dockDomain, folder()).value("nested"), nested);
}

// A missing file is no error: lists come out empty but for the file manager, and settings have
// their defaults. The last check makes sure that reading alone creates no folder.
TEST(PlistPreferencesDomain, WithoutAFileEverythingReadsAsNone)
{
    QTemporaryDir home;
    PlistPreferencesDomain dock(NativeDockImporter::domain, home.filePath("Library/Preferences"));

    EXPECT_EQ(dock.value("persistent-apps"), std::nullopt);
    const auto result = NativeDockImporter::readCurrent(dock, QString("file:///Finder.app/"));
    EXPECT_EQ(describe(result.apps), "app file:///Finder.app/");
    EXPECT_TRUE(result.others.isEmpty());
    EXPECT_EQ(NativeDockImporter::readSettings(dock), NativeDockImporter::Settings {});
    EXPECT_FALSE(QFileInfo::exists(home.filePath("Library")));
}

TEST(PlistPreferencesDomain, LivesInTheHomeFoldersPreferencesByDefault)
{
    const QByteArray savedHome = qgetenv("HOME");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    PlistPreferencesDomain dock(NativeDockImporter::domain);
    // Put back before the path is asked for, so the domain must have settled its folder in the
    // constructor. It also keeps the temporary home from leaking into later tests.
    qputenv("HOME", savedHome);

    EXPECT_EQ(dock.filePath(), home.path() + "/Library/Preferences/com.apple.dock.plist");
}

// With no file there is no format to keep, and binary is the one chosen. The folder does not exist
// either, so synchronize has to create it.
TEST(PlistPreferencesDomain, FirstWriteCreatesABinaryFile)
{
    QTemporaryDir home;
    const QString folder = home.filePath("Library/Preferences");
    PlistPreferencesDomain dock(NativeDockImporter::domain, folder);

    dock.setValue("autohide", PlistValue::boolean(true));
    ASSERT_TRUE(dock.synchronize().has_value());

    QFile file(folder + "/com.apple.dock.plist");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_NE(plist_is_binary(bytes.constData(), uint32_t(bytes.size())), 0);
    EXPECT_EQ(PlistPreferencesDomain(NativeDockImporter::domain, folder).value("autohide"),
        PlistValue::boolean(true));
}

// With setCreatesFile(false) a failed synchronize also throws the change away, unlike with an
// unreadable file, where the change stays pending.
TEST(PlistPreferencesDomain, ADomainThatMakesNoFileDropsItsChangesWithoutOne)
{
    QTemporaryDir home;
    const QString folder = home.filePath("Library/Preferences");
    PlistPreferencesDomain dock(NativeDockImporter::domain, folder);
    dock.setCreatesFile(false);

    dock.setValue("autohide", PlistValue::boolean(true));
    EXPECT_FALSE(dock.synchronize().has_value());
    EXPECT_FALSE(dock.value("autohide")) << "the change was dropped";
    EXPECT_FALSE(QFileInfo::exists(home.filePath("Library")));

    // Once the file is there, it is written.
    ASSERT_TRUE(QDir().mkpath(folder));
    // Another domain object, which may create files, stands in for whoever writes the first one.
    PlistPreferencesDomain maker(NativeDockImporter::domain, folder);
    maker.setValue("tilesize", PlistValue::integer(48));
    ASSERT_TRUE(maker.synchronize().has_value());
    dock.setValue("autohide", PlistValue::boolean(true));
    EXPECT_TRUE(dock.synchronize().has_value());
    EXPECT_EQ(PlistPreferencesDomain(NativeDockImporter::domain, folder).value("autohide"),
        PlistValue::boolean(true));
}

// The last case is a well-formed list with an array at the top, where a domain needs a dictionary.
// The empty file counts as unreadable too, not as one without keys.
TEST(PlistPreferencesDomain, NeverOverwritesAFileItCannotRead)
{
    const struct {
        const char* name;
        QByteArray contents;
    } cases[] = {
        {"not a property list", "this is not a property list"},
        {"truncated binary", QByteArray("bplist00\xd1\x01\x02", 11)},
        {"empty", ""},
        {"an array at the top",
            "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>a</string></array></plist>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        const QString path = home.filePath("com.apple.dock.plist");
        {
            // The inner block closes the file, so its bytes are written out before the domain
            // reads them.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.contents);
        }
        PlistPreferencesDomain dock(NativeDockImporter::domain, home.path());

        EXPECT_EQ(dock.value("autohide"), std::nullopt);
        dock.setValue("autohide", PlistValue::boolean(true));
        EXPECT_FALSE(dock.synchronize().has_value());
        // The change stays pending, and the file is untouched.
        EXPECT_EQ(dock.value("autohide"), PlistValue::boolean(true));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.contents);
    }
}

// Such a name leaves the domain without a path, so reads give nothing and synchronize fails.
TEST(PlistPreferencesDomain, ADomainNameThatIsNoFileNameIsNeverReadNorWritten)
{
    QTemporaryDir home;
    const QString folder = home.filePath("Library/Preferences");
    for (const QString& name : {QString("../../evil"), QString(""), QString(".."), QString("a/b")}) {
        SCOPED_TRACE(name.toStdString());
        PlistPreferencesDomain domain(name, folder);
        EXPECT_TRUE(domain.filePath().isEmpty());
        EXPECT_EQ(domain.value("key"), std::nullopt);
        domain.setValue("key", PlistValue::integer(1));
        EXPECT_FALSE(domain.synchronize().has_value());
    }
    // Looks at the home itself, not only at the folder: "../../evil" taken from
    // Library/Preferences would end up directly in home.
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// The library stops a key at a NUL character and then aborts on its own check while walking the
// dictionary: a file holding one reads as nothing, the same file with a plain character reads whole.
TEST(PlistPreferencesDomain, AKeyWithANulCharacterIsRefusedNotRead)
{
    // {"d": {key: 1}} with a three-character key, ASCII (0x5_) or UTF-16 (0x6_).
    const auto file = [](char marker, QByteArray key) {
        const QList<QByteArray> objects = {QByteArray::fromHex("d10102"), QByteArray::fromHex("5164"),
            QByteArray::fromHex("d10304"), char(marker | 3) + key, QByteArray::fromHex("1001")};
        QByteArray bytes = "bplist00";
        QByteArray table;
        for (const QByteArray& object : objects) {
            // Notes where each object begins, before it is appended. The first starts at 8, after
            // the eight characters of the header, and the next at 11, since the first is three
            // bytes long. One byte per position is enough because the whole file is far shorter
            // than 256 bytes.
            table += char(bytes.size());
            bytes += object;
        }
        const int tableAt = bytes.size();
        bytes += table;
        // The trailer closes the file, and its last byte tells where the table of positions
        // begins.
        bytes += QByteArray(6, '\0') + QByteArray::fromHex("0101") + QByteArray::fromHex("0000000000000005")
            + QByteArray(8, '\0') + QByteArray::fromHex("00000000000000") + char(tableAt);
        return bytes;
    };
    // Each refused key is paired with an accepted one of the same length, so only the NUL
    // character makes the difference. The plain UTF-16 key also contains zero bytes, as the upper
    // halves of its characters, so searching for a zero byte would wrongly refuse it.
    const struct {
        QByteArray bytes;
        bool read;
    } cases[] = {
        {file(0x50, "axb"), true},
        {file(0x50, QByteArray("a\0b", 3)), false},
        {file(0x60, QByteArray("\0a\0x\0b", 6)), true},
        {file(0x60, QByteArray("\0a\0\0\0b", 6)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        QTemporaryDir home;
        QDir().mkpath(home.filePath("Library/Preferences"));
        QFile out(home.filePath("Library/Preferences/com.apple.dock.plist"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        // The file object lives on to the end of the loop body, so without this the bytes could
        // still be in its buffer when the domain reads.
        out.close();
        PlistPreferencesDomain dock(NativeDockImporter::domain, home.filePath("Library/Preferences"));
        const auto inner = dock.value(QStringLiteral("d"));
        ASSERT_EQ(inner.has_value(), c.read);
        if (c.read) {
            EXPECT_EQ(inner->type(), PlistValue::Type::dictionary);
        }
    }
}

namespace {

// A file from another machine made to break the parser: nested past its stack, sharing one value
// until it stands for billions, or too large to be a Dock's. Each is refused before it is parsed, says
// why, reads as nothing and is never written over.
TEST(PlistPreferencesDomain, AHostileFileIsRefusedBeforeItIsParsed)
{
    // The nesting goes far beyond the 256 levels allowed, and the last file is built for one byte
    // more than the size limit. In the shared case the values are counted as often as they are
    // referred to, so a file with few objects can still exceed 100000.
    const struct {
        const char* name;
        QByteArray bytes;
        QString why;
    } cases[] = {
        {"binary, 100,000 arrays deep", pelvane::testing::deepBinaryPlist(100'000),
            "is not read: it is nested deeper than 256 levels"},
        {"XML, 100,000 arrays deep", pelvane::testing::deepXmlPlist(100'000),
            "is not read: it is nested deeper than 256 levels"},
        {"binary, one array shared down 40 levels", pelvane::testing::sharedValuesBinaryPlist(40),
            "is not read: it holds more than 100000 values"},
        {"XML, larger than a Dock's preferences",
            pelvane::testing::largeXmlPlist(PlistPreferencesDomain::maximumFileSize + 1),
            QStringLiteral("it is larger than %1 bytes").arg(PlistPreferencesDomain::maximumFileSize)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        // Made before the file exists, since its filePath() says where to write; the file is then
        // looked at when the domain is first asked.
        PlistPreferencesDomain dock(NativeDockImporter::domain, home.path());
        {
            QFile file(dock.filePath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(c.bytes), c.bytes.size());
        }
        EXPECT_EQ(dock.store(), PreferencesDomain::Store::unreadable);
        EXPECT_TRUE(dock.storeProblem().contains(dock.filePath())) << dock.storeProblem().toStdString();
        EXPECT_TRUE(dock.storeProblem().endsWith(c.why)) << dock.storeProblem().toStdString();
        EXPECT_EQ(dock.value(QString::fromLatin1(NativeDockImporter::appsKey)), std::nullopt);
        // The copy is a temporary and is gone after this statement, so the snapshot has to own
        // everything it carries, the problem text included.
        const auto snapshot
            = NativeDockImporter::readSnapshot(*dock.copyForReading(), QStringLiteral("file:///finder"));
        EXPECT_EQ(snapshot.store, PreferencesDomain::Store::unreadable);
        EXPECT_EQ(snapshot.problem, dock.storeProblem());
        EXPECT_EQ(snapshot.tiles.apps.size(), 1) << "the file manager alone";

        dock.setValue(QStringLiteral("autohide"), PlistValue::boolean(true));
        EXPECT_FALSE(dock.synchronize().has_value()) << "the write for replace mode reads it the same way";
        QFile file(dock.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both arrays in full on a
        // mismatch.
        EXPECT_TRUE(file.readAll() == c.bytes) << "left as it was";
    }
}

// Within the bounds a large file is read whole, and a copy reads on another thread what the domain
// holds, its pending changes included.
TEST(PlistPreferencesDomain, ALargeFileWithinTheBoundsIsReadAndCopiesReadElsewhere)
{
    QTemporaryDir home;
    PlistPreferencesDomain dock(NativeDockImporter::domain, home.path());
    const QByteArray large = pelvane::testing::largeXmlPlist(1'000'000);
    {
        QFile file(dock.filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(large);
    }
    // Never synchronized: the file does not have this value, so the copy can only get it from the
    // domain's pending changes.
    dock.setValue(QStringLiteral("orientation"), PlistValue::string(QStringLiteral("left")));
    const std::unique_ptr<PreferencesDomain> copy = dock.copyForReading();
    NativeDockImporter::Snapshot snapshot;
    // Joined at once, so the snapshot is complete before the checks below and the references the
    // lambda holds stay valid.
    std::thread([&] { snapshot = NativeDockImporter::readSnapshot(*copy, std::nullopt); }).join();

    EXPECT_EQ(snapshot.store, PreferencesDomain::Store::readable);
    EXPECT_TRUE(snapshot.problem.isEmpty());
    EXPECT_TRUE(snapshot.hasLists);
    // Counted in the raw text, which gives the expected number without the parser. The next check
    // makes sure it is large, so that the comparison cannot pass on an almost empty file.
    const qsizetype tiles = large.count("<key>tile-type</key>");
    EXPECT_GT(tiles, 4000);
    // No file manager was passed, so none is added and the numbers have to match exactly.
    EXPECT_EQ(snapshot.tiles.apps.size(), tiles);
    EXPECT_EQ(snapshot.settings.iconSize, 64);
    EXPECT_EQ(snapshot.settings.edge, DockEdge::left) << "the change not yet written";
    EXPECT_EQ(NativeDockImporter::readCurrent(dock, std::nullopt).apps.size(), tiles);
}

} // namespace
