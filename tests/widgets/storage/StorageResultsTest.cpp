/*
 * Checks the storage window through its whole course: the question before a scan, the progress
 * page and the result with its rows. The tests put files of known length into a temporary home,
 * run a real scan over it and read the texts, bars and buttons back from the window's child
 * widgets. There is one window at a time, and it is separate from the scan, which goes on when the
 * window closes. Alerts, the file manager and the activation policy are fakes that record what
 * they are asked.
 */
#include "widgets/storage/StorageResultsView.h"
#include "widgets/storage/StorageResultsWindow.h"

#include "core/system/ByteCountFormat.h"
#include "platform/Foreground.h"
#include "platform/ForegroundDialogs.h"
#include "support/FakeActivationPolicy.h"
#include "support/FakeDialogs.h"
#include "support/FakeVolumeSource.h"
#include "support/FakeWorkspace.h"
#include "support/ManualScheduler.h"
#include "support/Patience.h"
#include "support/QtPrinters.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/FocusRing.h"
#include "widgets/storage/ProgressCapsule.h"
#include "widgets/storage/StorageService.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace pelvane {

namespace {

// A service scanning a temporary home folder, the foreground counter, scripted alerts and a
// recording workspace, as the storage views use them.
class StorageResultsTest : public ::testing::Test {
protected:
    // The window was given references to the members below, so it must be gone before they are
    // destroyed.
    ~StorageResultsTest() override
    {
        delete StorageResultsWindow::current();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void file(const QString& relative, qint64 length)
    {
        // Creates missing parent folders, so "Big/f" is enough to make both the folder and its
        // file.
        QDir().mkpath(QFileInfo(home.filePath(relative)).absolutePath());
        QFile file(home.filePath(relative));
        // A failed ASSERT leaves only this helper, not the test that called it; such helpers have
        // to return void.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(length, 'x'));
    }
    void scanToTheEnd()
    {
        // Starts a scan, waits for its work and then delivers the posted events, after which the
        // result must be there.
        service.startScan();
        service.waitUntilIdle();
        QCoreApplication::sendPostedEvents();
        ASSERT_NE(service.scan().result(), nullptr);
    }
    // The dialogs passed on are the wrapper around the fake ones, so an open alert counts in the
    // foreground depth.
    StorageResultsWindow::Services services() { return {service, dialogs, foreground, &workspace}; }

    // Every visible text of the window, top to bottom as laid out.
    template <typename Widget> QList<Widget*> visible(QWidget& window)
    {
        // Visibility is judged relative to the window, so hidden pages are left out. The order is
        // that of the object tree, which the tests take for the order on screen.
        QList<Widget*> found;
        for (Widget* widget : window.findChildren<Widget*>()) {
            if (widget->isVisibleTo(&window))
                found << widget;
        }
        return found;
    }

    // First member, so the folder outlives the service that scans it.
    QTemporaryDir home;
    ManualClock clock;
    ManualScheduler scheduler {clock};
    StorageService service {clock, scheduler, std::make_shared<FakeVolumeSource>(), home.path()};
    FakeActivationPolicy policy;
    Foreground foreground {policy};
    FakeDialogs fakeDialogs;
    ForegroundDialogs dialogs {fakeDialogs, foreground};
    FakeWorkspace workspace;
};

} // namespace

// Asks twice, refusing and then agreeing, and compares the scan, the window and the foreground
// depth after each.
TEST_F(StorageResultsTest, ScanningStartsOnlyWhenConfirmedAndOpensOneWindow)
{
    // Starts at -1 so that a callback that never ran cannot pass for a depth.
    int depthWhileAsked = -1;
    fakeDialogs.whileOpen = [&] { depthWhileAsked = int(foreground.depth()); };
    // Answers are indexes into the alert's buttons, "Scan" and "Cancel", so 1 refuses.
    fakeDialogs.alertAnswers = {AlertAnswer {1, {}}};
    StorageResultsWindow::confirmScan(services());
    EXPECT_EQ(depthWhileAsked, 1);
    EXPECT_EQ(foreground.depth(), 0);
    EXPECT_TRUE(service.scan().isIdle());
    EXPECT_EQ(StorageResultsWindow::current(), nullptr);
    ASSERT_EQ(fakeDialogs.alerts.size(), 1);
    EXPECT_EQ(fakeDialogs.alerts.at(0).message, "Scan your home folder?");
    EXPECT_EQ(fakeDialogs.alerts.at(0).buttons, (QStringList {"Scan", "Cancel"}));

    fakeDialogs.alertAnswers = {AlertAnswer {0, {}}};
    StorageResultsWindow::confirmScan(services());
    EXPECT_NE(service.scan().progress(), nullptr);
    ASSERT_NE(StorageResultsWindow::current(), nullptr);
    EXPECT_EQ(foreground.depth(), 1);
    // The scan just started must end before the fixture takes the home folder away.
    service.waitUntilIdle();
}

// Closing the window gives back its foreground hold but leaves the scan's progress in place.
TEST_F(StorageResultsTest, OneWindowThatLeavesTheScanRunningWhenClosed)
{
    StorageResultsWindow* window = StorageResultsWindow::show(services());
    // A second show() returns the same window and adds nothing to the foreground depth.
    EXPECT_EQ(StorageResultsWindow::show(services()), window);
    EXPECT_EQ(foreground.depth(), 1);
    EXPECT_EQ(window->windowTitle(), "Home Folder");
    EXPECT_EQ(window->size(), QSize(380, 300));

    file(QStringLiteral("A/f"), 10);
    service.startScan();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(StorageResultsWindow::current(), nullptr);
    EXPECT_EQ(foreground.depth(), 0);
    EXPECT_NE(service.scan().progress(), nullptr);
    service.waitUntilIdle();
    QCoreApplication::sendPostedEvents();

    // A new window shows the state as it is now.
    window = StorageResultsWindow::show(services());
    QList<QAbstractButton*> rows;
    // The result's rows are buttons but not push buttons, which tells them apart from the window's
    // ordinary buttons.
    for (QAbstractButton* button : visible<QAbstractButton>(*window)) {
        if (!qobject_cast<QPushButton*>(button))
            rows << button;
    }
    // The home holds a single folder, "A", so there is one row.
    EXPECT_EQ(rows.size(), 1);
}

// Builds a home with a known largest folder, an empty one, a loose file and a name full of special
// characters.
TEST_F(StorageResultsTest, BarsAreSizedAgainstTheLargestAndRowsShowTheirFolder)
{
    file(QStringLiteral("Big/f"), 80 * 1024);
    file(QStringLiteral("Half/f"), 40 * 1024);
    QDir(home.path()).mkdir(QStringLiteral("Empty"));
    // Files lying directly in the home are gathered in one row, "Other files".
    file(QStringLiteral("loose"), 4096);
    // The "%1" and the tag must come through unchanged, neither filled in as a placeholder nor
    // read as markup. This folder holds 10 bytes yet is expected ahead of the 4096 loose ones, so
    // the order is not simply that of file lengths.
    file(QStringLiteral("%1 <b>x/f"), 10);
    scanToTheEnd();
    StorageResultsWindow* window = StorageResultsWindow::show(services());

    QStringList names;
    QList<double> fractions;
    for (ProgressCapsule* bar : visible<ProgressCapsule>(*window))
        fractions << bar->fraction();
    for (ElidedLabel* label : visible<ElidedLabel>(*window))
        names << label->text();
    EXPECT_EQ(names, (QStringList {"Big", "Half", "%1 <b>x", "Other files", "Empty"}));
    ASSERT_EQ(fractions.size(), 5);
    EXPECT_DOUBLE_EQ(fractions.at(0), 1.0);
    // Half of the largest: 40 KiB over 80 KiB. An empty folder has a bar of zero length.
    EXPECT_DOUBLE_EQ(fractions.at(1), 0.5);
    EXPECT_DOUBLE_EQ(fractions.at(4), 0.0);

    QList<QAbstractButton*> rows;
    for (QAbstractButton* button : visible<QAbstractButton>(*window)) {
        if (!qobject_cast<QPushButton*>(button))
            rows << button;
    }
    ASSERT_EQ(rows.size(), 5);
    // Row 3 is "Other files", which has no folder of its own, so it reveals the home folder
    // itself.
    rows.at(3)->click();
    EXPECT_EQ(workspace.revealedFiles,
        QStringList {QString::fromUtf8(QUrl::fromLocalFile(home.path()).toEncoded())});
}

// With the keyboard and a screen reader: the window opens on the first row with its ring drawn; each
// row is a button read by what it shows, describes what pressing it does, goes on to its neighbour
// by the arrows and shows its folder on Space, Return or the press action.
TEST_F(StorageResultsTest, RowsAreNamedAndWalkedAndPressedByKeys)
{
    file(QStringLiteral("Big/f"), 80 * 1024);
    file(QStringLiteral("Half/f"), 40 * 1024);
    file(QStringLiteral("loose"), 4096);
    scanToTheEnd();
    StorageResultsWindow* window = StorageResultsWindow::show(services());
    // Keyboard focus, and with it the ring, is given only in an active window.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QList<QAbstractButton*> rows;
    for (QAbstractButton* button : visible<QAbstractButton>(*window)) {
        if (!qobject_cast<QPushButton*>(button))
            rows << button;
    }
    ASSERT_EQ(rows.size(), 3);
    // A row may have no ring at all, so a null result counts as not shown.
    const auto ringShown = [](QWidget* row) {
        const FocusRing* ring = FocusRing::of(row);
        return ring && ring->isVisible();
    };
    // Nothing has set the focus so far; the window itself has to put it on the first row.
    ASSERT_EQ(QApplication::focusWidget(), rows.at(0));
    EXPECT_TRUE(ringShown(rows.at(0)));

    const QString names[] = {QStringLiteral("Big"), QStringLiteral("Half"), QStringLiteral("Other files")};
    const quint64 sizes[] = {80 * 1024, 40 * 1024, 4096};
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(rows.at(i));
        ASSERT_NE(face, nullptr);
        SCOPED_TRACE(face->text(QAccessible::Name).toStdString());
        EXPECT_EQ(face->role(), QAccessible::Button);
        EXPECT_TRUE(face->state().focusable);
        const QString name = face->text(QAccessible::Name);
        // The name a screen reader gets starts with the folder and ends with the size as the
        // application formats it.
        EXPECT_TRUE(name.startsWith(names[i] + QStringLiteral(", "))) << name.toStdString();
        EXPECT_TRUE(name.endsWith(ByteCountFormat::file(sizes[i]))) << name.toStdString();
        EXPECT_EQ(face->text(QAccessible::Description), "Show in File Manager");
    }

