/*
 * Builds real tiles and popouts over a StorageService and checks their layouts, texts, colours and
 * motions. Volumes go in through list(), which scripts the source, refreshes and settles; scan
 * states come from a walk of a temporary home folder or straight from setScanForTesting(). The
 * views follow the service's notifications, so a test changes the service and then looks at the
 * view. Motion is checked for views that are shown, hidden or concealed, because only those in
 * sight animate. Springs run in real time, not on the manual clock, so tests wait for them with a
 * limit.
 */
#include "widgets/storage/StoragePopout.h"
#include "widgets/storage/StorageWidget.h"

#include "support/FakeDesktopTools.h"
#include "support/FakeVolumeSource.h"
#include "support/ManualScheduler.h"
#include "support/Patience.h"
#include "support/Snapshot.h"
#include "support/WidgetContexts.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/GlyphRing.h"
#include "widgets/kit/MeterBar.h"
#include "widgets/kit/PaintedLayer.h"
#include "widgets/kit/RingLabel.h"
#include "widgets/kit/RollingText.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/WindowConcealment.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/popout/PopoutMeterRow.h"
#include "widgets/popout/PopoutSection.h"
#include "widgets/popout/PopoutValueRow.h"
#include "widgets/storage/ProgressCapsule.h"
#include "widgets/storage/SpringCrossFade.h"
#include "widgets/storage/StorageService.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <future>

using namespace pelvane;

namespace {

// Decimal, like the sizes in the views: a twentieth of it is shown as 50 MB.
constexpr qint64 gigabyte = 1'000'000'000;

StorageVolume volume(const QString& name, qint64 total, qint64 available)
{
    return {QStringLiteral("file:///mnt/") + name, name, total, available, false, true};
}

// A storage service over scripted volume reads and a temporary home folder whose scan can be held
// open, and the contexts of storage tiles.
class StorageViewsTest : public testing::Test {
protected:
    FakeDesktopTools tools; // every tool installed
    ~StorageViewsTest() override
    {
        // The gate has to open before the wait, or a walk held by holdAScan() would keep
        // waitUntilIdle() from returning. A promise can be set only once, so a test must not open
        // it itself.
        opened.set_value();
        service.cancelScan();
        service.waitUntilIdle();
    }

    WidgetContext context(DockEdge edge, const char* style)
    {
        return widgetContext(
            WidgetKind::storage, edge, 48, pelvane::style(WidgetKind::storage, QString::fromLatin1(style)));
    }

    // Every read from now on lists `volumes`.
    void list(const QList<StorageVolume>& volumes)
    {
        // Views start reads of their own when they are shown, so answers are laid out ahead for
        // numbers 0 to 63 and no test has to count them. A further call replaces the answers for
        // reads still to come.
        for (int number = 0; number < 64; ++number)
            source->answer(number, volumes);
        service.refresh();
        service.waitUntilIdle();
        QCoreApplication::sendPostedEvents();
        // The comparison includes the order, so callers must pass volumes in display order, by
        // name.
        ASSERT_EQ(service.volumes(), volumes);
    }

    // Starts a scan that stays under way until the test ends.
    void holdAScan()
    {
        // get_future() works once per promise, so a test can hold only one scan. share() makes the
        // future copyable, so copies of the hook can wait on the same gate.
        service.setWalkHook([gate = opened.get_future().share()] { gate.wait(); });
        service.startScan();
        // Progress exists as soon as startScan() returns, before the walk has got anywhere.
        ASSERT_NE(service.scan().progress(), nullptr);
    }

    // A view in sight, hidden, or shown in a concealed Dock.
    enum class Sight { shown, hidden, concealed };

    static void put(QWidget& view, Sight sight)
    {
        if (sight != Sight::hidden)
            view.show();
        // Comes after show(), so this case is a view that has been shown and is still out of
        // sight.
        if (sight == Sight::concealed)
            WindowConcealment::of(*view.window()).setConcealed(true);
    }

    static bool settles(const SpringValue& motion)
    {
        return QTest::qWaitFor([&] { return !motion.isAnimating(); }, patienceMs);
    }

