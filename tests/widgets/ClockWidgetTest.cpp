/*
 * Checks what ClockWidget shows and when it changes it. Some tests hand the static texts() a
 * context and a local date-time and compare strings; the others build a tile, directly or through
 * a WidgetHost, and let a manual clock and scheduler stand for time. scheduler.advance() moves
 * that clock and runs the ticks that fall due, so nothing waits for real seconds except the
 * repaint test. Formatting follows the current locale, so a ScopedLocale has to be alive before
 * the texts are made. Tests that expect exact times depend on the start time set just before or in
 * the fixture.
 */
#include "widgets/time/ClockWidget.h"

#include "dock/window/DockPanel.h"
#include "model/DockModelFixture.h"
#include "support/FakePanelWindowSystem.h"
#include "support/ManualScheduler.h"
#include "support/ScopedLocale.h"
#include "support/Snapshot.h"
#include "support/WidgetContexts.h"
#include "widgets/host/WidgetHost.h"
#include "widgets/kit/Accessibility.h"
#include "widgets/kit/AnalogClockFace.h"
#include "widgets/kit/WidgetReadout.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

using namespace std::chrono_literals;
using testing::DockModelTest;
using testing::widgetItem;

// These strings are both the style ids a context carries and the values stored under the "style"
// setting, so the tests use them in either place.
const QString analog = QStringLiteral("analog");
const QString digital = QStringLiteral("digital");
const QString seconds = QStringLiteral("seconds");

// The day is fixed because the expected date strings, such as "Mon, Jan 5" and "Mo., 5. Jan.", are
// written for it. A test that crosses midnight has to add seconds to a result instead of asking
// for a later hour.
QDateTime local(int hour, int minute, int second)
{
    return QDateTime(QDate(2026, 1, 5), QTime(hour, minute, second), Qt::LocalTime); // a Monday
}

// The default unit of 48 is the usual tile size; the layout test passes 32 as well to cover the
// smallest one.
WidgetContext clockContext(DockEdge edge, const QString& styleID, double unit = 48)
{
    return widgetContext(WidgetKind::clock, edge, unit, style(WidgetKind::clock, styleID));
}

// Locale data spells the space before the marker as a plain or a narrow no-break space.
QString plain(QString text)
{
    // Only U+202F is replaced. An ordinary space passes through, so both spellings end up equal to
    // "9:05 PM".
    return text.replace(QChar(0x202f), u' ');
}

TEST(ClockWidget, TheAmPmMarkerShowsOnlyOnABottomDockInATwelveHourLocale)
{
    // An evening hour tells the two clocks apart: 21:05 has to read 9:05 in en_US and 21:05 in
    // de_DE. A morning hour would look much the same in both.
    const QDateTime evening = local(21, 5, 7);
    for (const char* locale : {"en_US", "de_DE"}) {
        const ScopedLocale scoped(locale);
        for (const DockEdge edge : {DockEdge::bottom, DockEdge::left, DockEdge::right}) {
            for (const QString& id : {analog, digital, seconds}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(locale, rawName(edge), id).toStdString());
                const QString time = plain(ClockWidget::texts(clockContext(edge, id), evening).time);
                // The QByteArray makes this a comparison of contents; two const char pointers
                // would be compared by address.
                const bool marker = QByteArray(locale) == "en_US" && edge == DockEdge::bottom;
                EXPECT_EQ(time.contains(QStringLiteral("PM")), marker) << time.toStdString();
                // The hour stays on the twelve-hour clock without its marker.
                EXPECT_TRUE(time.startsWith(QByteArray(locale) == "en_US" ? u"9:05" : u"21:05"));
            }
        }
    }
}

