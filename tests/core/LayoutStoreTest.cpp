/*
 * Checks how the dock layout is loaded from its JSON file, saved to it and first copied from
 * another store. Loading has three outcomes: an error, success without a layout when there is no
 * file, and success with one. The tests write small files into temporary folders, load them and
 * compare the layout, or save one and look at the raw bytes. Much of the rest is about failure: a
 * load or save that goes wrong must report it and leave what was on the disk unchanged. Older
 * forms of the file are read, but one form is written.
 */
#include "core/layout/LayoutStore.h"
#include "core/AppPaths.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

using namespace pelvane;

namespace {

// The macro has to expand to a string literal, because it is joined with the path behind it at
// compile time.
const QString fixtures = QStringLiteral(PELVANE_FIXTURES "/layout/");

// A file that cannot be opened is recorded as a failure and read as empty, so the test goes on to
// its comparison.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Opening for writing alone empties an existing file, which lets a test reuse one path. The bytes
// are flushed when the file object goes out of scope, before the caller reads the path. A failed
// assertion leaves this helper but not the test that called it.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(data);
}

LayoutStore storeAt(const QString& path)
{
    return LayoutStore(QUrl::fromLocalFile(path));
}

// For tests that expect a layout. An error and a missing file are each reported as a failure, and
// a default layout is returned so that the caller never unwraps an empty result.
DockLayout loaded(const LayoutStore& store)
{
    auto layout = store.load();
    EXPECT_TRUE(layout.has_value()) << (layout ? "" : layout.error().description.toStdString());
    EXPECT_TRUE(layout && layout->has_value());
    // Two levels are unwrapped: the first star passes the possible error, the second the possible
    // absence of a file.
    return layout && *layout ? **layout : DockLayout();
}

QByteArray withoutWhiteSpace(const QByteArray& json)
{
    // The files compared here hold no white space inside their strings.
    QByteArray result;
    for (const char c : json) {
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r')
            result.append(c);
    }
    return result;
}

// The items used by the table of cases. The bad one differs from the others in its id alone, so a
// refusal can have no other cause.
constexpr char goodItem[]
    = R"({"id":"9E8D7C6B-5A4F-4E3D-8C2B-1A0F9E8D7C6B","kind":{"spacer":{}},"settings":{}})";
constexpr char otherItem[]
    = R"({"id":"7D6C5B4A-3F2E-4D1C-9B0A-8F7E6D5C4B3A","kind":{"spacer":{}},"settings":{}})";
constexpr char badItem[] = R"({"id":"not a uuid","kind":{"spacer":{}},"settings":{}})";
constexpr char idA[] = "3F2A9C1E-7B4D-4E8A-9C21-5D6E7F8A9B0C";
constexpr char idB[] = "A1B2C3D4-E5F6-4A7B-8C9D-0E1F2A3B4C5D";

// Fills in GOOD, OTHER, BAD, A and B.
QByteArray json(const char* text)
{
    QByteArray result(text);
    // These words are replaced wherever they occur, without quotes, because a whole object takes
    // their place.
    result.replace("GOOD", goodItem).replace("OTHER", otherItem).replace("BAD", badItem);
    // A and B are replaced only with their quotes around them, so capital letters inside keys such
    // as "activeProfileID" stay. A profile named "A" or "B" would have its name turned into an id
    // as well, which is why the cases use names like "X" and "Y".
    return result.replace("\"A\"", QByteArray("\"") + idA + "\"")
        .replace("\"B\"", QByteArray("\"") + idB + "\"");
}

} // namespace