    QTemporaryDir home;
    ManualClock clock;
    ManualScheduler scheduler {clock};
    std::shared_ptr<FakeVolumeSource> source = std::make_shared<FakeVolumeSource>();
    StorageService service {clock, scheduler, source, home.path()};
    std::promise<void> opened;
};

} // namespace

TEST(StorageWidget, TintAndFractionByHowFullTheVolumeIs)
{
    // The first four rows sit on the edges of the colour bands: 300 free of 1000 is 0.7 used and
    // already orange, 301 is still blue, and 100 free is 0.9 and red. The last three are odd
    // input: a total of 0 counts as empty instead of being divided by, more free than total is
    // held at 0, and a negative free size is held at 1.
    const struct {
        qint64 total;
        qint64 available;
        double fraction;
        QColor tint;
    } cases[] = {
        {1000, 301, 0.699, SystemColors::meterBlue()},
        {1000, 300, 0.7, SystemColors::orange()},
        {1000, 101, 0.899, SystemColors::orange()},
        {1000, 100, 0.9, SystemColors::red()},
        {0, 0, 0, SystemColors::meterBlue()},
        {1000, 2000, 0, SystemColors::meterBlue()},
        {1000, -5, 1, SystemColors::red()},
    };
    for (const auto& c : cases) {
        const StorageVolume shown = volume(QStringLiteral("v"), c.total, c.available);
        // Fractions such as 0.699 have no exact binary form, hence the tolerance. The tint gets
        // none: it has to switch exactly at 0.7 and 0.9.
        EXPECT_NEAR(StorageWidget::usedFraction(shown), c.fraction, 1e-9) << c.total << " " << c.available;
        EXPECT_EQ(StorageWidget::tint(shown), c.tint) << c.total << " " << c.available;
    }
}

