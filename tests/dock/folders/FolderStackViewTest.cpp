/*
 * Covers the stack's grid on its own and then the page that hosts it. Grid tests use made-up paths
 * to check geometry, clicks, drag data and tool tips. Page tests build a small directory tree and
 * follow navigation: opening a folder extends the path and starts a listing in the background,
 * whose result arrives through the event loop. For that reason they wait for loading to finish
 * before reading the entries, whereas path and title can be read at once.
 */
#include "dock/folders/FolderStackView.h"
#include "dock/folders/FolderStackGrid.h"
#include "support/FakeWorkspace.h"
#include "support/GermanMarkingTranslator.h"
#include "support/Patience.h"
#include "support/Snapshot.h"
#include "support/UnmarkedTexts.h"
#include "widgets/popout/PopoutButton.h"

#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QThreadPool>
#include <QToolTip>
#include <QUrl>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

// The paths need not exist: the grid takes its entries as given.
QStringList fakeEntries(int count)
{
    QStringList entries;
    for (int i = 0; i < count; ++i)
        entries << QStringLiteral("/nowhere/entry%1").arg(i);
    return entries;
}

TEST(FolderStackGrid, ColumnsWidthsRowsAndTheHeightCap)
{
    // Columns follow the number of entries but stay between 3 and 5, and each extra column adds 88
    // to the width (284, 372, 460). Rows round up: 16 entries in 5 columns need 4.
    const struct {
        int entries;
        int columns;
        qreal width;
        int rows;
    } cases[] = {
        {1, 3, 284, 1},
        {3, 3, 284, 1},
        {4, 4, 372, 1},
        {5, 5, 460, 1},
        {12, 5, 460, 3},
        {16, 5, 460, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        FolderStackGrid grid;
        grid.setEntries(fakeEntries(c.entries));
        EXPECT_EQ(FolderStackGrid::columnCount(c.entries), c.columns);
        EXPECT_EQ(grid.rowCount(), c.rows);
        EXPECT_EQ(grid.sizeHint().width(), c.width);
        // 12 lies between rows, and 28 is the padding of 14 above and below. With 3 rows that
        // makes three cell heights plus 24 plus 28.
        const qreal height = c.rows * grid.cellHeight() + (c.rows - 1) * 12 + 28;
        // The size hint stops at 420 while the content height does not; what exceeds the cap is
        // left to scrolling. The tolerance of 1 allows for the hint being whole pixels.
        EXPECT_NEAR(grid.sizeHint().height(), std::min(height, 420.0), 1);
        // The last entry's cell ends the grid, padding apart.
        EXPECT_NEAR(grid.cellRect(c.entries - 1).bottom() + 14, grid.contentHeight(), 0.01);
        EXPECT_NEAR(grid.contentHeight(), height, 0.01);
    }
}

TEST(FolderStackGrid, ClickOpensTheCellUnderThePointerOnly)
{
    FolderStackGrid grid;
    // Seven entries fill five columns and start a second row, so index 5 is the first cell there.
    // A mix-up of rows and columns would open another entry.
    grid.setEntries(fakeEntries(7));
    grid.resize(grid.sizeHint());
    QStringList opened;
    grid.setOnOpen([&](const QString& entry) { opened << entry; });
    grid.show();
    const QPoint sixth = grid.cellRect(5).center().toPoint(); // second row, first column
    // Mouse input goes to the viewport, the child widget in which a scroll area receives it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, sixth);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(2, 2)); // the padding
    EXPECT_EQ(opened, QStringList {"/nowhere/entry5"});
    EXPECT_EQ(grid.cellAt(sixth), 5);
}

TEST(FolderStackGrid, ADragCarriesTheFileItselfAndTheTipIsItsRawName)
{
    const QString path = QStringLiteral("/tmp/<b>report.pdf");
    // The caller owns the returned data, hence the smart pointer.
    const std::unique_ptr<QMimeData> data(FolderStackGrid::dragData(path));
    EXPECT_EQ(data->urls(), QList<QUrl> {QUrl::fromLocalFile(path)});

    FolderStackGrid grid;
    grid.setEntries({path});
    grid.resize(grid.sizeHint());
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const QPoint cell = grid.cellRect(0).center().toPoint();
    // Sends the tool tip request directly instead of hovering and waiting for the tip's delay.
    QHelpEvent help(QEvent::ToolTip, cell, grid.viewport()->mapToGlobal(cell));
    QCoreApplication::sendEvent(grid.viewport(), &help);
    // Reading the tip as HTML undoes the escaping. Had the name been put in raw, its <b> would be
    // taken for a tag and only "report.pdf" would remain.
    EXPECT_EQ(
        QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText(), QStringLiteral("<b>report.pdf"));
    // The tip is shared by the whole application, so it is hidden before later tests run.
    QToolTip::hideText();
}

// The tree has a file, an empty folder, and a folder holding one file and one more folder, which
// is itself empty. Dismissals counts how often a view asked to be closed.
class FolderStackViewTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakeWorkspace workspace;
    int dismissals = 0;

    FolderStackViewTest()
    {
        QDir(dir.path()).mkpath(QStringLiteral("sub/deeper"));
        touch(QStringLiteral("sub/inner.txt"));
        touch(QStringLiteral("report.pdf"));
        QDir(dir.path()).mkdir(QStringLiteral("empty"));
    }

    void touch(const QString& name)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }

    std::unique_ptr<FolderStackView> makeView()
    {
        // The callback refers to the fixture, so a view must not outlive the test that made it.
        return std::make_unique<FolderStackView>(dir.path(), FolderSort::name,
            FolderStackView::Services {&workspace, nullptr}, [this] { ++dismissals; });
    }

    static bool loaded(FolderStackView& view)
    {
        // Runs the event loop while waiting, which is what lets the listing's result arrive. It
        // returns false when patience runs out, so callers assert it.
        return QTest::qWaitFor([&] { return !view.isLoading(); }, patienceMs);
    }

    static QStringList names(const QStringList& paths)
    {
        QStringList result;
        for (const QString& path : paths)
            result << QFileInfo(path).fileName();
        return result;
    }
};

