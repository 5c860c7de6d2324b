/*
 * Runs DockModel through its life: creation from the system Dock or a stored file, changes, saves,
 * and the helpers its views call. A case first prepares the files, preferences and file manager,
 * because the model takes them in as it is created; then it acts on the model and compares the
 * layout in memory, the one on disk, the derived bar, the signals and the log. Saves wait in the
 * fixture's scheduler, which the cases step forward by hand, while the read of the system Dock
 * runs on a real thread and is awaited with qWaitFor. Cases that create several models call
 * forgetFile() between them, so that the next one starts without a stored layout.
 */
#include "model/DockModelFixture.h"
#include "model/LayoutKeeper.h"
#include "platform/linux/PlistPreferencesDomain.h"
#include "support/PlistBuilder.h"

#include <QTest>
#include <QThread>
#include <QTimer>

#include <QJsonArray>
#include <QJsonDocument>

using namespace std::chrono_literals;

namespace pelvane::testing {
namespace {

// Leaves out ids and settings, so that a layout can be compared with a list written in the test.
// Order and duplicates are kept, and an empty list gives an empty one.
QList<DockItem::Kind> kinds(const QList<DockItem>& items)
{
    QList<DockItem::Kind> result;
    for (const DockItem& item : items)
        result << item.kind;
    return result;
}

// ---- First start ---------------------------------------------------------------------------------

TEST_F(DockModelTest, FirstStartWritesTheSystemDocksItemsAtOnce)
{
    // The first list holds the application tiles, the second the other tiles. Both have to be in
    // place before makeModel(), as the first layout is made from them.
    setSystemDock({tile(QStringLiteral("file-tile"), QStringLiteral("file-data"),
                      QStringLiteral("file:///Applications/Calculator.app/"))},
        {tile(QStringLiteral("directory-tile"), QStringLiteral("file-data"),
            QStringLiteral("file:///Users/me/Downloads/"))});
    const auto model = makeModel();

    // The scheduler has not been advanced, so a delayed save cannot have written this file.
    ASSERT_TRUE(fileWritten()) << "written during creation, before any change";
    const DockLayout stored = storedLayout();
    EXPECT_EQ(stored, model->layout());
    ASSERT_EQ(stored.profiles().size(), 1);
    EXPECT_EQ(stored.activeProfile().name, QStringLiteral("Default"));
    // The order is part of the check: the file manager leads, the application tiles follow, the
    // spacer and the three widgets come next, and the other tiles close the list.
    const QList<DockItem::Kind> expected {
        DockItem::Kind::app(fileManager),
        DockItem::Kind::app(QStringLiteral("file:///Applications/Calculator.app/")),
        DockItem::Kind::spacer(),
        DockItem::Kind::widget(WidgetKind::clock),
        DockItem::Kind::widget(WidgetKind::focusTimer),
        DockItem::Kind::widget(WidgetKind::note),
        DockItem::Kind::folder(QStringLiteral("file:///Users/me/Downloads/")),
    };
    EXPECT_EQ(kinds(stored.items()), expected);
    // kinds() drops the settings, so they need a check of their own.
    for (const DockItem& item : stored.items())
        EXPECT_TRUE(item.settings.isEmpty());
    EXPECT_EQ(scheduler.pendingCount(), 0) << "the first layout is stored, not scheduled";
    EXPECT_TRUE(log.lines().isEmpty());
}

// Thousands of tiles, as a damaged or hand-made preferences file may hold, make the first layout in
// one step: the system Dock is read once, the layout written once at creation with no save left
// pending, and the bar derived with nothing left to announce afterwards.
TEST_F(DockModelTest, LargeFirstLayoutIsBuiltWrittenAndDerivedOnce)
{
    constexpr int tiles = 3000;
    // One tile repeated 3000 times. The count of 3004 items below therefore also shows that equal
    // tiles are not merged into one.
    const QList<PlistValue> apps(tiles,
        tile(QStringLiteral("file-tile"), QStringLiteral("file-data"),
            QStringLiteral("file:///Applications/Calculator.app/")));
    setSystemDock(apps, {});
    const auto model = makeModel();
    // Counting starts after creation, so a signal counted here would be one that came late.
    SignalCount layouts(model.get(), &DockModel::layoutChanged);
    SignalCount derivations(model.get(), &DockModel::derivedChanged);

    // The list is read as a whole: one read of the key for 3000 tiles, not one for each.
    EXPECT_EQ(systemDock.readKeys.count(NativeDockImporter::appsKey), 1);
    EXPECT_EQ(scheduler.pendingCount(), 0);
    EXPECT_EQ(storedLayout(), model->layout());
    // The file manager, the tiles, the spacer and three widgets; the separator and the Trash.
    EXPECT_EQ(model->layout().items().size(), 1 + tiles + 1 + 3);
    EXPECT_EQ(model->derived().entries.size(), model->layout().items().size() + 2);
    // Twice the save delay gives anything still waiting in the scheduler time to run before the
    // signals are counted.
    scheduler.advance(LayoutKeeper::saveDelay * 2);
    EXPECT_EQ(layouts.count(), 0);
    EXPECT_EQ(derivations.count(), 0);
}

// The spacer parts the applications from the widgets; with no application before it, the bar would
// start with a gap.
TEST_F(DockModelTest, FirstStartWithoutFileManagerOrSystemDock)
{
    const QString calculator = QStringLiteral("file:///Applications/Calculator.app/");
    const QString downloads = QStringLiteral("file:///Users/me/Downloads/");
    const auto clock = DockItem::Kind::widget(WidgetKind::clock);
    const auto focusTimer = DockItem::Kind::widget(WidgetKind::focusTimer);
    const auto note = DockItem::Kind::widget(WidgetKind::note);
    const struct {
        const char* name;
        bool hasFileManager;
        // Set both or neither: the loop tests apps alone and then dereferences both.
        std::optional<QList<PlistValue>> apps, others; // none: no system Dock at all
        QList<DockItem::Kind> expected;
    } cases[] = {
        {"neither", false, std::nullopt, std::nullopt, {clock, focusTimer, note}},
        {"no file manager, only other tiles", false, QList<PlistValue> {},
            QList<PlistValue> {
                tile(QStringLiteral("directory-tile"), QStringLiteral("file-data"), downloads)},
            {clock, focusTimer, note, DockItem::Kind::folder(downloads)}},
        {"no file manager, an application tile", false,
            QList<PlistValue> {tile(QStringLiteral("file-tile"), QStringLiteral("file-data"), calculator)},
            QList<PlistValue> {},
            {DockItem::Kind::app(calculator), DockItem::Kind::spacer(), clock, focusTimer, note}},
        {"a file manager alone", true, std::nullopt, std::nullopt,
            {DockItem::Kind::app(fileManager), DockItem::Kind::spacer(), clock, focusTimer, note}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the model is created, because the model is given the URL with its services.
        fileManagerURL = c.hasFileManager ? std::optional<QString>(fileManager) : std::nullopt;
        // Without this, a case that has no system Dock would still find the tiles of the case
        // before it.
        systemDock.stored.clear();
        if (c.apps)
            setSystemDock(*c.apps, *c.others);
        // The previous round left a stored layout, and a model that finds one loads it instead of
        // making a first layout.
        forgetFile();
        const auto model = makeModel();
        EXPECT_EQ(kinds(model->layout().items()), c.expected);
        EXPECT_EQ(kinds(storedLayout().items()), c.expected);
        // Nothing here gives a size or an edge, so the settings have to stay at their defaults.
        EXPECT_EQ(model->layout().settings, DockSettings());
    }
}

// Icon sizes are held within 32 to 96. A magnified size that was read is held between the
// resulting icon size and 128: 60 with icons of 64 becomes 64, and 200 becomes 128. A size that is
// absent keeps its default, 48 for icons and 80 magnified. That default is not raised to the icon
// size, so a tile size of 128 gives icons of 96 with 80 magnified.
TEST_F(DockModelTest, FirstLayoutKeepsTheSystemDocksSizesWithinBounds)
{
    // Gives the value as a real number in the optional the cases hold. Another case stores the
    // tile size as an integer, and both forms have to be read.
    const auto number = [](double value) { return std::optional<PlistValue>(PlistValue::real(value)); };
    const std::optional<PlistValue> none;
    const struct {
        const char* name;
        std::optional<PlistValue> tileSize, largeSize;
        double iconSize, magnifiedSize;
    } cases[] = {
        {"small icons are raised", number(20), none, 32, 80},
        {"large icons are lowered", number(128), none, 96, 80},
        {"magnified below the icon size", number(64), number(60), 64, 64},
        {"magnified above the limit", number(48), number(200), 48, 128},
        {"no magnified size keeps the default", number(64), none, 64, 80},
        {"magnified size alone", none, number(100), 48, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A size the case leaves out must be absent from the preferences, not left over from the
        // previous round, or the default would not be reached.
        systemDock.stored.clear();
        if (c.tileSize)
            systemDock.stored.insert(QStringLiteral("tilesize"), *c.tileSize);
        if (c.largeSize)
            systemDock.stored.insert(QStringLiteral("largesize"), *c.largeSize);
        forgetFile();
        const auto model = makeModel();
        EXPECT_EQ(model->layout().settings.iconSize, c.iconSize);
        EXPECT_EQ(model->layout().settings.magnifiedSize, c.magnifiedSize);
    }
}

TEST_F(DockModelTest, FirstLayoutTakesEdgeAndMagnificationButNeverAutoHide)
{
    systemDock.stored.insert(QStringLiteral("orientation"), PlistValue::string(QStringLiteral("left")));
    systemDock.stored.insert(QStringLiteral("magnification"), PlistValue::boolean(false));
    // Auto-hiding is switched on in the system Dock, so the false expected below shows that the
    // value is passed over and not merely missing.
    systemDock.stored.insert(QStringLiteral("autohide"), PlistValue::integer(1));
    const auto model = makeModel();
    EXPECT_EQ(model->layout().settings.edge, DockEdge::left);
    EXPECT_FALSE(model->layout().settings.magnifies);
    EXPECT_FALSE(model->layout().settings.autoHide);
}

// The system Dock's preferences are a file from another machine: the first start reads them on a
// thread of its own, showing the first layout without them meanwhile, and writes the first layout
// once they are read.
TEST_F(DockModelTest, FirstStartReadsTheSystemDockAwayFromTheMainThread)
{
    setSystemDock({tile(QStringLiteral("file-tile"), QStringLiteral("file-data"),
                      QStringLiteral("file:///Applications/Calculator.app/"))},
        {});
    systemDock.stored.insert(QStringLiteral("tilesize"), PlistValue::integer(64));
    // While closed, the gate holds the reading thread, and it records the threads that reach it.
    // That gives the test a stretch of time in which the read is certainly unfinished.
    const auto gate = std::make_shared<ReadGate>();
    systemDock.copiesPass = gate;
    // Closed before the model exists, since creation starts the read. Closed later, the read could
    // already be over.
    gate->close();

    const auto model = makeModel();
    SignalCount layouts(model.get(), &DockModel::layoutChanged);
    EXPECT_TRUE(model->isReadingFirstLayout());
    EXPECT_EQ(kinds(model->layout().items()),
        (QList<DockItem::Kind> {DockItem::Kind::app(fileManager), DockItem::Kind::spacer(),
            DockItem::Kind::widget(WidgetKind::clock), DockItem::Kind::widget(WidgetKind::focusTimer),
            DockItem::Kind::widget(WidgetKind::note)}))
        << "the first layout without the system Dock meanwhile";
    EXPECT_FALSE(fileWritten()) << "not written before it is known";
    // Waits until the reader has arrived at the gate; threads().first() below needs at least one
    // entry. The ten seconds are an upper bound, as qWaitFor returns once the condition holds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gate->threads().isEmpty(); }, 10'000));
    EXPECT_NE(gate->threads().first(), QThread::currentThread());
    // The main thread goes on meanwhile.
    bool ran = false;
    // A zero timer fires from this thread's event loop, so it can run only if the main thread is
    // not blocked by the held read.
    QTimer::singleShot(0, model.get(), [&] { ran = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 10'000));
    EXPECT_TRUE(model->isReadingFirstLayout());

    gate->open();
    // qWaitFor processes events while it waits, so the main thread can take in the result of the
    // read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->isReadingFirstLayout(); }, 10'000));
    // One announcement for the whole exchange of the provisional layout for the one that was read,
    // however many items and settings differ.
    EXPECT_EQ(layouts.count(), 1);
    // The file manager stays at index 0, so the first application tile is at index 1, where the
    // provisional layout had its spacer.
    EXPECT_EQ(model->layout().items().at(1).kind,
        DockItem::Kind::app(QStringLiteral("file:///Applications/Calculator.app/")));
    // 64 lies within the bounds of 32 to 96 and is taken unchanged. The derived bar has to follow,
    // as it was first built for the provisional layout.
    EXPECT_EQ(model->layout().settings.iconSize, 64);
    EXPECT_EQ(model->derived().iconSize, 64);
    ASSERT_TRUE(fileWritten());
    EXPECT_EQ(storedLayout(), model->layout());
    EXPECT_EQ(scheduler.pendingCount(), 0) << "written at once, not scheduled";
    EXPECT_TRUE(log.lines().isEmpty());
}

// What the user did while the system Dock was read stays; a quit while it is read waits for it, so
// that the first layout written is the one from the system Dock.
TEST_F(DockModelTest, FirstLayoutReadLateYieldsToChangesAndIsWaitedForAtTheQuit)
{
    setSystemDock({tile(QStringLiteral("file-tile"), QStringLiteral("file-data"),
                      QStringLiteral("file:///Applications/Calculator.app/"))},
        {});
    const auto gate = std::make_shared<ReadGate>();
    systemDock.copiesPass = gate;
    // Both rounds start with the read held at the gate. They differ in what comes first: a change
    // by the user, or a save that cannot wait for the event loop.
    for (const bool changed : {true, false}) {
        SCOPED_TRACE(changed ? "changed meanwhile" : "quit meanwhile");
        forgetFile();
        gate->close();
        const auto model = makeModel();
        if (changed) {
            model->editLayout([](DockLayout& layout) { layout.settings.iconSize = 70; });
            // The save for this change falls due while the system Dock is still being read.
            scheduler.advance(LayoutKeeper::saveDelay);
            // Makes sure the read has begun and is being held, so that it ends after the change
            // and its result comes too late.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !gate->threads().isEmpty(); }, 10'000));
            gate->open();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !model->isReadingFirstLayout(); }, 10'000));
            EXPECT_EQ(model->layout().settings.iconSize, 70);
            // Five are the file manager, the spacer and three widgets. Calculator would have made
            // it six, as in the other round.
            EXPECT_EQ(model->layout().items().size(), 5) << "the system Dock's items are not taken";
            EXPECT_EQ(storedLayout(), model->layout());
            // value(0) gives an empty string when nothing was logged, so a missing line fails the
            // comparison instead of reading past the end of the list.
            EXPECT_EQ(log.lines().value(0).toStdString(),
                "pelvane: the macOS Dock preferences were read after the Dock was changed, and are not "
                "taken");
        } else {
            // Has to come before saveNow(), which waits on this thread for the read to end. With
            // the gate still closed, nothing would be left to open it.
            gate->open();
            model->saveNow();
            // No events are processed between saveNow() and this check, so the read was completed
            // inside the call.
            EXPECT_FALSE(model->isReadingFirstLayout());
            EXPECT_EQ(model->layout().items().size(), 6);
            EXPECT_EQ(storedLayout(), model->layout());
        }
    }
}

// A hostile file where the system Dock's preferences are read: the first start goes on, writes the
// first layout without them and says why they were not taken.
TEST_F(DockModelTest, FirstStartOverAHostileSystemDockFileWritesTheFirstLayoutWithoutIt)
{
    // Each file breaks a different limit, nesting or size, and each limit has its own reason in
    // the log. The second is requested one byte past the largest size allowed.
    const struct {
        const char* name;
        QByteArray bytes;
        QString why;
    } cases[] = {
        {"100,000 arrays deep", deepBinaryPlist(100'000),
            QStringLiteral("it is nested deeper than 256 levels")},
        {"larger than a Dock's preferences", largeXmlPlist(PlistPreferencesDomain::maximumFileSize + 1),
            QStringLiteral("it is larger than %1 bytes").arg(PlistPreferencesDomain::maximumFileSize)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The directory and the domain are declared before the model, so they are destroyed after
        // it.
        QTemporaryDir preferences;
        PlistPreferencesDomain file(NativeDockImporter::domain, preferences.path());
        writeBytes(file.filePath(), c.bytes);
        forgetFile();
        // The log goes on growing from case to case, so the lines of this round are taken from
        // here on.
        const qsizetype linesBefore = log.lines().size();
        // Built by hand instead of with makeModel(), because the preferences have to come from a
        // real file and not from the fixture's systemDock.
        const auto model = std::make_unique<DockModel>(DockModel::Services {store(), scheduler, clock, file,
            dialogs, foreground, fileManagerURL, &workspace, &windowSystem, &trash, &sounds});
        EXPECT_TRUE(model->isReadingFirstLayout()) << "read away from the main thread";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->isReadingFirstLayout(); }, 30'000));
        ASSERT_TRUE(fileWritten());
        EXPECT_EQ(kinds(storedLayout().items()),
            (QList<DockItem::Kind> {DockItem::Kind::app(fileManager), DockItem::Kind::spacer(),
                DockItem::Kind::widget(WidgetKind::clock), DockItem::Kind::widget(WidgetKind::focusTimer),
                DockItem::Kind::widget(WidgetKind::note)}));
        const QStringList lines = log.lines().mid(linesBefore);
        // One line for the whole failure. Below, its start and its end are compared, and what
        // stands between them is left open.
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().startsWith(
            QStringLiteral("pelvane: the first Dock takes nothing from the macOS Dock preferences file: ")))
            << lines.first().toStdString();
        EXPECT_TRUE(lines.first().endsWith(c.why)) << lines.first().toStdString();
    }
}

// ---- Loading ---------------------------------------------------------------------------------------

TEST_F(DockModelTest, StoredLayoutIsLoadedAndNotRewritten)
{
    // An icon size other than the default of 48 and a second profile make sure that the whole
    // stored layout comes back, not just the items of one profile.
    DockLayout layout(DockSettings {}, {appItem(QStringLiteral("/Applications/Mail.app"))});
    layout.settings.iconSize = 60;
    layout.duplicateActive(QStringLiteral("Work"));
    writeLayout(layout);
    // Compared as bytes, so that even a rewrite holding an equal layout would show if its text
    // differed.
    const QByteArray before = bytes(layoutPath());

    const auto model = makeModel();
    EXPECT_EQ(model->layout(), layout);
    EXPECT_EQ(model->derived().iconSize, 60);
    EXPECT_EQ(scheduler.pendingCount(), 0);
    // Far longer than the save delay of 0.4 seconds, so a save scheduled by loading would have
    // run.
    scheduler.advance(10s);
    EXPECT_EQ(bytes(layoutPath()), before);
}

TEST_F(DockModelTest, UnreadableFileIsSetAsideAndSurvivesLaterSaves)
{
    const QByteArray corrupt = "{\"profiles\": [ this is not JSON";
    writeBytes(layoutPath(), corrupt);

    const auto model = makeModel();
    ASSERT_FALSE(log.lines().isEmpty());
    EXPECT_TRUE(
        log.lines().first().startsWith(QStringLiteral("pelvane: could not read layout, starting fresh: ")));
    // The time stamp in the name can be written out here because the model gets its clock from the
    // fixture.
    const QString aside = layoutPath() + QStringLiteral(".unreadable-20260105T090000Z");
    EXPECT_TRUE(
        log.lines().contains(QStringLiteral("pelvane: the unreadable layout was set aside as ") + aside));
    EXPECT_EQ(model->layout().activeProfile().name, QStringLiteral("Default"));

    // Brings about a save to the usual path after the damaged file was moved away; the copy must
    // not be touched by it.
    model->setSetting(QStringLiteral("1"), QStringLiteral("k"), model->layout().items().first().id);
    scheduler.advance(400ms);
    ASSERT_TRUE(fileWritten());
    EXPECT_EQ(storedLayout(), model->layout());
    EXPECT_EQ(bytes(aside), corrupt) << "kept byte for byte";
    // The copy is the one file beside the layout, so the save leaves no temporary file behind
    // either.
    EXPECT_EQ(filesBeside(), QStringList {QFileInfo(aside).fileName()});
}

// The clock stands still, so both files ask for the same name. The name already taken is left
// alone, and the newcomer gets "-2" at the end.
TEST_F(DockModelTest, AsideNamesNeverReplaceAnEarlierOne)
{
    const QString earlier = layoutPath() + QStringLiteral(".unreadable-20260105T090000Z");
    writeBytes(earlier, "first");
    writeBytes(layoutPath(), "second");
    const auto model = makeModel();
    EXPECT_EQ(bytes(earlier), "first");
    EXPECT_EQ(bytes(earlier + QStringLiteral("-2")), "second");
}

TEST_F(DockModelTest, LayoutWithUnreadableItemsIsCopiedOnceBeforeItIsReplaced)
{
    const DockItem kept = appItem(QStringLiteral("/Applications/Mail.app"));
    DockLayout layout(DockSettings {}, {kept});
    // Starting from the model's own JSON leaves the added item as the one thing in the file that
    // cannot be read.
    QJsonObject json = layout.toJson();
    QJsonArray profiles = json.value(QLatin1String("profiles")).toArray();
    QJsonObject profile = profiles[0].toObject();
    QJsonArray items = profile.value(QLatin1String("items")).toArray();
    // The id and the settings are well formed and just the widget's name is unknown, so this item
    // is dropped while the file as a whole still loads.
    items.append(QJsonObject {
        {QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
        {QStringLiteral("kind"),
            QJsonObject {{QStringLiteral("widget"),
                QJsonObject {{QStringLiteral("_0"), QStringLiteral("hologram")}}}}},
        {QStringLiteral("settings"), QJsonObject {}},
    });
    // toArray() and toObject() return copies, so each changed level has to be put back into the
    // one above it, from the inside out.
    profile.insert(QStringLiteral("items"), items);
    profiles[0] = profile;
    json.insert(QStringLiteral("profiles"), profiles);
    const QByteArray original = QJsonDocument(json).toJson();
    writeBytes(layoutPath(), original);

    const auto model = makeModel();
    EXPECT_EQ(model->layout().items(), QList<DockItem> {kept});
    EXPECT_TRUE(filesBeside().isEmpty()) << "nothing is copied until a save would replace the file";

    model->setSetting(QStringLiteral("1"), QStringLiteral("k"), kept.id);
    scheduler.advance(400ms);
    ASSERT_EQ(filesBeside().size(), 1);
    // The copy still has the item that the model dropped on loading; the saved file no longer
    // does.
    EXPECT_EQ(bytes(QFileInfo(layoutPath()).absolutePath() + u'/' + filesBeside().first()), original);
    EXPECT_EQ(storedLayout(), model->layout());

    model->saveNow();
    EXPECT_EQ(filesBeside().size(), 1) << "one copy only";
}

// ---- Saving ----------------------------------------------------------------------------------------

TEST_F(DockModelTest, BurstOfChangesIsWrittenOnce)
{
    const auto model = makeModel();
    // Takes away the file written at creation, so that fileWritten() speaks for the changes below.
    forgetFile();
    const QUuid id = model->layout().items().first().id;
    // The changes fall at 0, 100, up to 900 ms, and each starts the 400 ms delay anew, so the
    // write is due at 1300 ms. A delay counted from the first change would have written at 400 ms,
    // and the check after 1299 ms would find that file.
    for (int i = 1; i <= 10; ++i) {
        if (i > 1)
            scheduler.advance(100ms);
        model->setSetting(QString::number(i), QStringLiteral("step"), id);
    }
    scheduler.advance(399ms);
    EXPECT_FALSE(fileWritten());
    scheduler.advance(1ms);
    ASSERT_TRUE(fileWritten()) << "0.4 s after the tenth change";
    // The value of the tenth change: the layout is taken as it stands when the save runs, not when
    // it was scheduled.
    EXPECT_EQ(storedLayout().items().first().settings.value(QStringLiteral("step")), QStringLiteral("10"));
    forgetFile();
    scheduler.advance(10s);
    EXPECT_FALSE(fileWritten()) << "exactly one write";
}

TEST_F(DockModelTest, FailedSaveIsLoggedAndTheNextChangeWritesEverything)
{
    const auto model = makeModel();
    const QUuid id = model->layout().items().first().id;
    // The file from creation has to go first, as a folder cannot be made where a file of that name
    // exists.
    forgetFile();
    ASSERT_TRUE(QDir().mkpath(layoutPath())); // a folder where the file should be

    model->setSetting(QStringLiteral("a"), QStringLiteral("first"), id);
    scheduler.advance(400ms);
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().startsWith(QStringLiteral("pelvane: could not save layout: ")));
    // A failed save does not undo the change in memory, and the next save relies on that.
    EXPECT_EQ(model->layout().items().first().settings.value(QStringLiteral("first")), QStringLiteral("a"));

    ASSERT_TRUE(QDir(layoutPath()).removeRecursively());
    model->setSetting(QStringLiteral("b"), QStringLiteral("second"), id);
    scheduler.advance(400ms);
    // A save writes the whole layout, so the change whose own save failed reaches the disk along
    // with the later one.
    const QMap<QString, QString> settings = storedLayout().items().first().settings;
    EXPECT_EQ(settings.value(QStringLiteral("first")), QStringLiteral("a"));
    EXPECT_EQ(settings.value(QStringLiteral("second")), QStringLiteral("b"));
}

TEST_F(DockModelTest, SaveNowWritesAtOnceAndLeavesThePendingSave)
{
    const auto model = makeModel();
    model->setSetting(QStringLiteral("a"), QStringLiteral("k"), model->layout().items().first().id);
    forgetFile();
    model->saveNow();
    EXPECT_TRUE(fileWritten());
    // Removed again so that the second write can be told from the first.
    forgetFile();
    scheduler.advance(400ms);
    EXPECT_TRUE(fileWritten());
}

TEST_F(DockModelTest, PendingSaveDoesNotOutliveTheModel)
{
    auto model = makeModel();
    model->setSetting(QStringLiteral("a"), QStringLiteral("k"), model->layout().items().first().id);
    model.reset();
    // Forgotten after the model is gone, so a file found at the end could come only from a save
    // that stayed behind in the scheduler.
    forgetFile();
    scheduler.advance(1s);
    EXPECT_FALSE(fileWritten());
}

// ---- Observation -----------------------------------------------------------------------------------

TEST_F(DockModelTest, EqualLayoutAssignmentStillSavesButWakesNobody)
{
    const auto model = makeModel();
    forgetFile();
    SignalCount layoutSpy(model.get(), &DockModel::layoutChanged);
    SignalCount derivedSpy(model.get(), &DockModel::derivedChanged);

    // setLayout() compares before it announces, but schedules the save either way.
    model->setLayout(model->layout());
    EXPECT_EQ(layoutSpy.count(), 0);
    EXPECT_EQ(derivedSpy.count(), 0);
    scheduler.advance(400ms);
    EXPECT_TRUE(fileWritten());

    DockLayout changed = model->layout();
    // Flipped instead of set to a fixed value, so it is a real change whatever the default is.
    changed.settings.showsTrash = !changed.settings.showsTrash;
    model->setLayout(changed);
    EXPECT_EQ(layoutSpy.count(), 1);
    EXPECT_EQ(derivedSpy.count(), 1) << "the Trash entry came or went";
}

// Unlike setLayout(), an edit in place is not compared with the layout before it: it announces the
// layout and schedules a save even if nothing was altered. The derived bar is still compared, so
// its signal stays silent.
TEST_F(DockModelTest, InPlaceEditsAlwaysAnnounceTheLayout)
{
    const auto model = makeModel();
    SignalCount layoutSpy(model.get(), &DockModel::layoutChanged);
    SignalCount derivedSpy(model.get(), &DockModel::derivedChanged);
    model->setSetting(QStringLiteral("x"), QStringLiteral("k"), QUuid::createUuid()); // no such item
    EXPECT_EQ(layoutSpy.count(), 1);
    EXPECT_EQ(derivedSpy.count(), 0) << "the bar shows the same";
    EXPECT_EQ(scheduler.pendingCount(), 1);
}

TEST_F(DockModelTest, DerivedIsReplacedOnlyWhenTheBarChanges)
{
    const DockItem clock = widgetItem(WidgetKind::clock);
    const auto model = makeModel({appItem(QStringLiteral("/Applications/Mail.app")), clock});
    SignalCount derivedSpy(model.get(), &DockModel::derivedChanged);
    SignalCount lengthSpy(model.get(), &DockModel::maxLengthChanged);

    // The length itself is new and is announced, but the icons keep their size, so the derived bar
    // equals the old one and is kept.
    model->setMaxLength(5000); // the bar fits either way
    EXPECT_EQ(lengthSpy.count(), 1);
    EXPECT_EQ(derivedSpy.count(), 0);
    model->setMaxLength(5000);
    EXPECT_EQ(lengthSpy.count(), 1);

    // The icons have to shrink to fit, which changes the derived bar.
    model->setMaxLength(150); // too short for 48-point icons
    EXPECT_EQ(derivedSpy.count(), 1);
    EXPECT_LT(model->derived().iconSize, 48);

    // A widget option changes the item, though no size or entry does.
    model->setSetting(QStringLiteral("yes"), QStringLiteral("seconds"), clock.id);
    EXPECT_EQ(derivedSpy.count(), 2);
    // The entries carry copies or views of the items that must agree with the current layout after
    // the bar was replaced.
    EXPECT_EQ(model->derived().entries.first().item(), model->layout().items().first());
}

TEST_F(DockModelTest, SettersAnnounceOnlyRealChanges)
{
    const auto model = makeModel();
    SignalCount pointer(model.get(), &DockModel::pointerChanged);
    SignalCount stack(model.get(), &DockModel::openStackIDChanged);
    SignalCount trash(model.get(), &DockModel::isTrashFullChanged);
    SignalCount badges(model.get(), &DockModel::badgesChanged);
    // Made outside the loop, since a fresh id in the second round would be a real change.
    const QUuid id = QUuid::createUuid();
    // The first round changes each value and the second sets the same ones again. The badges are a
    // new map each time, so they have to be compared by content.
    for (int round = 0; round < 2; ++round) {
        model->setPointer(12.5);
        model->setOpenStackID(id);
        model->setTrashFull(true);
        model->setBadges({{QStringLiteral("/Applications/Mail.app"), QStringLiteral("3")}});
    }
    EXPECT_EQ(pointer.count(), 1);
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(trash.count(), 1);
    EXPECT_EQ(badges.count(), 1);
}

// ---- Collapse marks ---------------------------------------------------------------------------------

TEST_F(DockModelTest, CollapseMarkLivesOnlyWhileItsItemIsInTheActiveProfile)
{
    const DockItem note = widgetItem(WidgetKind::note);
    const DockItem player = widgetItem(WidgetKind::nowPlaying);
    // The marked widgets are in the first profile and the second is empty, so switching to the
    // second takes both out of the active profile.
    DockLayout layout(DockSettings {}, {note, player});
    const QUuid first = layout.activeProfileID();
    const QUuid second = layout.addEmpty(QStringLiteral("Other"));
    // Makes the first profile the active one in the stored file, whichever one addEmpty() left
    // active.
    layout.activate(first);
    writeLayout(layout);
    const auto model = makeModel();

    model->setCollapsed(true, player.id);
    model->setCollapsed(true, note.id);
    EXPECT_EQ(model->derived().collapsed, (QSet<QUuid> {player.id, note.id}));

    // Removing one item drops its own mark and leaves that of the player.
    model->remove(note.id);
    EXPECT_EQ(model->collapsedWidgets(), QSet<QUuid> {player.id});

    // The mark is lost on leaving the profile and does not come back with the item on the return.
    model->switchProfile(second);
    model->switchProfile(first);
    EXPECT_TRUE(model->collapsedWidgets().isEmpty());
    EXPECT_TRUE(model->derived().collapsed.isEmpty()) << "drawn at full length again";
}

TEST_F(DockModelTest, CollapsingIsDerivedWithAnimationAndNotSaved)
{
    const DockItem player = widgetItem(WidgetKind::nowPlaying);
    const auto model = makeModel({player});
    SignalCount marks(model.get(), &DockModel::collapsedWidgetsChanged);
    QList<bool> animated;
    // Sampled inside the signal, because isAnimatingCollapse() is true while the change is
    // announced and false again once setCollapsed() has returned.
    QObject::connect(model.get(), &DockModel::derivedChanged, model.get(),
        [&] { animated << model->isAnimatingCollapse(); });

    model->setCollapsed(true, player.id);
    EXPECT_EQ(animated, QList<bool> {true});
    // Collapse marks are not part of the stored layout, so they schedule no save.
    EXPECT_EQ(scheduler.pendingCount(), 0);
    model->setCollapsed(true, player.id);
    EXPECT_EQ(marks.count(), 1) << "the state it already has changes nothing";
    EXPECT_EQ(animated.size(), 1);
    EXPECT_FALSE(model->isAnimatingCollapse());
}

// ---- Helpers of the views -----------------------------------------------------------------------------

struct Stopwatch {
    // Starts at 0, so a state that was made anew can be told from one that was kept and counted
    // up.
    int laps = 0;
};
// A type unrelated to Stopwatch, so a stored Stopwatch cannot be handed out when this one is asked
// for.
struct Countdown {
    int seconds = 0;
};

// An item has one state at a time. Asking with the same type returns the stored object without
// calling the factory; asking with another type replaces it, and going back to the first type
// makes a new object instead of reviving the old one.
TEST_F(DockModelTest, WidgetStateSurvivesUntilItsItemGoesOrAnotherTypeIsAsked)
{
    const DockItem item = widgetItem(WidgetKind::stopwatch);
    const auto model = makeModel({item});
    int made = 0;
    const auto makeStopwatch = [&] {
        ++made;
        return std::make_shared<Stopwatch>();
    };

    // Held until the end of the test, so its address cannot be reused and the comparison of
    // pointers below stays meaningful.
    const auto first = model->widgetState<Stopwatch>(item.id, makeStopwatch);
    first->laps = 3;
    EXPECT_EQ(model->widgetState<Stopwatch>(item.id, makeStopwatch), first);
    EXPECT_EQ(made, 1);

    const auto other = model->widgetState<Countdown>(item.id, [] { return std::make_shared<Countdown>(); });
    ASSERT_NE(other, nullptr);
    EXPECT_NE(model->widgetState<Stopwatch>(item.id, makeStopwatch), first) << "replaced by the other type";
    EXPECT_EQ(made, 2);

    model->remove(item.id);
    // The state went with its item, so the factory runs a third time and laps is back at 0 instead
    // of 3.
    EXPECT_EQ(model->widgetState<Stopwatch>(item.id, makeStopwatch)->laps, 0);
    EXPECT_EQ(made, 3);
}

TEST_F(DockModelTest, CanonicalPathsAreResolvedOncePerURL)
{
    const auto model = makeModel();
    const QString real = dir.filePath(QStringLiteral("real"));
    const QString moved = dir.filePath(QStringLiteral("moved"));
    QDir().mkpath(real + QStringLiteral("/Mail.app"));
    QDir().mkpath(moved + QStringLiteral("/Mail.app"));
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(real, link));

    // The URL goes through a link and has a "." step and a closing slash. The canonical path has
    // none of the three.
    const QString url = QUrl::fromLocalFile(link + QStringLiteral("/./Mail.app/")).toString();
    const QString expected = QDir(real).canonicalPath() + QStringLiteral("/Mail.app");
    EXPECT_EQ(model->canonical(url), expected);

    // Removes the link itself, not the folder it points to. Pointing it elsewhere changes the true
    // answer, so an unchanged result has to come from the cache.
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(moved, link));
    EXPECT_EQ(model->canonical(url), expected) << "answered from the cache";
    // The empty fragment leaves the path as it was but changes the text, and the cache goes by the
    // text.
    EXPECT_EQ(model->canonical(url + QStringLiteral("#")),
        QDir(moved).canonicalPath() + QStringLiteral("/Mail.app"))
        << "another URL text is resolved anew";
}

TEST_F(DockModelTest, RunningAppsPinnedThroughAnyPathAreNotListedAgain)
{
    const QString real = dir.filePath(QStringLiteral("apps"));
    QDir().mkpath(real + QStringLiteral("/Mail.app"));
    const QString link = dir.filePath(QStringLiteral("linked"));
    ASSERT_TRUE(QFile::link(real, link));
    // Pinned through the link, while the running application below reports the real folder with a
    // closing slash. The two match only after both are resolved.
    const auto model = makeModel({appItem(link + QStringLiteral("/Mail.app"))});

    RunningApp mail;
    mail.pid = 10;
    mail.bundleURL = QUrl::fromLocalFile(real + QStringLiteral("/Mail.app/")).toString();
    RunningApp editor;
    editor.pid = 11;
    editor.bundleURL = QStringLiteral("file:///usr/share/applications/editor.desktop");
    // Keeps its bundle URL unset, so there is no path by which it could match a pinned item.
    RunningApp unknown;
    unknown.pid = 12;
    model->setRunningApps({mail, editor, unknown});

    const QList<RunningApp> unpinned = model->unpinnedRunningApps();
    // Of the three, the pinned one is left out, and the other two keep the order in which they
    // were given.
    ASSERT_EQ(unpinned.size(), 2);
    EXPECT_EQ(unpinned[0].pid, 11);
    EXPECT_EQ(unpinned[1].pid, 12) << "without a bundle it is never pinned";
}

} // namespace
} // namespace pelvane::testing