TEST(StorageWidget, ScanFractionDividesByAtLeastOne)
{
    // A total of 0 is divided as if it were 1: 1 of 0 gives 1, and 0 of 0 gives 0 instead of an
    // invalid number.
    const struct {
        int done;
        int total;
        double fraction;
    } cases[] = {{3, 12, 0.25}, {0, 0, 0}, {1, 0, 1}, {0, 1, 0}, {12, 12, 1}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(StorageWidget::scanFraction({c.done, c.total, {}}), c.fraction)
            << c.done << "/" << c.total;
}

TEST_F(StorageViewsTest, LaysOutAtMostThreeRowsOrTwoBlocksAndTheDriveWithoutVolumes)
{
    // b has a single byte free, so its bar is the red one checked below.
    const QList<StorageVolume> four {volume("a", 10 * gigabyte, 5 * gigabyte), volume("b", gigabyte, 1),
        volume("c", gigabyte, gigabyte), volume("d", gigabyte, gigabyte)};
    const WidgetContext bottom = context(DockEdge::bottom, "bars");
    const qreal r = bottom.referenceHeight();
    list(four);
    {
        StorageWidget tile(bottom, &service);
        EXPECT_EQ(tile.shownLayout(), StorageWidget::Layout::rows);
        // The fourth volume is dropped. The tile is never shown here: it takes its layout from the
        // service's list as it is built, which is why list() comes first.
        EXPECT_EQ(tile.shownVolumes(), 3);
        EXPECT_EQ(tile.rowFont(), bottom.captionFont());
        EXPECT_DOUBLE_EQ(tile.rowSpacing(), 0.03 * r);
        EXPECT_EQ(tile.bars()[1]->tint(), SystemColors::red());
    }
    list(four.first(2));
    {
        StorageWidget tile(bottom, &service);
        EXPECT_EQ(tile.shownVolumes(), 2);
        // Two rows leave more room than three, so the larger font and the wider spacing apply:
        // 0.08 of the reference height instead of 0.03.
        EXPECT_EQ(tile.rowFont(), bottom.bodyFont());
        EXPECT_DOUBLE_EQ(tile.rowSpacing(), 0.08 * r);
    }
    list(four.first(3));
    {
        StorageWidget side(context(DockEdge::left, "bars"), &service);
        EXPECT_EQ(side.shownLayout(), StorageWidget::Layout::columns);
        // A tile on a side edge stacks blocks, and only two of the three volumes fit.
        EXPECT_EQ(side.shownVolumes(), 2);
        side.resize(side.context().size.toSize());
        saveSnapshot(renderWidget(side), QStringLiteral("columns"));
        StorageWidget ring(context(DockEdge::bottom, "ring"), &service);
        EXPECT_EQ(ring.shownLayout(), StorageWidget::Layout::ring);
    }
    // Without volumes there is nothing to measure, so both styles fall back to the same drive
    // symbol.
    list({});
    for (const char* style : {"ring", "bars"}) {
        StorageWidget tile(context(DockEdge::bottom, style), &service);
        EXPECT_EQ(tile.shownLayout(), StorageWidget::Layout::drive) << style;
        auto* drive = tile.findChild<SymbolView*>(QStringLiteral("drive"));
        ASSERT_NE(drive, nullptr) << style;
        EXPECT_EQ(drive->symbol(), QStringLiteral("internaldrive"));
        EXPECT_DOUBLE_EQ(drive->pixelSize(), 0.31 * bottom.referenceHeight());
    }
}

TEST_F(StorageViewsTest, NamesAreShownAsTheyAre)
{
    // In display order, by name.
    list({volume("%1", gigabyte, 1), volume("<b>x</b>", gigabyte, 1)});
    StorageWidget tile(context(DockEdge::bottom, "bars"), &service);
    ASSERT_EQ(tile.names().size(), 2);
    EXPECT_EQ(tile.names()[1]->text(), QStringLiteral("<b>x</b>"));
    // The label shows the raw name, while the tooltip escapes it, because Qt would render text
    // that looks like HTML as rich text.
    EXPECT_EQ(tile.names()[1]->toolTip(), QStringLiteral("&lt;b&gt;x&lt;/b&gt;: 1 byte free of 1 GB"));
    // A name containing %1 must not be taken for a placeholder. If the name were filled in before
    // the figures by chained arg() calls, a later call would replace its %1.
    EXPECT_EQ(tile.names()[0]->toolTip(), QStringLiteral("%1: 1 byte free of 1 GB"));
}

// The ring and each row of the bottom meters let the pointer through to the tile, which shows their
// help text where the pointer rests on them, and none beside them.
TEST_F(StorageViewsTest, TheRingAndTheRowsShowTheirHelpTextOnHover)
{
    list({volume("/", 4 * gigabyte, gigabyte), volume("backup", 2 * gigabyte, gigabyte)});
    // Where Qt sends a help event: to the part under the pointer that takes the mouse, from there on up.
    const auto hover = [](QWidget& tile, QPoint at) {
        // childAt() passes over children that let the mouse through and gives null if no other
        // child is there; the tile itself is the target then.
        QWidget* under = tile.childAt(at);
        QWidget* target = under ? under : &tile;
        QHelpEvent help(QEvent::ToolTip, target->mapFrom(&tile, at), tile.mapToGlobal(at));
        QCoreApplication::sendEvent(target, &help);
        // An empty string stands for no help text on screen.
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    StorageWidget ring(context(DockEdge::bottom, "ring"), &service);
    ring.resize(ring.context().size.toSize());
    ring.show();
    // Delivers the pending layout work, so that the positions read next are the final ones.
    QCoreApplication::sendPostedEvents();
    ASSERT_NE(ring.ring(), nullptr);
    const QPoint onRing = ring.ring()->mapTo(&ring, ring.ring()->rect().center());
    EXPECT_EQ(hover(ring, onRing), QStringLiteral("/: 75% used"));
    // The tile's corner lies outside the ring, so it has no help text.
    EXPECT_EQ(ring.toolTipAt(QPoint(1, 1)), QString());

    StorageWidget rows(context(DockEdge::bottom, "bars"), &service);
    rows.resize(rows.context().size.toSize());
    rows.show();
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(rows.names().size(), 2);
    // The name and the meter of a row are separate widgets, but both must give the help text of
    // the whole row.
    for (QWidget* cell : {static_cast<QWidget*>(rows.names()[1]), static_cast<QWidget*>(rows.bars()[1])}) {
        const QPoint onRow = cell->mapTo(&rows, cell->rect().center());
        EXPECT_EQ(hover(rows, onRow), QStringLiteral("backup: 1 GB free of 2 GB"));
    }
    // The tooltip belongs to the application, not to a tile, and would otherwise stay up for the
    // next test.
    QToolTip::hideText();
}

TEST_F(StorageViewsTest, ScanBarFollowsTheScanAndViewsHoldTheServiceWhileShown)
{
    list({volume("disk", gigabyte, gigabyte / 2)});
    StorageWidget tile(context(DockEdge::bottom, "ring"), &service);
    tile.resize(tile.context().size.toSize());
    EXPECT_EQ(tile.scanBar(), nullptr);
    tile.show();
    // Showing the tile is what makes it a client; the popout below adds the second.
    EXPECT_EQ(service.clients(), 1);
    {
        StoragePopout popout(tile.context(), &service);
        popout.show();
        EXPECT_EQ(service.clients(), 2);
        holdAScan();
        // No events are delivered between the start of the scan and this check, so the tile must
        // react within the notification itself.
        ASSERT_NE(tile.scanBar(), nullptr);
        EXPECT_EQ(tile.scanBar()->width(), tile.width());
        // The held walk has only its opening state, 0 of 1, so the expected width is 0 here.
        EXPECT_EQ(tile.scanBar()->filledWidth(),
            tile.width() * StorageWidget::scanFraction(*service.scan().progress()));
        EXPECT_EQ(tile.scanBar()->geometry().bottom(), tile.rect().bottom());
        ASSERT_NE(popout.progress(), nullptr);
        EXPECT_EQ(popout.scanSection()->titleLabel()->text(), QStringLiteral("Home Folder"));

        service.cancelScan();
        EXPECT_EQ(tile.scanBar(), nullptr);
        EXPECT_EQ(popout.progress(), nullptr);
        // Searches only the current section, so buttons of a section that is still fading out are
        // not counted.
        const QList<PopoutButton*> buttons = popout.scanSection()->findChildren<PopoutButton*>();
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->text(), QStringLiteral("Scan Home Folder…"));
        // Hiding is enough to give up the client; the popout itself still exists.
        popout.hide();
        EXPECT_EQ(service.clients(), 1);
    }
    tile.hide();
    EXPECT_EQ(service.clients(), 0);
}

TEST_F(StorageViewsTest, PopoutListsEveryVolumeAndTheFirstFourFolders)
{
    // a has a twentieth of its space free, which is 95% used and therefore red.
    list({volume("a", gigabyte, gigabyte / 20), volume("b", gigabyte, gigabyte)});
    StoragePopout popout(context(DockEdge::bottom, "ring"), &service);
    ASSERT_EQ(popout.volumeRows().size(), 2);
    EXPECT_EQ(popout.volumeRows()[0]->valueRow()->labelView()->text(), QStringLiteral("a"));
    EXPECT_EQ(popout.volumeRows()[0]->valueRow()->valueView()->text(), QStringLiteral("50 MB free of 1 GB"));
    EXPECT_EQ(popout.volumeRows()[0]->meter()->tint(), SystemColors::red());

    // Five folders, one more than the popout lists.
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        QDir(home.path()).mkdir(QString::fromLatin1(name));
        QFile file(home.filePath(QString::fromLatin1(name) + "/f"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    service.startScan();
    service.waitUntilIdle();
    QCoreApplication::sendPostedEvents();
    const ScanResult* result = service.scan().result();
    ASSERT_NE(result, nullptr);
    // Makes sure there is something to cut off; with four folders or fewer the row count below
    // would prove nothing.
    ASSERT_GT(result->folders.size(), 4);
    EXPECT_EQ(popout.scanSection()->titleLabel()->text(), QStringLiteral("Largest in Home Folder"));
    const QList<PopoutValueRow*> rows = popout.scanSection()->findChildren<PopoutValueRow*>();
    ASSERT_EQ(rows.size(), 4);
    // Compared with the result's own order, because folders of equal size leave no order by size
    // to write down.
    for (qsizetype i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->labelView()->text(), result->folders[i].name);
}

TEST_F(StorageViewsTest, TileFiguresGlideInPlaceOnlyWhileInSight)
{
    for (const char* style : {"ring", "bars"}) {
        for (const Sight sight : {Sight::shown, Sight::hidden, Sight::concealed}) {
            SCOPED_TRACE(testing::Message() << style << " " << int(sight));
            // Sets the figures back for each round: disk starts at 0.5 used, so the later change
            // to 0.9 is a real one.
            list({volume("disk", gigabyte, gigabyte / 2), volume("store", gigabyte, gigabyte)});
            StorageWidget tile(context(DockEdge::bottom, style), &service);
            tile.resize(tile.context().size.toSize());
            put(tile, sight);
            const bool ring = tile.ring() != nullptr;
            ASSERT_EQ(ring, style == std::string_view("ring"));
            // Remembered to show that the update below moves the existing widgets and does not
            // build new ones.
            QWidget* const meter = ring ? static_cast<QWidget*>(tile.ring()) : tile.bars()[0];
            ElidedLabel* const free = tile.freeTexts()[0];

            // The same two volumes with other figures: disk goes from 500 MB to 100 MB free, and
            // store stays as it was.
            list({volume("disk", gigabyte, gigabyte / 10), volume("store", gigabyte, gigabyte)});
            ASSERT_EQ(ring ? static_cast<QWidget*>(tile.ring()) : tile.bars()[0], meter)
                << "kept, not rebuilt";
            ASSERT_EQ(tile.freeTexts()[0], free);
            const SpringValue& motion = ring ? tile.ring()->motion() : tile.bars()[0]->motion();
            // The target is set at once in all three cases. What differs is whether the value
            // travels there or jumps.
            EXPECT_DOUBLE_EQ(motion.target(), 0.9);
            EXPECT_EQ(motion.isAnimating(), sight == Sight::shown);
            EXPECT_EQ(free->text(), QStringLiteral("100 MB free"));
            ASSERT_NE(free->rolling(), nullptr);
            EXPECT_EQ(free->rolling()->isRolling(), sight == Sight::shown);
            if (ring) {
                EXPECT_EQ(tile.percentLabel()->text(), QStringLiteral("90%"));
                EXPECT_EQ(tile.percentLabel()->rolling()->isRolling(), sight == Sight::shown);
            }
            if (sight == Sight::shown) {
                // Concealing the Dock mid-way ends every motion where it was going.
                WindowConcealment::of(tile).setConcealed(true);
                EXPECT_FALSE(motion.isAnimating());
                EXPECT_FALSE(free->rolling()->isRolling());
                if (ring) {
                    EXPECT_FALSE(tile.percentLabel()->rolling()->isRolling());
                }
            }
            // Holds in every round: out of sight the value jumped to 0.9, and in sight the
            // concealment ended the motion there.
            EXPECT_DOUBLE_EQ(motion.value(), 0.9);
        }
    }
}

TEST_F(StorageViewsTest, TileLaysOutAfreshWhenOtherVolumesCome)
{
    list({volume("disk", gigabyte, gigabyte / 2)});
    StorageWidget tile(context(DockEdge::bottom, "bars"), &service);
    tile.resize(tile.context().size.toSize());
    tile.show();
    // Kept for its address only: the bar may be gone once the tile is laid out anew.
    const MeterBar* first = tile.bars()[0];
    // A volume is added, so the rows no longer match and the tile builds new ones, unlike a mere
    // change of figures.
    list({volume("disk", gigabyte, gigabyte / 2), volume("stick", gigabyte, gigabyte / 4)});
    ASSERT_EQ(tile.shownVolumes(), 2);
    EXPECT_NE(tile.bars()[0], first);
    EXPECT_EQ(tile.names()[1]->text(), QStringLiteral("stick"));
    EXPECT_FALSE(tile.bars()[1]->motion().isAnimating()) << "a new meter stands at its value";
    // A quarter of the stick is free, so 0.75 is used. There is no earlier value to glide from.
    EXPECT_DOUBLE_EQ(tile.bars()[1]->motion().value(), 0.75);
    saveSnapshot(renderWidget(tile), QStringLiteral("rows"));
}

TEST_F(StorageViewsTest, ScanBarGrowsAndFadesAlongTheSpring)
{
    list({volume("disk", gigabyte, gigabyte / 2)});
    StorageWidget tile(context(DockEdge::bottom, "ring"), &service);
    tile.resize(tile.context().size.toSize());
    tile.show();
    // Sets the state without a walk. 0 of 0 is divided by 1, which gives an empty bar.
    service.setScanForTesting(ScanState::scanning(0, 0, {}));
    // Held on to because scanBar() gives null as soon as the scan ends, while the capsule is still
    // fading.
    ProgressCapsule* bar = tile.scanBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->filledWidth(), 0) << "nothing done of nothing";
    EXPECT_TRUE(bar->isVisible());

    service.setScanForTesting(ScanState::scanning(3, 12, QStringLiteral("Music")));
    EXPECT_TRUE(bar->isAnimating());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->isAnimating(); }, patienceMs));
    // 3 of 12 is a quarter of the tile's width, reached only once the spring has come to rest.
    EXPECT_DOUBLE_EQ(bar->filledWidth(), tile.width() / 4.0);
    saveSnapshot(renderWidget(tile), QStringLiteral("ring-scanning"));

    service.setScanForTesting(ScanState::idle());
    // The tile reports no scan bar at once; the capsule itself stays visible until its fade has
    // ended.
    EXPECT_EQ(tile.scanBar(), nullptr);
    EXPECT_TRUE(bar->isVisible()) << "fading out";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->isAnimating(); }, patienceMs));
    EXPECT_FALSE(bar->isVisible());

    tile.hide();
    // The capsule that faded out serves the next scan too. In a hidden tile it must be back at
    // full opacity straight away, with no fade left to run when the tile is shown.
    service.setScanForTesting(ScanState::scanning(6, 12, QStringLiteral("Music")));
    EXPECT_FALSE(bar->isAnimating()) << "out of sight";
    EXPECT_EQ(bar->opacity(), 1);
}