// A screen reader hears the whole time wherever the tile shows it without its marker: "9:05" alone
// could be the morning's.
TEST(ClockWidget, AScreenReaderHearsTheAmPmMarkerOnEveryEdge)
{
    const QDateTime evening = local(21, 5, 7);
    const struct {
        const char* locale;
        QString id;
        const char* spoken;
    } cases[] = {
        {"en_US", analog, "9:05 PM, Mon, Jan 5"},
        {"en_US", digital, "9:05 PM, Mon, Jan 5"},
        {"en_US", seconds, "9:05:07 PM, Mon, Jan 5"},
        {"de_DE", digital, "21:05, Mo., 5. Jan."},
        {"de_DE", seconds, "21:05:07, Mo., 5. Jan."},
    };
    // The clock gets the same instant in UTC. Where the system zone is not UTC, the tile has to
    // turn it back into local time for 9:05 PM to come out.
    ManualClock clock(evening.toUTC());
    ManualScheduler scheduler {clock};
    for (const auto& c : cases) {
        const ScopedLocale scoped(c.locale);
        for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.locale, rawName(edge), c.id).toStdString());
            // The spoken text is the same on both edges, although on the left one the visible time
            // has lost its marker.
            EXPECT_EQ(plain(ClockWidget::texts(clockContext(edge, c.id), evening).spoken), c.spoken);
        }
        // The built tile is checked on the left edge, where spoken and visible time differ. The
        // join would put a "|" between two texts, so equality also shows that the tile offers
        // exactly one.
        ClockWidget tile(clockContext(DockEdge::left, c.id), clock, scheduler);
        EXPECT_EQ(plain(Accessibility::shownTexts(&tile).join(u'|')), c.spoken);
    }
}