TEST(LayoutStore, SampleFileReadsAndWritesBackInTheSameForm)
{
    const DockLayout layout = loaded(storeAt(fixtures + "sample.json"));

    // Asserted because the second profile is read by index further down.
    ASSERT_EQ(layout.profiles().size(), 2);
    EXPECT_EQ(layout.activeProfile().name, "Default");
    EXPECT_EQ(layout.activeProfileID(), QUuid::fromString(QString(idA)));
    ASSERT_EQ(layout.items().size(), 3);
    EXPECT_EQ(layout.items()[0].kind, DockItem::Kind::app("file:///Applications/Calculator.app/"));
    EXPECT_EQ(layout.items()[2].settings.value("style"), "digital");
    EXPECT_EQ(layout.profiles()[1].name, "Work");
    EXPECT_EQ(layout.profiles()[1].color, ProfileColor::blue);
    EXPECT_TRUE(layout.settings.autoHide);
    EXPECT_EQ(layout.settings.iconSize, 48);

    // The copy goes to a temporary folder, so the sample itself is never written.
    QTemporaryDir dir;
    const QString path = dir.filePath("layout.json");
    ASSERT_TRUE(storeAt(path).save(layout).has_value());
    const QByteArray written = readAll(path);

    // Same keys in the same order, same escapes, same numbers: only the white space may differ.
    EXPECT_EQ(withoutWhiteSpace(written).toStdString(),
        withoutWhiteSpace(readAll(fixtures + "sample.json")).toStdString());
    // The comparison above ignores white space, so the raw bytes are checked here for the escaped
    // slashes and the spaces around a colon.
    EXPECT_TRUE(written.contains(R"("file:\/\/\/Applications\/Calculator.app\/")"));
    // The icon size is held as a floating-point number, yet 48 must be written without a fraction.
    EXPECT_TRUE(written.contains(R"("iconSize" : 48,)"));
    // Ids are written in capitals and without braces, unlike the default text of QUuid.
    EXPECT_TRUE(written.contains("\"activeProfileID\" : \"" + QByteArray(idA) + "\""));
    EXPECT_EQ(loaded(storeAt(path)), layout);
}

TEST(LayoutStore, LegacySampleReadsAsOneDefaultProfile)
{
    const DockLayout layout = loaded(storeAt(fixtures + "legacy.json"));
    // The old form has no list of profiles. Its items and settings become one profile named
    // "Default" without a colour.
    ASSERT_EQ(layout.profiles().size(), 1);
    EXPECT_EQ(layout.activeProfile().name, "Default");
    EXPECT_EQ(layout.activeProfile().color, std::nullopt);
    EXPECT_EQ(layout.settings.edge, DockEdge::left);
    ASSERT_EQ(layout.items().size(), 1);
    EXPECT_EQ(layout.items()[0].kind, DockItem::Kind::spacer());

    // A new id each time the old form is read.
    EXPECT_NE(loaded(storeAt(fixtures + "legacy.json")).activeProfileID(), layout.activeProfileID());
}