TEST_F(StorageViewsTest, PopoutProgressDividesByAtLeastOneAndMovesOnInPlace)
{
    StoragePopout popout(context(DockEdge::bottom, "ring"), &service);
    // The first two rows have a total of 0 and no current entry: the fraction is then done divided
    // by 1, and the label leaves the name out.
    const struct {
        int done;
        int total;
        const char* current;
        double fraction;
        const char* label;
    } cases[] = {
        {0, 0, "", 0, "Scanning …"},
        {1, 0, "", 1, "Scanning …"},
        {3, 12, "Music", 0.25, "Scanning Music…"},
        {12, 12, "Music", 1, "Scanning Music…"},
    };
    // Puts the popout into its scanning state first, so that the loop can check one and the same
    // bar throughout.
    service.setScanForTesting(ScanState::scanning(0, 1, QStringLiteral("Home")));
    MeterBar* const progress = popout.progress();
    ASSERT_NE(progress, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.done << "/" << c.total);
        service.setScanForTesting(ScanState::scanning(c.done, c.total, QString::fromUtf8(c.current)));
        ASSERT_EQ(popout.progress(), progress) << "the same bar moves on";
        EXPECT_DOUBLE_EQ(progress->fraction(), c.fraction);
        EXPECT_EQ(popout.progressLabel()->text(), QString::fromUtf8(c.label));
    }
}