    // The steps build on each other: each starts from the row where the one before left the focus,
    // so their order matters. Arrows stop at both ends instead of wrapping round, and left and
    // right act like up and down.
    const struct {
        const char* keys;
        Qt::Key key;
        int focused; // the row with the keyboard afterwards, -1 for none
        int revealed; // the row shown in the file manager, -1 for none
    } steps[] = {
        {"Up at the first row stays", Qt::Key_Up, 0, -1},
        {"Down", Qt::Key_Down, 1, -1},
        {"Right", Qt::Key_Right, 2, -1},
        {"Down at the last row stays", Qt::Key_Down, 2, -1},
        {"Left", Qt::Key_Left, 1, -1},
        {"Space", Qt::Key_Space, 1, 1},
        {"Up", Qt::Key_Up, 0, -1},
        {"Return", Qt::Key_Return, 0, 0},
        {"Tab from the last row leaves the rows", Qt::Key_Tab, -1, -1},
    };
    // Setting the focus on a widget that has it does nothing, so it goes to the last row and back
    // to reach the first with a Tab reason.
    rows.at(2)->setFocus(Qt::TabFocusReason);
    rows.at(0)->setFocus(Qt::TabFocusReason);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.keys);
        // The step before ends on row 0, while this one has to leave from the last row.
        if (step.key == Qt::Key_Tab)
            rows.at(2)->setFocus(Qt::TabFocusReason);
        // Cleared for each step, so the count below is that step's alone.
        workspace.revealedFiles.clear();
        QTest::keyClick(QApplication::focusWidget(), step.key);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(rows.at(i)->hasFocus(), i == step.focused) << i;
            EXPECT_EQ(ringShown(rows.at(i)), i == step.focused) << i;
        }
        if (step.focused < 0) {
            // No row has the focus any more; it has moved on to one of the window's push buttons.
            EXPECT_TRUE(qobject_cast<QPushButton*>(QApplication::focusWidget()));
        }
        EXPECT_EQ(workspace.revealedFiles.size(), step.revealed < 0 ? 0 : 1);
    }

    // The press action shows the row's folder as a click does (Qt animates the press first).
    workspace.revealedFiles.clear();
    QAccessibleInterface* half = QAccessible::queryAccessibleInterface(rows.at(1));
    ASSERT_TRUE(half->actionInterface());
    half->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !workspace.revealedFiles.isEmpty(); }, patienceMs));
    ASSERT_EQ(workspace.revealedFiles.size(), 1);
    // Only the end of the URL is compared, since the temporary folder's path differs from run to
    // run.
    EXPECT_TRUE(workspace.revealedFiles.at(0).endsWith(QStringLiteral("/Half")))
        << workspace.revealedFiles.at(0).toStdString();
}