TEST(LayoutStore, LoadFollowsTheFileRules)
{
    // A profile list that is missing, null or empty falls back to the items at the top level, and
    // a non-empty list wins over them. A bad item makes the whole file unreadable in the old form,
    // but is just dropped inside a profile. An active id that is missing, null or unknown selects
    // the first profile, while one of the wrong type or form is an error, unless the file has the
    // old form, where it is not read.
    const struct {
        const char* label;
        const char* json;
        bool reads;
        // The default values here and below let a row that expects a failure end after its
        // "false".
        QStringList profiles = {};
        // An index into the profiles, not an id, because a profile made from the old form gets a
        // new id at each load.
        int active = 0;
        // One number for each profile, in the order of the file, counted after bad items were
        // dropped.
        QList<int> itemCounts = {};
    } cases[] = {
        {"empty object", "{}", true, {"Default"}, 0, {0}},
        {"empty profiles with items", R"({"profiles":[],"items":[GOOD]})", true, {"Default"}, 0, {1}},
        {"null profiles with items", R"({"profiles":null,"items":[GOOD,OTHER]})", true, {"Default"}, 0, {2}},
        {"null items", R"({"items":null})", true, {"Default"}, 0, {0}},
        {"profiles win over items", R"({"profiles":[{"id":"A","name":"Work","items":[]}],"items":[GOOD]})",
            true, {"Work"}, 0, {0}},
        {"bad legacy item", R"({"items":[GOOD,BAD]})", false},
        {"legacy items not an array", R"({"items":{}})", false},
        {"bad item in a profile is dropped",
            R"({"profiles":[{"id":"A","name":"Work","items":[GOOD,BAD,OTHER]}]})", true, {"Work"}, 0, {2}},
        {"non-object item in a profile is dropped",
            R"({"profiles":[{"id":"A","name":"W","items":[7,GOOD]}]})", true, {"W"}, 0, {1}},
        {"active id names the second",
            R"({"activeProfileID":"B","profiles":[{"id":"A","name":"X","items":[]},{"id":"B","name":"Y","items":[]}]})",
            true, {"X", "Y"}, 1, {0, 0}},
        {"active id in lower case",
            R"({"activeProfileID":"a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d","profiles":[{"id":"A","name":"X","items":[]},{"id":"B","name":"Y","items":[]}]})",
            true, {"X", "Y"}, 1, {0, 0}},
        {"active id missing",
            R"({"profiles":[{"id":"A","name":"X","items":[]},{"id":"B","name":"Y","items":[]}]})", true,
            {"X", "Y"}, 0, {0, 0}},
        {"active id null",
            R"({"activeProfileID":null,"profiles":[{"id":"A","name":"X","items":[]},{"id":"B","name":"Y","items":[]}]})",
            true, {"X", "Y"}, 0, {0, 0}},
        {"active id unknown",
            R"({"activeProfileID":"5B4A3F2E-1D0C-4B9A-8F7E-6D5C4B3A2F1E","profiles":[{"id":"A","name":"X","items":[]},{"id":"B","name":"Y","items":[]}]})",
            true, {"X", "Y"}, 0, {0, 0}},
        {"active id a number", R"({"activeProfileID":3,"profiles":[{"id":"A","name":"X","items":[]}]})",
            false},
        {"active id not a UUID",
            R"({"activeProfileID":"nope","profiles":[{"id":"A","name":"X","items":[]}]})", false},
        {"active id unread in the legacy form", R"({"activeProfileID":3,"items":[GOOD]})", true, {"Default"},
            0, {1}},
        {"two profiles with one id",
            R"({"activeProfileID":"A","profiles":[{"id":"A","name":"X","items":[]},{"id":"A","name":"Y","items":[]}]})",
            true, {"X", "Y"}, 0, {0, 0}},
        {"profile without name", R"({"profiles":[{"id":"A","items":[]}]})", false},
        {"profile with null name", R"({"profiles":[{"id":"A","name":null,"items":[]}]})", false},
        {"profile without items", R"({"profiles":[{"id":"A","name":"X"}]})", false},
        {"profile with null items", R"({"profiles":[{"id":"A","name":"X","items":null}]})", false},
        {"profile without id", R"({"profiles":[{"name":"X","items":[]}]})", false},
        {"profile with braced id",
            R"({"profiles":[{"id":"{3F2A9C1E-7B4D-4E8A-9C21-5D6E7F8A9B0C}","name":"X","items":[]}]})", false},
        {"profile not an object", R"({"profiles":["X"]})", false},
        {"profiles not an array", R"({"profiles":{}})", false},
        {"version 1", R"({"version":1,"profiles":[{"id":"A","name":"X","items":[]}]})", true, {"X"}, 0, {0}},
        {"version text", R"({"version":"x","profiles":[{"id":"A","name":"X","items":[]}]})", true, {"X"}, 0,
            {0}},
        {"unknown keys", R"({"extra":[1],"profiles":[{"id":"A","name":"X","items":[],"more":true}]})", true,
            {"X"}, 0, {0}},
        {"settings null", R"({"settings":null})", true, {"Default"}, 0, {0}},
        {"settings not an object", R"({"settings":5})", false},
        {"settings with an unknown edge", R"({"settings":{"edge":"top"}})", false},
        {"not JSON", "{\"profiles\":", false},
        {"top level an array", "[]", false},
        {"empty file", "", false},
    };

    QTemporaryDir dir;
    const QString path = dir.filePath("layout.json");
    // The cases share one path. Each write replaces the former content, so nothing is carried from
    // row to row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        writeFile(path, json(c.json));
        const auto result = storeAt(path).load();
        if (!c.reads) {
            EXPECT_FALSE(result.has_value());
            EXPECT_EQ(readAll(path), json(c.json)) << "a failed load leaves the file as it was";
            continue;
        }
        ASSERT_TRUE(result.has_value()) << result.error().description.toStdString();
        ASSERT_TRUE(result->has_value());
        const DockLayout& layout = **result;
        // A loaded layout has version 2 whatever the file says: 1, a text or nothing at all.
        EXPECT_EQ(layout.version, 2);
        QStringList names;
        QList<int> counts;
        // Names and counts are collected first, so that one comparison also covers the number of
        // profiles and their order.
        for (const DockProfile& profile : layout.profiles()) {
            names.append(profile.name);
            counts.append(profile.items.size());
        }
        EXPECT_EQ(names, c.profiles);
        EXPECT_EQ(counts, c.itemCounts);
        // The index is taken from the layout just read, which also works for profiles whose id was
        // made during the load.
        EXPECT_EQ(layout.activeProfileID(), layout.profiles()[c.active].id);
    }
}

