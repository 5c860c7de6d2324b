/*
 * Checks the countdown from its text formatting up to its tile, context menu and editor window, on
 * a clock and scheduler that the tests move by hand. The first test calls the formatter directly.
 * The rest put one countdown item in a dock model, build views from a context taken from that
 * model, and read the results back from the stored settings. makeItem therefore has to run before
 * context, settings or menuTexts. Closed editors go away through deferred deletion, so the tests
 * flush that event before they check that a window is gone.
 */
#include "widgets/time/CountdownEditorWindow.h"
#include "widgets/time/CountdownMenu.h"
#include "widgets/time/CountdownSettings.h"
#include "widgets/time/CountdownWidget.h"

#include "core/time/IsoInstant.h"
#include "model/DockModelFixture.h"
#include "support/GermanMarkingTranslator.h"
#include "support/Snapshot.h"
#include "support/TileFit.h"
#include "support/UnmarkedTexts.h"
#include "widgets/kit/SymbolView.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

using namespace pelvane;
using namespace pelvane::testing;
using namespace std::chrono_literals;

namespace {

// Seconds round up to whole minutes first, and the minutes are then split into units. So 3570 s is
// 59.5 minutes, becomes 60 and reads "1h 0m", and 86,370 s becomes 1440 minutes and reads "1d 0h".
// From a day up the minutes are dropped: 2 days, 3 hours and 59 minutes still read "2d 3h". Zero
// and past targets both read "Now".
TEST(CountdownSettings, MinutesRoundUpAndHoursAndDaysTruncate)
{
    const QDateTime now(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    const struct {
        qint64 seconds;
        const char* text;
        const char* lead;
        // Empty when the text has a single part, as with bare minutes and "Now".
        std::optional<const char*> rest;
    } cases[] = {
        {1, "1m", "1m", {}},
        {30, "1m", "1m", {}},
        {45 * 60, "45m", "45m", {}},
        {3570, "1h 0m", "1h", "0m"},
        {3600, "1h 0m", "1h", "0m"},
        {2 * 3600 + 5 * 60, "2h 5m", "2h", "5m"},
        {5 * 3600 + 20 * 60, "5h 20m", "5h", "20m"},
        {86'370, "1d 0h", "1d", "0h"},
        {2 * 86'400 + 3 * 3600 + 10 * 60, "2d 3h", "2d", "3h"},
        {2 * 86'400 + 3 * 3600 + 59 * 60, "2d 3h", "2d", "3h"},
        {0, "Now", "Now", {}},
        {-90, "Now", "Now", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const QDateTime target = now.addSecs(c.seconds);
        EXPECT_EQ(CountdownSettings::remainingText(now, target), QString::fromLatin1(c.text));
        const CountdownSettings::Parts parts = CountdownSettings::remainingParts(now, target);
        EXPECT_EQ(parts.lead, QString::fromLatin1(c.lead));
        // An absent rest has to come back as nullopt; an empty string would not compare equal.
        EXPECT_EQ(parts.rest, c.rest ? std::optional(QString::fromLatin1(*c.rest)) : std::nullopt);
    }
}

// A countdown item in a model on the manual clock.
class CountdownViewsTest : public DockModelTest {
protected:
    std::unique_ptr<DockModel> model;
    // The item as it was handed to the model. Later edits land in the model's layout, so tests use
    // this copy for its id and read settings through settings().
    DockItem item;

    void makeItem(QMap<QString, QString> settings = {})
    {
        item = widgetItem(WidgetKind::countdown, std::move(settings));
        model = makeModel({item});
    }
    void TearDown() override
    {
        // Editors left open by a test close with it.
        if (auto* editor = CountdownEditorWindow::find(item.id)) {
            // Rejecting leaves the window's deletion posted, and no event loop runs here to
            // deliver it. Flushing it now destroys the editor while the fixture's model still
            // exists.
            editor->reject();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    WidgetContext context(DockEdge edge = DockEdge::bottom) const
    {
        // make yields a context for the item as it is stored now, so a context taken before a
        // setting changed should not be reused. The size depends on the edge and is worked out
        // again after the edge is replaced.
        WidgetContext c = WidgetContext::make(*model->layout().findItem(item.id), *model);
        c.edge = edge;
        c.size = size(c.unit, c.style, edge);
        return c;
    }
    // Returns a copy, so a test can keep one and compare it with the state after an edit.
    QMap<QString, QString> settings() const { return model->layout().findItem(item.id)->settings; }
    // Measured from the manual clock, so a tile built before time moves reads "2h 5m".
    QString inTwoHours() const { return IsoInstant::format(clock.now().addSecs(2 * 3600 + 5 * 60)); }
    QStringList menuTexts() const
    {
        QMenu menu;
        // Builds the menu anew on each call, so the list reflects the settings at that moment. An
        // entry without text, such as a separator, contributes the empty string seen in the
        // expected lists.
        CountdownMenu {context()}.addTo(menu);
        QStringList texts;
        for (QAction* entry : menu.actions())
            texts << entry->text();
        return texts;
    }
};

TEST_F(CountdownViewsTest, TheTileShowsTheTimeLeftOrAsksForADate)
{
    makeItem({{CountdownSettings::titleKey, "Launch"}, {CountdownSettings::targetKey, inTwoHours()}});
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
        SCOPED_TRACE(rawName(edge).toStdString());
        CountdownWidget tile(context(edge));
        tile.resize(tile.context().size.toSize());
        saveSnapshot(renderWidget(tile, Qt::white), rawName(edge));
        // A horizontal dock has room for both parts on one line; at the side edges the lead and
        // the rest take a line each.
        EXPECT_EQ(tile.lines(),
            isHorizontal(edge) ? (QStringList {"2h 5m", "Launch"}) : (QStringList {"2h", "5m", "Launch"}));
        EXPECT_TRUE(tile.symbol()->color().has_value());
    }

    // With a space in place of the T and no zone, this value is not read as a target, so the tile
    // falls back to asking for a date although the key is set. The emptied title gives way to the
    // default name in the same step.
    model->setSetting(QStringLiteral("2025-06-01 08:30"), CountdownSettings::targetKey, item.id);
    model->setSetting(QString(), CountdownSettings::titleKey, item.id);
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::right}) {
        CountdownWidget tile(context(edge));
        EXPECT_EQ(tile.lines(), (QStringList {"Countdown", "Set a date"}));
        EXPECT_FALSE(tile.symbol()->color().has_value());
    }
    EXPECT_EQ(CountdownSettings::title(context()), QStringLiteral("Countdown"));
}

TEST_F(CountdownViewsTest, AnUnsetTileAndABottomTileReadWholeOnEveryEdgeAndSize)
{
    makeItem();
    for (const bool set : {false, true}) {
        // The unset round has to come first, because the target written here stays in the model
        // for the rest of the test.
        if (set)
            model->setSetting(inTwoHours(), CountdownSettings::targetKey, item.id);
        for (const double unit : {32.0, 64.0}) {
            for (const DockEdge edge : {DockEdge::left, DockEdge::bottom, DockEdge::right}) {
                // With a target set, the check covers the bottom edge alone.
                if (set && !isHorizontal(edge))
                    continue;
                SCOPED_TRACE(
                    QStringLiteral("%1 at %2, %3").arg(rawName(edge)).arg(unit).arg(set).toStdString());
                WidgetContext c = context(edge);
                c.unit = unit;
                // The size made by context() belongs to the default unit, so it is computed again
                // for the unit under test.
                c.size = size(unit, c.style, edge);
                CountdownWidget tile(c);
                tile.resize(c.size.toSize());
                tile.show();
                ASSERT_TRUE(tile.readout());
                EXPECT_EQ(tile.readout()->titleFont(), set ? c.titleFont() : c.headlineFont());
                // cutParts lists the parts that do not fit, so an empty list means that every line
                // and the symbol are readable in full.
                EXPECT_EQ(cutParts(tile, *tile.readout(), tile.lines(), tile.symbol()), QStringList {});
                saveSnapshot(renderWidget(tile, Qt::white),
                    QStringLiteral("%1-%2-%3").arg(rawName(edge)).arg(unit).arg(set ? "set" : "unset"));
            }
        }
    }
}

TEST_F(CountdownViewsTest, TheTileTicksEveryHalfMinuteOnlyWhileShownAndFollowsItsSettings)
{
    // 90 s is one and a half minutes and rounds up to "2m". After 30 s exactly 60 s remain, which
    // is "1m", and one more minute reaches zero, which is "Now". Nothing refreshes the tile by
    // hand, so the changes must come from its own ticks.
    makeItem({{CountdownSettings::targetKey, IsoInstant::format(clock.now().addSecs(90))}});
    CountdownWidget tile(context());
    EXPECT_FALSE(tile.isTicking());
    tile.resize(tile.context().size.toSize());
    tile.show();
    EXPECT_TRUE(tile.isTicking());
    EXPECT_EQ(tile.lines().first(), QStringLiteral("2m"));
    scheduler.advance(30s);
    EXPECT_EQ(tile.lines().first(), QStringLiteral("1m"));
    scheduler.advance(1min);
    EXPECT_EQ(tile.lines().first(), QStringLiteral("Now"));
    // A tap with a target opens nothing.
    QTest::mouseClick(&tile, Qt::LeftButton);
    EXPECT_EQ(CountdownEditorWindow::find(item.id), nullptr);
    tile.hide();
    EXPECT_FALSE(tile.isTicking());
}

TEST_F(CountdownViewsTest, ClearIsOfferedForAReadableTargetAndRemovesOnlyIt)
{
    // "someday" cannot be read as an instant, so the item counts as having no target and Clear is
    // left out.
    makeItem({{CountdownSettings::titleKey, "Trip"}, {CountdownSettings::targetKey, "someday"}});
    EXPECT_EQ(menuTexts(), (QStringList {QStringLiteral("Edit…"), ""}));

    model->setSetting(inTwoHours(), CountdownSettings::targetKey, item.id);
    EXPECT_EQ(menuTexts(), (QStringList {QStringLiteral("Edit…"), "Clear", ""}));
    QMenu menu;
    CountdownMenu {context()}.addTo(menu);
    // Index 1 is Clear, after Edit, as the list checked above shows.
    menu.actions()[1]->trigger();
    EXPECT_EQ(settings(), (QMap<QString, QString> {{CountdownSettings::titleKey, "Trip"}}));
}

TEST_F(CountdownViewsTest, AnUnsetTileOpensOneEditorWhoseUntouchedSaveReadsOneDay)
{
    // The missing zone suffix makes this target unreadable, so the tile is treated as unset and a
    // click opens the editor.
    makeItem({{CountdownSettings::targetKey, "2025-06-01T08:30:00"}});
    CountdownWidget tile(context());
    // The simulated click lands in the middle of the widget, so the tile needs its real size
    // first.
    tile.resize(tile.context().size.toSize());
    QTest::mouseClick(&tile, Qt::LeftButton);
    CountdownEditorWindow* editor = CountdownEditorWindow::find(item.id);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Countdown"));
    EXPECT_EQ(editor->size(), CountdownEditorWindow::windowSize);
    EXPECT_EQ(editor->titleField()->placeholderText(), QStringLiteral("Countdown"));
    EXPECT_TRUE(editor->dateField()->displayFormat().contains(QLatin1String("yyyy")));
    EXPECT_EQ(foreground.depth(), 1);
    // Showing it again brings the same window forward and counts nothing more.
    EXPECT_EQ(CountdownEditorWindow::show(context()), editor);
    EXPECT_EQ(foreground.depth(), 1);

    editor->titleField()->setText(QStringLiteral(" \tLaunch day \t"));
    // Return in the title field saves and closes, with the date field left as the editor filled it
    // in.
    QTest::keyClick(editor->titleField(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CountdownEditorWindow::find(item.id), nullptr);
    EXPECT_EQ(foreground.depth(), 0);
    // Spaces and tabs are trimmed at both ends, while the space between the words stays.
    EXPECT_EQ(settings().value(CountdownSettings::titleKey), QStringLiteral("Launch day"));
    const QString target = settings().value(CountdownSettings::targetKey);
    // The target is stored in UTC with whole seconds and a closing Z.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}Z$"))
                    .match(target)
                    .hasMatch())
        << target.toStdString();
    // "1d 0h" needs more than 23 h 59 min left, since minutes round up, and at most 24 h 59 min.
    // The date offered by default must fall in that span.
    EXPECT_EQ(CountdownWidget(context()).lines().first(), QStringLiteral("1d 0h"));
}

TEST_F(CountdownViewsTest, CancelEscapeAndTheCloseButtonWriteNothing)
{
    makeItem({{CountdownSettings::titleKey, "Keep"}});
    // A copy taken before any editor opens, compared after all three ways of closing.
    const QMap<QString, QString> before = settings();
    const std::function<void(CountdownEditorWindow&)> ways[] = {
        [](CountdownEditorWindow& editor) { editor.reject(); },
        [](CountdownEditorWindow& editor) { QTest::keyClick(editor.titleField(), Qt::Key_Escape); },
        [](CountdownEditorWindow& editor) { editor.close(); },
    };
    for (const auto& close : ways) {
        CountdownEditorWindow* editor = CountdownEditorWindow::show(context());
        ASSERT_NE(editor, nullptr);
        // From the second round on, this also shows that the "Changed" typed in the round before
        // was not stored.
        EXPECT_EQ(editor->titleField()->text(), QStringLiteral("Keep"));
        editor->titleField()->setText(QStringLiteral("Changed"));
        close(*editor);
        // The old window must really be gone before the next round calls show, which would
        // otherwise be able to hand back an editor that is still open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(CountdownEditorWindow::find(item.id), nullptr);
        EXPECT_EQ(foreground.depth(), 0);
    }
    EXPECT_EQ(settings(), before);
}

TEST_F(CountdownViewsTest, SavingASpacesOnlyTitleRemovesIt)
{
    makeItem({{CountdownSettings::titleKey, "Old"}});
    CountdownEditorWindow* editor = CountdownEditorWindow::show(context());
    editor->titleField()->setText(QStringLiteral("   "));
    editor->save();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The title trims down to nothing, and the key is removed instead of being stored empty.
    EXPECT_FALSE(settings().contains(CountdownSettings::titleKey));
    // Saving writes the date as well, even though the test did not touch it and the item started
    // without one.
    EXPECT_TRUE(CountdownSettings::target(context()).has_value());
}

TEST_F(CountdownViewsTest, EveryTextOfTheEditorIsTranslatable)
{
    makeItem({{CountdownSettings::titleKey, "Launch"}});
    for (const Marking marking : markings) {
        SCOPED_TRACE(markingName(marking));
        // Held in a variable so that it outlives the editor's construction and the walk over its
        // texts.
        const auto translator = markingTranslator(marking);
        CountdownEditorWindow* editor = CountdownEditorWindow::show(context());
        ASSERT_NE(editor, nullptr);
        // The item's own title is user data and stays untranslated, so it is exempt from the
        // search.
        UnmarkedTexts texts({QStringLiteral("Launch")});
        EXPECT_TRUE(texts.walk(*editor).found().isEmpty()) << texts.found().join(u'\n').toStdString();
        editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