// Every page keeps the window's margins: nothing touches the title bar or the window's sides.
TEST_F(StorageResultsTest, EveryPageKeepsClearOfTheWindowsEdges)
{
    StorageResultsWindow* window = StorageResultsWindow::show(services());
    const auto checkMargins = [&](const char* page) {
        SCOPED_TRACE(page);
        // Applies a pending layout now, so the positions read below are those of the current page.
        window->layout()->activate();
        const QRect inner = window->rect().marginsRemoved(QMargins(StorageResultsView::padding,
            StorageResultsView::padding, StorageResultsView::padding, StorageResultsView::padding));
        int shown = 0;
        for (QWidget* widget : visible<QWidget>(*window)) {
            // Only widgets without children are measured, because a container may rightly fill the
            // whole window.
            if (widget->findChildren<QWidget*>().isEmpty()) {
                ++shown;
                const QRect at(widget->mapTo(window, QPoint(0, 0)), widget->size());
                EXPECT_TRUE(inner.contains(at)) << widget->metaObject()->className();
            }
        }
        // Without this, a page with no visible widgets would pass.
        EXPECT_GT(shown, 0);
    };
    // The same window is checked twice; finishing the scan switches its page.
    checkMargins("before a scan");
    file(QStringLiteral("Big/f"), 80 * 1024);
    scanToTheEnd();
    checkMargins("the result");
}