TEST(ClockWidget, ShowsTheTimeAndDateInTheLocalesOwnFormat)
{
    // A one-digit hour brings out each locale's padding: de_DE and en_GB write 09:05, en_US and
    // ja_JP write 9:05.
    const QDateTime morning = local(9, 5, 7);
    const struct {
        const char* locale;
        const char* time;
        const char* withSeconds;
        const char* date;
    } cases[] = {
        {"en_US", "9:05 AM", "9:05:07 AM", "Mon, Jan 5"},
        {"de_DE", "09:05", "09:05:07", "Mo., 5. Jan."},
        {"en_GB", "09:05", "09:05:07", "Mon, 5 Jan"},
        {"ja_JP", "9:05", "9:05:07", "1月5日(月)"},
        // The C locale's short time carries seconds; the clock shows them only when asked to.
        {"C", "09:05", "09:05:07", "Mon, 5 Jan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const ScopedLocale scoped(c.locale);
        // On the bottom dock the en_US time keeps its marker, so the whole locale format can be
        // compared.
        const ClockWidget::Texts shown = ClockWidget::texts(clockContext(DockEdge::bottom, analog), morning);
        EXPECT_EQ(plain(shown.time), QString::fromUtf8(c.time));
        EXPECT_EQ(shown.date, QString::fromUtf8(c.date));
        // The separate seconds text belongs to the side dock's seconds column. On the bottom dock
        // the seconds style puts them into the time itself, as the next check shows.
        EXPECT_EQ(shown.seconds, std::nullopt);
        EXPECT_EQ(plain(ClockWidget::texts(clockContext(DockEdge::bottom, seconds), morning).time),
            QString::fromUtf8(c.withSeconds));
    }
}

TEST(ClockWidget, TheSideDockSecondsColumnAlwaysShowsTwoDigits)
{
    const ScopedLocale scoped("en_US");
    // On a side dock the time is split: 21:41:05 gives the time "9:41" and the seconds ":05". The
    // colon belongs to the seconds text, and 5 and 0 need a leading zero.
    const struct {
        int second;
        const char* text;
    } cases[] = {{5, ":05"}, {0, ":00"}, {59, ":59"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        const ClockWidget::Texts shown
            = ClockWidget::texts(clockContext(DockEdge::left, seconds), local(21, 41, c.second));
        EXPECT_EQ(shown.time, QStringLiteral("9:41"));
        EXPECT_EQ(shown.seconds, QString::fromLatin1(c.text));
        EXPECT_EQ(shown.date, QStringLiteral("Mon, Jan 5"));
    }
}

// Every layout shows the whole time and the whole date line, at the smallest and the usual size, in
// a long and a short locale: beside the dial a wide interface font (DejaVu Sans) shrinks "10:09 AM"
// further than 70 % rather than cut its marker. The usual size is saved as one picture per locale.
TEST(ClockWidget, EveryLayoutShowsTheWholeTimeAndDate)
{
    const QColor backdrop(236, 236, 240); // a light bar
    ManualClock clock(local(10, 9, 30));
    ManualScheduler scheduler(clock);
    for (const char* locale : {"en_US", "de_DE"}) {
        const ScopedLocale scoped(locale);
        // Three columns of 200 pixels, one per style, and two rows of 120, one per edge, make a
        // sheet of 600 by 240.
        QImage sheet(3 * 200, 2 * 120, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(backdrop);
        QPainter painter(&sheet);
        for (const double unit : {32.0, 48.0}) {
            for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
                // The column starts again at 0 for each edge, so the third style lands at x = 2 *
                // 200 + 10 = 410 in both rows.
                for (int column = 0; const QString& id : {analog, digital, seconds}) {
                    SCOPED_TRACE(
                        QStringLiteral("%1 %2 %3 %4").arg(locale, rawName(edge), id).arg(unit).toStdString());
                    ClockWidget widget(clockContext(edge, id, unit), clock, scheduler);
                    // No host sizes this tile, so it takes the size its own context asks for
                    // before it is drawn and measured.
                    widget.resize(widget.context().size.toSize());
                    const QImage image = renderWidget(widget, backdrop);
                    // Both sizes are checked below, but only one is drawn; the smaller tiles would
                    // otherwise land on the same places of the sheet.
                    if (unit == 48)
                        painter.drawImage(QPoint(column * 200 + 10, isHorizontal(edge) ? 10 : 130), image);
                    ++column;
                    for (WidgetReadout* readout : widget.findChildren<WidgetReadout*>()) {
                        const WidgetContext& c = widget.context();
                        // fit() is asked again with the readout's own text, font, width and
                        // smallest scale. One line equal to the whole title means it was neither
                        // wrapped nor cut.
                        const auto title = WidgetReadout::fit(readout->title(), c.titleFont(),
                            readout->width(), 1, readout->titleMinimumScale());
                        EXPECT_EQ(title.lines, QStringList {readout->title()});
                        const QString caption = readout->caption().value_or(QString());
                        const auto date = WidgetReadout::fit(caption, c.captionFont(), readout->width());
                        EXPECT_EQ(date.lines, QStringList {caption});
                    }
                }
            }
        }
        saveSnapshot(sheet, QString::fromLatin1(locale));
    }
}

class ClockWidgetModelTest : public DockModelTest {
protected:
    // Runs before each test body, so hosts made there start at 9:05:07, three seconds before the
    // next ten-second step.
    ClockWidgetModelTest() { clock.setNow(local(9, 5, 7)); }
};

TEST_F(ClockWidgetModelTest, TheStyleComesFromTheStyleSettingThenTheLegacySize)
{
    // A style setting wins over the size even when its value is unknown: "bogus" with "large"
    // gives analog, not seconds. The size counts only when no style is set at all, and then small
    // means digital, medium analog and large seconds.
    const struct {
        std::optional<const char*> style;
        std::optional<const char*> size;
        QString shown;
    } cases[] = {
        {std::nullopt, std::nullopt, analog},
        {"digital", std::nullopt, digital},
        {"seconds", std::nullopt, seconds},
        {"bogus", std::nullopt, analog},
        {std::nullopt, "small", digital},
        {std::nullopt, "medium", analog},
        {std::nullopt, "large", seconds},
        {"digital", "large", digital},
        {"bogus", "large", analog},
    };
    auto model = makeModel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        QMap<QString, QString> settings;
        // An absent key and an unknown value are different cases, so nothing is inserted for
        // nullopt.
        if (c.style)
            settings.insert(QStringLiteral("style"), QString::fromLatin1(*c.style));
        if (c.size)
            settings.insert(QStringLiteral("size"), QString::fromLatin1(*c.size));
        WidgetHost placeholder(widgetItem(WidgetKind::clock, settings), *model);
        auto* view = dynamic_cast<ClockWidget*>(placeholder.view());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->context().style.id, c.shown);
        EXPECT_EQ(view->dial() != nullptr, c.shown == analog);
        // Only the seconds style needs a tick each second; the other two get by with one every
        // ten.
        EXPECT_EQ(view->period(), c.shown == seconds ? 1s : 10s);
    }
}