TEST_F(FolderStackViewTest, ListsOffTheMainThreadShowingNothingMeanwhile)
{
    const auto view = makeView();
    // No events have been processed since construction, so a listing that finishes quickly cannot
    // make this check fail.
    EXPECT_TRUE(view->isLoading());
    // The view is never shown in this test. isVisibleTo tells whether the child would appear if
    // the view were, where isVisible would be false throughout.
    EXPECT_FALSE(view->emptyLabel()->isVisibleTo(view.get()));
    EXPECT_FALSE(view->grid()->isVisibleTo(view.get()));
    ASSERT_TRUE(loaded(*view));
    EXPECT_EQ(names(view->entries()), (QStringList {"empty", "report.pdf", "sub"}));
    EXPECT_TRUE(view->grid()->isVisibleTo(view.get()));
    EXPECT_FALSE(view->backButton()->isVisibleTo(view.get()));
    EXPECT_EQ(view->titleLabel()->text(), QFileInfo(dir.path()).fileName());
}

TEST(FolderStackView, TheHeaderNamesTheFolderAStoredURLPointsAt)
{
    // Trailing slashes go, however many, and percent escapes are decoded, but the root keeps its
    // slash as its name. The literal for the accented title is split because b and e are hex
    // digits and would otherwise be read into the escape.
    const struct {
        const char* url;
        const char* title;
    } cases[] = {
        {"file:///home/me/Downloads/", "Downloads"},
        {"file:///home/me/Downloads", "Downloads"},
        {"file:///home/me/Downloads//", "Downloads"},
        {"file:///home/me/My%20Files/", "My Files"},
        {"file:///home/me/%C3%9Cbersicht",
            "\xC3\x9C"
            "bersicht"},
        {"file:///home/me/100%25/", "100%"},
        {"file:///", "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(FolderStackView::displayName(FolderStackView::folderPath(QString::fromLatin1(c.url))),
            QString::fromUtf8(c.title));
    }
}

TEST_F(FolderStackViewTest, TheHeaderOfAFolderGivenWithATrailingSlashNamesIt)
{
    const auto view = std::make_unique<FolderStackView>(
        FolderStackView::folderPath(QUrl::fromLocalFile(dir.path()).toString() + u'/'), FolderSort::name,
        FolderStackView::Services {&workspace, nullptr}, [] {});
    EXPECT_EQ(view->titleLabel()->text(), QFileInfo(dir.path()).fileName());
}