TEST(LayoutStore, OnlyTheStoredFormIsWrittenBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("layout.json");
    // A colour that is unknown, not a text or written with a capital does not fail the load. It
    // counts as no colour, and saving then leaves the key out.
    const char* const files[] = {
        R"({"version":1,"profiles":[{"id":"A","name":"X","items":[GOOD],"color":"pink"}]})",
        R"({"version":"x","profiles":[{"id":"A","name":"X","items":[GOOD],"color":5}]})",
        R"({"profiles":[{"id":"A","name":"X","items":[GOOD],"color":"Blue"}]})",
        R"({"items":[GOOD],"extra":true})",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        writeFile(path, json(file));
        const DockLayout layout = loaded(storeAt(path));
        EXPECT_EQ(layout.activeProfile().color, std::nullopt);
        ASSERT_TRUE(storeAt(path).save(layout).has_value());
        const QByteArray written = readAll(path);
        // The line break right after the 2 means that no comma follows, so "version" is the last
        // key of the file.
        EXPECT_TRUE(written.contains("\"version\" : 2\n"));
        // A value that is not set is left out altogether and not written as null.
        EXPECT_FALSE(written.contains("\"color\""));
        EXPECT_FALSE(written.contains("\"extra\""));
        EXPECT_FALSE(written.contains("\"displayID\""));
        // The written file must mean the same as the layout read from the older form, including
        // the id given to a new profile.
        EXPECT_EQ(loaded(storeAt(path)), layout);
    }
}

TEST(LayoutStore, LoadWithoutAFileGivesNothing)
{
    QTemporaryDir dir;
    const auto result = storeAt(dir.filePath("missing/layout.json")).load();
    // No file is a success without a layout, which lets a caller tell a first start from a damaged
    // file.
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->has_value());
    // Loading must not create the folder it looks in.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing")));
}

TEST(LayoutStore, LoadFailsOnAFolderOrAStoreWithoutAFile)
{
    QTemporaryDir dir;
    // A folder takes the place of the file: something is there, so this is an error and not the
    // case of a missing file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("layout.json"));
    EXPECT_FALSE(storeAt(dir.filePath("layout.json")).load().has_value());
    // A store needs a local file. With a web address or an empty URL it can be made, but loading
    // or saving fails.
    EXPECT_FALSE(LayoutStore(QUrl("https://example.com/layout.json")).load().has_value());
    EXPECT_FALSE(LayoutStore(QUrl()).save(DockLayout()).has_value());
}