TEST_F(ClockWidgetModelTest, StopsWhileHiddenAndShowsTheTimeAtOnceWhenShownAgain)
{
    const ScopedLocale scoped("en_GB");
    auto model = makeModel();
    WidgetHost placeholder(widgetItem(WidgetKind::clock), *model);
    auto* view = dynamic_cast<ClockWidget*>(placeholder.view());
    ASSERT_NE(view, nullptr);
    placeholder.resize(placeholder.sizeHint());
    placeholder.show();
    // Showing the host is what starts the ticks, so the checks that follow need this to hold
    // first.
    ASSERT_TRUE(view->isTicking());
    EXPECT_EQ(view->date(), local(9, 5, 7));

    // Ten-second steps on the wall clock: a new minute shows at most ten seconds late.
    scheduler.advance(2s);
    // It is 9:05:09 now, but the steps lie on the wall clock's multiples of ten seconds, not ten
    // seconds after the start. The first one comes at 9:05:10, one second on.
    EXPECT_EQ(view->date(), local(9, 5, 7));
    scheduler.advance(1s);
    EXPECT_EQ(view->date(), local(9, 5, 10));

    placeholder.hide();
    EXPECT_FALSE(view->isTicking());
    // The pending tick is taken off the scheduler, not merely ignored when it fires, so a hidden
    // clock causes no wake-ups.
    EXPECT_EQ(scheduler.pendingCount(), 0);
    scheduler.advance(5min);
    EXPECT_EQ(view->date(), local(9, 5, 10));

    placeholder.show();
    // The clock went on from 9:05:10 to 9:10:10 while the tile stood still. show() alone brings it
    // up to date, with no tick in between.
    EXPECT_EQ(view->date(), local(9, 10, 10));
    EXPECT_EQ(view->texts().time, QStringLiteral("09:10"));
    // Ten minutes at 6 degrees each make 60. The ten seconds past the minute add nothing; a
    // gliding hand would stand at 61.
    EXPECT_EQ(view->dial()->handAngles(view->dial()->date(), QTimeZone::systemTimeZone()).minute, 60.0);
}

TEST_F(ClockWidgetModelTest, ChoosingTheSecondsStyleTicksEverySecondAtOnce)
{
    const ScopedLocale scoped("en_GB");
    auto model = makeModel({widgetItem(WidgetKind::clock)});
    // The item is taken from the model because setSetting() finds it by its id.
    const DockItem item = model->layout().activeProfile().items.first();
    WidgetHost placeholder(item, *model);
    placeholder.resize(placeholder.sizeHint());
    placeholder.show();
    auto* view = dynamic_cast<ClockWidget*>(placeholder.view());
    ASSERT_NE(view, nullptr);

    // It is now 9:05:07.4, between two whole seconds, so the next check can tell where the new
    // ticks fall.
    clock.advance(400ms);
    model->setSetting(seconds, QStringLiteral("style"), item.id);
    // The view found above is read on after this, so setItem() has to keep the same ClockWidget
    // and change its style in place.
    placeholder.setItem(model->layout().activeProfile().items.first());
    EXPECT_EQ(view->texts().time, QStringLiteral("09:05:07"));
    // 400 ms and 600 ms reach 9:05:08 exactly. A tick counted from the moment of the change would
    // come only at 9:05:08.4.
    scheduler.advance(600ms);
    EXPECT_EQ(view->texts().time, QStringLiteral("09:05:08"));
    scheduler.advance(1s);
    EXPECT_EQ(view->texts().time, QStringLiteral("09:05:09"));
    EXPECT_EQ(view->dial(), nullptr);
}

// A ticking clock keeps what its texts are made of from second to second, and makes them anew for a
// new day and for another locale: what it shows is always what the texts of its time say.
TEST_F(ClockWidgetModelTest, ANewDayOrLocaleShowsAtTheNextTick)
{
    const ScopedLocale first("en_GB");
    // Two one-second ticks before midnight.
    clock.setNow(local(23, 59, 58));
    auto model = makeModel();
    WidgetHost placeholder(widgetItem(WidgetKind::clock, {{QStringLiteral("style"), seconds}}), *model);
    auto* view = dynamic_cast<ClockWidget*>(placeholder.view());
    ASSERT_NE(view, nullptr);
    placeholder.resize(placeholder.sizeHint());
    placeholder.show();
    // Compares what the tile kept with texts made from scratch for its own date and the current
    // locale, and then with what the readout displays. A part kept too long after a change of day
    // or locale fails here.
    const auto showsItsTime = [&] {
        const ClockWidget::Texts texts = ClockWidget::texts(view->context(), view->date());
        const auto* readout = view->findChild<WidgetReadout*>();
        return readout && view->texts() == texts && readout->title() == texts.time
            && readout->caption() == texts.date;
    };
    ASSERT_TRUE(showsItsTime());
    const QString dayBefore = view->texts().date;

    scheduler.advance(2s);
    // addSecs() carries over into 6 January, which local() cannot name.
    EXPECT_EQ(view->date(), local(23, 59, 58).addSecs(2));
    EXPECT_TRUE(showsItsTime());
    EXPECT_NE(view->texts().date, dayBefore);

    const ScopedLocale other("en_US");
    const QString britishTime = view->texts().time;
    scheduler.advance(1s);
    EXPECT_TRUE(showsItsTime());
    // At 00:00:01 the en_US text needs its AM marker, which the en_GB one does not have, so this
    // fails if the old locale's format is still in use.
    EXPECT_TRUE(view->texts().time.contains(QStringLiteral("AM"))) << view->texts().time.toStdString();
    EXPECT_NE(view->texts().time, britishTime);
}