TEST_F(FolderStackViewTest, FoldersStepInAndBackEverythingElseIsOpenedAndCloses)
{
    const auto view = makeView();
    ASSERT_TRUE(loaded(*view));
    view->back(); // at the root: nothing
    EXPECT_TRUE(view->path().isEmpty());

    view->open(dir.filePath(QStringLiteral("sub")));
    // The path lists the folders stepped into and leaves out the root, so it is empty on the first
    // page.
    EXPECT_EQ(view->path(), QStringList {dir.filePath(QStringLiteral("sub"))});
    EXPECT_EQ(view->titleLabel()->text(), QStringLiteral("sub"));
    EXPECT_TRUE(view->backButton()->isVisibleTo(view.get()));
    ASSERT_TRUE(loaded(*view));
    EXPECT_EQ(names(view->entries()), (QStringList {"deeper", "inner.txt"}));
    saveSnapshot(view->grab().toImage(), QStringLiteral("subfolder"));

    view->open(dir.filePath(QStringLiteral("sub/deeper")));
    ASSERT_TRUE(loaded(*view));
    EXPECT_TRUE(view->entries().isEmpty());
    EXPECT_TRUE(view->emptyLabel()->isVisibleTo(view.get()));
    EXPECT_EQ(view->emptyLabel()->size(), QSize(360, 120));
    EXPECT_EQ(view->emptyLabel()->text(), QStringLiteral("No Items"));
    // Two steps back undo the two folders opened above and reach the root.
    view->back();
    view->back();
    EXPECT_TRUE(view->path().isEmpty());
    EXPECT_FALSE(view->backButton()->isVisibleTo(view.get()));
    // Moving between folders neither closes the stack nor hands anything to the workspace.
    EXPECT_EQ(dismissals, 0);
    EXPECT_TRUE(workspace.openedURLs.isEmpty());

    const struct {
        const char* name;
        QString entry;
    } cases[] = {
        {"a file", dir.filePath(QStringLiteral("report.pdf"))},
        {"gone meanwhile", dir.filePath(QStringLiteral("vanished"))},
    };
    // An entry deleted since the listing is no folder any more, so it takes the same way as a
    // file: it goes to the workspace and the stack closes once.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        workspace.openedURLs.clear();
        const int before = dismissals;
        view->open(c.entry);
        EXPECT_EQ(workspace.openedURLs, QStringList {QUrl::fromLocalFile(c.entry).toString()});
        EXPECT_EQ(dismissals, before + 1);
        EXPECT_TRUE(view->path().isEmpty());
    }

    workspace.openedURLs.clear();
    view->open(dir.filePath(QStringLiteral("sub")));
    // Opens the folder now showing, which is the one stepped into and not the root.
    view->openCurrent();
    EXPECT_EQ(workspace.openedURLs,
        QStringList {QUrl::fromLocalFile(dir.filePath(QStringLiteral("sub"))).toString()});
}

TEST_F(FolderStackViewTest, TheListingOfAPageLeftIsDropped)
{
    const auto view = makeView();
    // Leaves each subfolder page at once, so listings of it can still be running when the root is
    // showing again.
    for (int round = 0; round < 20; ++round) {
        view->open(dir.filePath(QStringLiteral("sub")));
        view->back();
    }
    ASSERT_TRUE(loaded(*view));
    // Late listings of the subfolder arrive too: they change nothing.
    QThreadPool::globalInstance()->waitForDone();
    // Waiting for the pool ends the work, but results queued for this thread are delivered only
    // when events are processed. Without this step the check below could pass before a late result
    // came in.
    QCoreApplication::processEvents();
    EXPECT_EQ(names(view->entries()), (QStringList {"empty", "report.pdf", "sub"}));
}

TEST_F(FolderStackViewTest, AnEmptyFolderSaysSoTranslatably)
{
    for (const Marking marking : markings) {
        SCOPED_TRACE(markingName(marking));
        // Must be in place before the view is built, as the texts are fetched under it; being
        // declared first, it also outlives the view.
        const auto translator = markingTranslator(marking);
        FolderStackView view(dir.filePath(QStringLiteral("empty")), FolderSort::name,
            FolderStackView::Services {&workspace, nullptr}, [] {});
        ASSERT_TRUE(loaded(view));
        EXPECT_TRUE(view.emptyLabel()->isVisibleTo(&view));
        // The title shows the folder's own name, which is not translated, so that text is passed
        // in as expected.
        UnmarkedTexts texts({QStringLiteral("empty")});
        EXPECT_TRUE(texts.walk(view).found().isEmpty()) << texts.found().join(u'\n').toStdString();
    }
}

} // namespace
} // namespace pelvane