TEST_F(StorageViewsTest, PopoutShowsADashForAFolderOfUnknownSize)
{
    list({});
    StoragePopout popout(context(DockEdge::bottom, "ring"), &service);
    const QString url = QUrl::fromLocalFile(home.path()).toString();
    // Music has a size, and Share has none. An unknown size is shown as a dash, since 0 would
    // claim the folder is empty; 4096 bytes round to 4 KB.
    service.setScanForTesting(ScanState::finished(ScanResult {
        {{url + "/Music", QStringLiteral("Music"), 4096}, {url + "/Share", QStringLiteral("Share"), {}}}, {},
        clock.now()}));
    const QList<PopoutValueRow*> rows = popout.scanSection()->findChildren<PopoutValueRow*>();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->valueView()->text(), QStringLiteral("4 KB"));
    EXPECT_EQ(rows[1]->labelView()->text(), QStringLiteral("Share"));
    EXPECT_EQ(rows[1]->valueView()->text(), QStringLiteral("\u2014"));
    popout.show();
    // Applies the layout, so that the button's position below is measured at its final size.
    popout.adjustSize();
    saveSnapshot(renderWidget(popout, Qt::white), QStringLiteral("popout-finished"));
    // The button spans the section, so its highlight reaches the section's edges.
    const QList<PopoutButton*> buttons = popout.scanSection()->findChildren<PopoutButton*>();
    ASSERT_EQ(buttons.size(), 1);
    // The button need not be a direct child of the section, so its top left corner is mapped into
    // the section's coordinates.
    const QRect button(buttons[0]->mapTo(popout.scanSection(), QPoint()), buttons[0]->size());
    EXPECT_EQ(button.left(), 0);
    // QRect::right() is left + width - 1, hence the 1 taken off.
    EXPECT_EQ(button.right(), popout.scanSection()->width() - 1);
}