// A layout that is a named pipe, or a link to a device that reads without end, is unreadable at once:
// the read neither waits for a writer nor goes on without bound. Neither is replaced by a save.
TEST(LayoutStore, ALayoutThatIsNoRegularFileIsUnreadableAndStays)
{
    QTemporaryDir dir;
    const QString device = pelvane::testing::endlessDevice(dir.path());
    // Opening a pipe for reading normally waits until someone opens it for writing. If the store
    // did that, this test would hang and not fail.
    ASSERT_TRUE(pelvane::testing::makeTestPipe(dir.filePath("pipe.json")));
    ASSERT_TRUE(QFile::link(device, dir.filePath("device.json")));
    {
        QFile huge(dir.filePath("huge.json"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        // Sets the length without writing the content, one byte above the limit of 16777216, so
        // the test stays quick.
        ASSERT_TRUE(huge.resize(LayoutStore::maxFileSize + 1));
    }
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"pipe.json", "it is a named pipe, not a regular file"},
        {"device.json", "it is a character device, not a regular file"},
        {"huge.json", "it is larger than 16777216 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        const auto loaded = storeAt(path).load();
        ASSERT_FALSE(loaded.has_value());
        // The whole message is compared, since it must name the path and give the reason.
        EXPECT_EQ(loaded.error().description,
            QStringLiteral("The file \"%1\" could not be read: %2").arg(path, QLatin1String(c.says)));
    }
    // The oversized file is not in this list: it is a regular file, and the rule about saving
    // concerns the other two.
    for (const char* name : {"pipe.json", "device.json"})
        EXPECT_FALSE(storeAt(dir.filePath(name)).save(DockLayout()).has_value()) << name;
    // The types are checked after the failed saves, because saving by renaming a new file into
    // place would have turned the pipe or the link into a regular file.
    EXPECT_EQ(pelvane::testing::fileType(dir.filePath("pipe.json")), S_IFIFO);
    // The link itself must still be there, and the next line checks that the device behind it is
    // unchanged.
    EXPECT_EQ(pelvane::testing::fileType(dir.filePath("device.json")), S_IFLNK);
    EXPECT_EQ(pelvane::testing::fileType(device), S_IFCHR);
}

TEST(LayoutStore, SaveCreatesMissingFolders)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a/b/c/layout.json");
    // The spacer with a new id makes this layout differ from a default one, so the comparison
    // cannot succeed by chance.
    const DockLayout layout(DockSettings {}, {DockItem {QUuid::createUuid(), DockItem::Kind::spacer(), {}}});
    ASSERT_TRUE(storeAt(path).save(layout).has_value());
    EXPECT_EQ(loaded(storeAt(path)), layout);
}