// The Dock's window hides by fading out while it stays shown: the clock inside stops all the same,
// and shows the time of the moment the window comes back.
TEST_F(ClockWidgetModelTest, StandsStillWhileTheDockWindowIsFadedOut)
{
    // The model and the window system are declared before the panel, so they outlive it and the
    // host inside it.
    auto model = makeModel();
    FakePanelWindowSystem system;
    DockPanel panel(system);
    auto* placeholder = new WidgetHost(widgetItem(WidgetKind::clock), *model);
    auto* view = dynamic_cast<ClockWidget*>(placeholder->view());
    ASSERT_NE(view, nullptr);
    panel.setContentView(placeholder);
    panel.resize(400, 120);
    panel.orderFront();
    ASSERT_TRUE(view->isTicking());

    panel.setAlphaValue(0);
    // No hide event comes with a change of opacity, so the tile has to learn of it in another way
    // than in the hidden host's case.
    EXPECT_FALSE(view->isTicking());
    EXPECT_EQ(scheduler.pendingCount(), 0);
    scheduler.advance(1min);
    EXPECT_EQ(view->date(), local(9, 5, 7));

    panel.setAlphaValue(0.1); // the first step of the reveal
    EXPECT_TRUE(view->isTicking());
    // The time is right as soon as the alpha leaves 0; waiting for the next step would leave
    // 9:05:07 on show until 9:06:10.
    EXPECT_EQ(view->date(), local(9, 6, 7));
}

// A paint-counting view.
class PaintCounter : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        // The temporary painter ends with this statement, before paintEvent() returns, as Qt
        // requires.
        QPainter(this).fillRect(rect(), Qt::gray);
    }
};

TEST_F(ClockWidgetModelTest, ATickRepaintsOnlyTheClocksTile)
{
    auto model = makeModel();
    QWidget bar;
    bar.resize(400, 80);
    // The neighbour ends at x = 100 and the tile starts at 120. They do not overlap, so only an
    // update reaching beyond the tile can paint the neighbour.
    auto* neighbour = new PaintCounter(&bar);
    neighbour->setGeometry(0, 0, 100, 80);
    auto* view = new ClockWidget(
        clockContext(DockEdge::bottom, seconds, 48), model->clock(), model->scheduler(), &bar);
    view->setGeometry(QRect(QPoint(120, 10), clockContext(DockEdge::bottom, seconds).size.toSize()));
    // A child covering the whole tile is painted again when the tile is, so its count shows that
    // the tick led to a repaint.
    auto* painted = new PaintCounter(view); // stands for the clock's drawing
    painted->setGeometry(view->rect());
    painted->setAttribute(Qt::WA_TransparentForMouseEvents);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    // The first paints of both widgets must be over before the counters are reset, or they would
    // be taken for the tick's.
    ASSERT_TRUE(QTest::qWaitFor([&] { return painted->paints > 0 && neighbour->paints > 0; }));

    neighbour->paints = 0;
    painted->paints = 0;
    scheduler.advance(1s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return painted->paints > 0; }));
    // Once the tile has repainted, the remaining events run too, so a late paint of the neighbour
    // is counted before the check for zero.
    QApplication::processEvents();
    EXPECT_EQ(neighbour->paints, 0);
}

} // namespace
} // namespace pelvane