// "Library" is named, in the question and the results, only where the home folder has one: on
// Linux it is there only when someone made it.
TEST_F(StorageResultsTest, AnEmptyHomeShowsTheFooterAndLibraryOnlyWhereThereIsOne)
{
    // The expected time comes from the manual clock, which nothing here moves, so one text serves
    // both rounds.
    const QString scanned
        = "Scanned " + QLocale().toString(clock.now().toLocalTime().time(), QLocale::ShortFormat);
    // The round without the folder must come first, since "Library" stays once it is made.
    for (const bool library : {false, true}) {
        SCOPED_TRACE(library);
        if (library)
            QDir(home.path()).mkdir(QStringLiteral("Library"));
        // The question is refused because only its wording matters here; scanToTheEnd() starts the
        // scan itself.
        fakeDialogs.alertAnswers = {AlertAnswer {1, {}}};
        StorageResultsWindow::confirmScan(services());
        ASSERT_FALSE(fakeDialogs.alerts.isEmpty());
        // Alerts pile up over both rounds, so the last one belongs to this round.
        EXPECT_EQ(fakeDialogs.alerts.constLast().informativeText.contains(QStringLiteral("except Library")),
            library);

        scanToTheEnd();
        StorageResultsWindow* window = StorageResultsWindow::show(services());
        QStringList texts;
        for (QLabel* label : visible<QLabel>(*window))
            texts << label->text();
        const QStringList expected = library ? QStringList {QStringLiteral("Library (not scanned)"), scanned}
                                             : QStringList {scanned};
        EXPECT_EQ(texts, expected);
        // "Library" is mentioned in a plain label and gets no row, so there are no elided labels
        // in either round.
        EXPECT_TRUE(visible<ElidedLabel>(*window).isEmpty());
        // Deleted so that the next round's show() builds a new window instead of returning this
        // one.
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Looks at the progress page of an empty home, where there is nothing to count.
TEST_F(StorageResultsTest, ProgressNamesTheEntryOnceAndCountsOverAtLeastOne)
{
    service.startScan();
    StorageResultsWindow* window = StorageResultsWindow::show(services());
    const QList<ElidedLabel*> current = visible<ElidedLabel>(*window);
    ASSERT_EQ(current.size(), 1);
    EXPECT_EQ(current.at(0)->text(), "Scanning Home…");
    const QList<QProgressBar*> bars = visible<QProgressBar>(*window);
    ASSERT_EQ(bars.size(), 1);
    // With a maximum of 0, equal to its minimum, a QProgressBar would show a busy indicator, so
    // the total is kept at 1 or more.
    EXPECT_EQ(bars.at(0)->maximum(), 1);
    EXPECT_EQ(bars.at(0)->value(), 0);
    // Lets the scan end before the fixture's members are destroyed.
    service.waitUntilIdle();
}

} // namespace pelvane