TEST(LayoutStore, FailedSaveLeavesTheFormerFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("layout.json");
    const LayoutStore store = storeAt(path);
    // A first good save gives the file that each failure below must leave untouched.
    ASSERT_TRUE(store.save(DockLayout()).has_value());
    const QByteArray before = readAll(path);

    // 200 items make the new file much larger than the old one, so it is sure to exceed the size
    // limit set below.
    QList<DockItem> many;
    for (int i = 0; i < 200; ++i)
        many.append(
            DockItem {QUuid::createUuid(), DockItem::Kind::widget(WidgetKind::note), {{"text", "x"}}});
    const DockLayout bigger(DockSettings {}, many);

    // A number JSON cannot hold fails the encoding.
    DockLayout unwritable;
    unwritable.settings.iconSize = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(store.save(unwritable).has_value());
    EXPECT_EQ(readAll(path), before);

    // The disk refuses the bytes: a file size limit below the new file's size makes the write fail
    // even for root.
    {
        // The limit holds for the whole process, so the original is kept and put back when the
        // save is done.
        rlimit original {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
        // Passing the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
        // the write returns an error that the store can report.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = original;
        // Just the soft limit is lowered. The hard limit stays, so the old value can be set again
        // without special rights. The 16 spare bytes let a write begin before it is refused.
        limited.rlim_cur = static_cast<rlim_t>(before.size() + 16);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        // The result is kept and checked after the limit is restored, because a failure message
        // going to a log file could itself run into the limit.
        const auto saved = store.save(bigger);
        setrlimit(RLIMIT_FSIZE, &original);
        std::signal(SIGXFSZ, previousHandler);
        EXPECT_FALSE(saved.has_value());
    }
    EXPECT_EQ(readAll(path), before);
    // Hidden files are listed too, so a temporary file whose name starts with a dot would be
    // noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {"layout.json"})
        << "no temporary file is left behind";

    // A folder that cannot be written; root writes everywhere, so this part needs another user.
    if (geteuid() != 0) {
        // Without the right to write, no file can be created in the folder or renamed into place,
        // even though the layout file itself may be writable.
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        EXPECT_FALSE(store.save(bigger).has_value());
        // The right is given back so that the temporary folder can be removed at the end and the
        // file can be read as usual.
        QFile::setPermissions(
            dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(readAll(path), before);
    }

    // The folder cannot be made: a file stands where it should be.
    const QString blocked = dir.filePath("layout.json/inner/layout.json");
    // A component of this path is the layout file itself, so creating the folders fails, and that
    // file must survive the attempt.
    EXPECT_FALSE(storeAt(blocked).save(bigger).has_value());
    EXPECT_EQ(readAll(path), before);
}

TEST(LayoutStore, AdoptIfMissingCopiesOnlyIntoAnEmptyPlace)
{
    QTemporaryDir dir;
    const QString mine = dir.filePath("pelvane/layout.json");
    const QString legacy = dir.filePath("Ostrel/layout.json");
    const LayoutStore store = storeAt(mine);
    const LayoutStore legacyStore = storeAt(legacy);

    // Neither file: nothing happens, not even a folder.
    ASSERT_TRUE(store.adoptIfMissing(legacyStore).has_value());
    // With nothing to copy, the store's own folder is not created either.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("pelvane")));

    // Only the other file: copied, and the other stays.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Ostrel"));
    // These bytes are not in the form the store writes. Finding them unchanged afterwards shows
    // that the file is copied as it is and not read and saved again.
    writeFile(legacy, "{\"legacy\":true}");
    ASSERT_TRUE(store.adoptIfMissing(legacyStore).has_value());
    EXPECT_EQ(readAll(mine), "{\"legacy\":true}");
    // It is a copy and not a move: the other program's file stays where it was.
    EXPECT_EQ(readAll(legacy), "{\"legacy\":true}");

    // Both files: both untouched.
    writeFile(legacy, "{\"newer\":true}");
    ASSERT_TRUE(store.adoptIfMissing(legacyStore).has_value());
    // A file already in place wins even when the other one has changed since, so adopting can be
    // repeated at each start without losing anything.
    EXPECT_EQ(readAll(mine), "{\"legacy\":true}");
    EXPECT_EQ(readAll(legacy), "{\"newer\":true}");

    // A copy that cannot be made is reported.
    writeFile(dir.filePath("blocker"), "x");
    // The other file exists but the target folder cannot be made, since a plain file has its name.
    // Unlike a missing source, this is an error.
    EXPECT_FALSE(storeAt(dir.filePath("blocker/layout.json")).adoptIfMissing(legacyStore).has_value());
}

TEST(LayoutStore, ProgramStoresLiveInTheApplicationSupportFolder)
{
    const QString folder = applicationSupportDirectory();
    // The expected paths are built from the same base folder the program uses, and just the URLs
    // are compared, so the user's real files are neither read nor written.
    EXPECT_EQ(LayoutStore::defaultStore().url(), QUrl::fromLocalFile(folder + "/pelvane/layout.json"));
    EXPECT_EQ(LayoutStore::legacyStore().url(), QUrl::fromLocalFile(folder + "/Ostrel/layout.json"));
}