TEST_F(StorageViewsTest, PopoutFadesFromOneStateOfTheScanToTheNextOnlyWhileInSight)
{
    for (const Sight sight : {Sight::shown, Sight::hidden, Sight::concealed}) {
        SCOPED_TRACE(int(sight));
        // The service outlives the popout of each round, so the scanning state left by the
        // previous round has to be cleared.
        service.setScanForTesting(ScanState::idle());
        list({volume("disk", gigabyte, gigabyte / 2)});
        StoragePopout popout(context(DockEdge::bottom, "ring"), &service);
        put(popout, sight);
        const bool inSight = sight == Sight::shown;
        SpringCrossFade* holder = popout.scanHolder();
        EXPECT_FALSE(holder->isAnimating()) << "the first state stands at once";
        // A QPointer turns null when its object is deleted, which shows whether the old section is
        // still around to fade.
        QPointer<PopoutSection> idle = popout.scanSection();
        const int idleHeight = holder->sizeHint().height();

        service.setScanForTesting(ScanState::scanning(0, 1, QStringLiteral("Home")));
        PopoutSection* scanning = popout.scanSection();
        ASSERT_NE(scanning, idle.data());
        EXPECT_EQ(holder->current(), scanning);
        EXPECT_EQ(holder->isAnimating(), inSight);
        // In sight the old section has to live on until its fade ends. Out of sight there is no
        // fade, and it is deleted within the state change itself.
        EXPECT_EQ(idle.isNull(), !inSight) << "the old state fades out while in sight";
        if (inSight) {
            // The size hint starts at the old height, so the popout does not jump when the section
            // changes.
            EXPECT_EQ(holder->sizeHint().height(), idleHeight) << "the height glides from the old one's";
            ASSERT_TRUE(QTest::qWaitFor([&] { return !holder->isAnimating(); }, patienceMs));
            EXPECT_TRUE(idle.isNull());
            saveSnapshot(renderWidget(popout, Qt::white), QStringLiteral("popout-scanning"));
        }
        // Reached by both ways, after the glide or at once: the holder is now as tall as the new
        // section asks.
        EXPECT_EQ(holder->sizeHint().height(), scanning->sizeHint().height());
        EXPECT_EQ(PaintedLayer::of(*scanning), nullptr) << "drawn straight once settled";

        const MeterBar* meter = popout.volumeRows()[0]->meter();
        // Free space falls from half to a twentieth, so the meter has somewhere to go; the row
        // itself must be kept.
        list({volume("disk", gigabyte, gigabyte / 20)});
        ASSERT_EQ(popout.volumeRows()[0]->meter(), meter);
        EXPECT_EQ(meter->motion().isAnimating(), inSight);
        // The text is the new one at once in every round, even while the meter is still moving.
        EXPECT_EQ(
            popout.volumeRows()[0]->valueRow()->valueView()->text(), QStringLiteral("50 MB free of 1 GB"));
    }
}
