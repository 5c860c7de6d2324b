/*
 * Checks how the stored "zones" setting, a comma-separated list of time zone ids, is edited
 * through a menu and shown by a widget. The menu tests put one item in a model, build a menu from
 * that item's context, and compare the entries, or the setting after an entry is triggered. Most
 * widget tests skip the model: they hand settings straight to a widget and read its zones, texts,
 * fonts and dial. Where a shown time matters, a manual clock sets it, so the result doesn't depend
 * on when the tests run.
 */
#include "widgets/time/WorldClockMenu.h"
#include "widgets/time/WorldClockWidget.h"

#include "model/DockModelFixture.h"
#include "support/ManualClock.h"
#include "support/ManualScheduler.h"
#include "support/ScopedLocale.h"
#include "support/ScopedTimeZone.h"
#include "support/Snapshot.h"
#include "support/WidgetContexts.h"
#include "widgets/kit/AnalogClockFace.h"
#include "widgets/kit/WidgetReadout.h"

#include <QMenu>
#include <QPainter>

using namespace pelvane;
using namespace pelvane::testing;
using namespace std::chrono_literals;

namespace {

const QString zonesKey = QStringLiteral("zones");

QStringList texts(const QList<QAction*>& actions)
{
    QStringList result;
    for (QAction* action : actions)
        result << action->text();
    return result;
}

// The first action with exactly this text, or nullptr when there is none; callers assert the
// result before they use it.
QAction* entry(const QList<QAction*>& actions, const QString& text)
{
    for (QAction* action : actions) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Builds a context without a DockModel, for tests that only read or draw a widget. The style goes
// in as its own argument here, while makeItem stores it as a "style" setting.
WidgetContext pictureContext(DockEdge edge, const char* styleID, QMap<QString, QString> settings)
{
    return widgetContext(WidgetKind::worldClock, edge, 48,
        style(WidgetKind::worldClock, QString::fromLatin1(styleID)), std::move(settings));
}

// Locale data spells the space before the marker as a plain or a narrow no-break space.
QString plain(QString text)
{
    return text.replace(QChar(0x202f), u' ');
}

} // namespace

// A world-clock item in a model, in one style, with its stored zones.
class WorldClockViewsTest : public DockModelTest {
protected:
    std::unique_ptr<DockModel> model;
    DockItem item;

    // Without zones the key is left out altogether, which is how the tests reach the default
    // cities. It must run before context() or zones(), since both look the item up in the model
    // made here.
    void makeItem(const char* styleID, std::optional<QString> zones)
    {
        QMap<QString, QString> settings {{QStringLiteral("style"), QString::fromLatin1(styleID)}};
        if (zones)
            settings.insert(zonesKey, *zones);
        item = widgetItem(WidgetKind::worldClock, settings);
        model = makeModel({item});
    }
    // Looks the item up in the current layout at each call, so a context made after an edit
    // carries the new settings.
    WidgetContext context() const { return WidgetContext::make(*model->layout().findItem(item.id), *model); }
    // A missing key gives nullopt rather than an empty string, so a list that was never written
    // can't pass for one written empty.
    std::optional<QString> zones() const
    {
        const auto settings = model->layout().findItem(item.id)->settings;
        return settings.contains(zonesKey) ? std::optional(settings.value(zonesKey)) : std::nullopt;
    }
};

TEST_F(WorldClockViewsTest, MenuEditsWriteTheWholeList)
{
    // Picking a city moves it to the front without a second copy, and leaves the list alone if it
    // is already first. Adding appends, and removing drops every copy of a duplicate: Tokyo,
    // London, Tokyo without Tokyo is London. Spaces around ids are gone from what is written. With
    // no list, or with none but unknown ids such as "Foo/Bar", the edit starts from the defaults
    // and writes those too: New York for "city"; New York, London and Tokyo for "cities".
    const struct {
        const char* style;
        std::optional<QString> stored;
        // A submenu's title and its entry, or a top-level entry when the submenu is empty.
        const char* submenu;
        const char* choice;
        const char* written;
    } cases[] = {
        {"city", "Europe/London,Asia/Tokyo", "City", "Tokyo", "Asia/Tokyo,Europe/London"},
        {"city", "Europe/London,Asia/Tokyo", "City", "London", "Europe/London,Asia/Tokyo"},
        {"city", std::nullopt, "City", "Paris", "Europe/Paris,America/New_York"},
        {"cities", " Europe/London , Asia/Tokyo", "Add City", "Paris",
            "Europe/London,Asia/Tokyo,Europe/Paris"},
        {"cities", "Europe/London,Asia/Tokyo", "", "Remove London", "Asia/Tokyo"},
        {"cities", "Asia/Tokyo,Europe/London,Asia/Tokyo", "", "Remove Tokyo", "Europe/London"},
        {"cities", std::nullopt, "", "Remove London", "America/New_York,Asia/Tokyo"},
        {"cities", "Foo/Bar", "Add City", "Sydney",
            "America/New_York,Europe/London,Asia/Tokyo,Australia/Sydney"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + c.stored.value_or("(none)").toStdString() + " " + c.choice);
        makeItem(c.style, c.stored);
        QMenu menu;
        // The WorldClockMenu is a temporary, gone at the end of this statement, while the entry is
        // triggered later. What an action does must therefore not depend on that object still
        // being there.
        WorldClockMenu {context()}.addTo(menu);
        EXPECT_TRUE(menu.actions().last()->isSeparator());
        QList<QAction*> actions = menu.actions();
        if (*c.submenu) {
            QAction* submenu = entry(actions, QString::fromLatin1(c.submenu));
            // A plain action with the right text has no menu, so both pointers are checked before
            // the submenu's actions are read.
            ASSERT_TRUE(submenu && submenu->menu());
            actions = submenu->menu()->actions();
        }
        QAction* choice = entry(actions, QString::fromLatin1(c.choice));
        ASSERT_NE(choice, nullptr) << texts(actions).join(u'|').toStdString();
        choice->trigger();
        EXPECT_EQ(zones(), QString::fromLatin1(c.written));
    }
}

// There are 16 preset cities. "Add City" offers those not yet listed: 13 beside the three
// defaults, 15 beside one, 11 beside five. It is disabled from four cities on, though its entries
// are still filled in. The last remaining city gets no "Remove" entry, and a list of five still
// offers to remove all five. The empty text at the end of each row is the separator.
TEST_F(WorldClockViewsTest, TheMenuOffersWhatTheListAllows)
{
    const QString five = QStringLiteral("Europe/London,Asia/Tokyo,Europe/Paris,Asia/Dubai,Europe/Berlin");
    const struct {
        const char* style;
        std::optional<QString> stored;
        QStringList topLevel;
        bool addEnabled;
        qsizetype presetsOffered;
    } cases[] = {
        {"cities", std::nullopt, {"Add City", "Remove New York", "Remove London", "Remove Tokyo", ""}, true,
            13},
        {"cities", "Asia/Tokyo", {"Add City", ""}, true, 15},
        {"cities", five,
            {"Add City", "Remove London", "Remove Tokyo", "Remove Paris", "Remove Dubai", "Remove Berlin",
                ""},
            false, 11},
        {"cities", "Europe/London,Asia/Tokyo,Europe/Paris,Asia/Dubai",
            {"Add City", "Remove London", "Remove Tokyo", "Remove Paris", "Remove Dubai", ""}, false, 12},
        {"city", five, {"City", ""}, true, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + c.stored.value_or("(none)").toStdString());
        makeItem(c.style, c.stored);
        QMenu menu;
        WorldClockMenu {context()}.addTo(menu);
        EXPECT_EQ(texts(menu.actions()), c.topLevel);
        QMenu* submenu = menu.actions().first()->menu();
        EXPECT_EQ(submenu->isEnabled(), c.addEnabled);
        EXPECT_EQ(submenu->actions().size(), c.presetsOffered);
    }
    // The city toggles keep the presets' order and check the first listed city only.
    makeItem("city", QStringLiteral("Europe/London,Asia/Tokyo"));
    QMenu menu;
    WorldClockMenu {context()}.addTo(menu);
    const QList<QAction*> cities = menu.actions().first()->menu()->actions();
    EXPECT_EQ(cities.first()->text(), QStringLiteral("Los Angeles"));
    EXPECT_EQ(cities.last()->text(), QStringLiteral("Auckland"));
    // Gathers all checked cities instead of testing London alone, so a check on Tokyo, the second
    // in the list, would fail too.
    QStringList checked;
    for (QAction* city : cities) {
        if (city->isChecked())
            checked << city->text();
    }
    EXPECT_EQ(checked, QStringList {"London"});
}

// At 20:00 UTC on 1 June it is 13:00 in Los Angeles but already 05:00 on 2 June in Tokyo, hence
// "+1"; Denver, Honolulu and Buenos Aires are still on 1 June. Seen from Tokyo, Los Angeles is a
// day behind, hence "-1". The name is the last part of the id with underscores as spaces, and an
// id without a slash is kept whole.
TEST(WorldClockWidget, LabelsCarryTheDayOffset)
{
    const QDateTime at = QDateTime(QDate(2025, 6, 1), QTime(20, 0), Qt::UTC);
    const QTimeZone local("America/Los_Angeles");
    const struct {
        const char* zone;
        const char* label;
    } cases[] = {
        {"Asia/Tokyo", "Tokyo +1"},
        {"America/Denver", "Denver"},
        {"Pacific/Honolulu", "Honolulu"},
        {"America/Argentina/Buenos_Aires", "Buenos Aires"},
        {"UTC", "UTC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorldClockWidget::label(QTimeZone(c.zone), at, local), QString::fromLatin1(c.label));
    EXPECT_EQ(WorldClockWidget::label(QTimeZone("America/Los_Angeles"), at, QTimeZone("Asia/Tokyo")),
        QStringLiteral("Los Angeles -1"));
}

TEST(WorldClockWidget, TheSingleCityShowsItsZonesTimeWithTheMarkerOnlyOnABottomDock)
{
    // The expected texts need a 12-hour locale with AM and PM, whatever the machine is set to.
    const ScopedLocale scoped("en_US");
    // Tokyo is nine hours ahead of UTC all year: its morning, afternoon, noon and midnight.
    const struct {
        QTime utc;
        const char* bottom;
        const char* side;
    } cases[] = {
        {QTime(0, 9), "9:09 AM", "9:09"},
        {QTime(4, 9), "1:09 PM", "1:09"},
        {QTime(3, 0), "12:00 PM", "12:00"},
        {QTime(15, 0), "12:00 AM", "12:00"},
        {QTime(14, 59), "11:59 PM", "11:59"},
    };
    for (const auto& c : cases) {
        for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
            SCOPED_TRACE(c.utc.toString().toStdString() + " " + rawName(edge).toStdString());
            ManualClock clock(QDateTime(QDate(2026, 1, 5), c.utc, Qt::UTC));
            ManualScheduler scheduler(clock);
            // The unknown first id is passed over and the space before the second ignored, so
            // Tokyo is the city shown; Paris, also valid, is not.
            WorldClockWidget widget(
                pictureContext(edge, "city", {{zonesKey, "Nowhere/Else, Asia/Tokyo,Europe/Paris"}}), clock,
                scheduler);
            ASSERT_EQ(widget.zones().size(), 1);
            EXPECT_EQ(widget.zones().first().id(), QByteArray("Asia/Tokyo"));
            ASSERT_NE(widget.readout(), nullptr);
            ASSERT_NE(widget.dial(), nullptr);
            EXPECT_EQ(widget.dial()->timeZone().id(), QByteArray("Asia/Tokyo"));
            EXPECT_EQ(plain(widget.readout()->title()),
                QString::fromLatin1(isHorizontal(edge) ? c.bottom : c.side));
            // Only the start is compared: a day offset may follow the name, and it depends on the
            // machine's own zone, which this test doesn't fix. At 15:00 UTC, for instance, Tokyo
            // is already on the next day.
            EXPECT_TRUE(widget.readout()->caption()->startsWith(QStringLiteral("Tokyo")));
        }
    }
}

TEST(WorldClockWidget, CitiesShowTheFirstFourWithoutMarkerAndSmallerTimesAtFour)
{
    const ScopedLocale scoped("en_US");
    const struct {
        DockEdge edge;
        const char* zones;
        QStringList ids;
        // Whether the times use the headline font instead of the title font: with four cities on a
        // bottom Dock, and on a left Dock even with two. The left case also shows that a repeated
        // zone is kept and drawn twice.
        bool headline;
    } cases[] = {
        {DockEdge::bottom, nullptr, {"America/New_York", "Europe/London", "Asia/Tokyo"}, false},
        {DockEdge::bottom, "Asia/Tokyo,Europe/Paris,Asia/Dubai,Europe/Berlin,Europe/London",
            {"Asia/Tokyo", "Europe/Paris", "Asia/Dubai", "Europe/Berlin"}, true},
        {DockEdge::left, "Asia/Tokyo,Asia/Tokyo", {"Asia/Tokyo", "Asia/Tokyo"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zones ? c.zones : "(none)");
        QMap<QString, QString> settings;
        if (c.zones)
            settings.insert(zonesKey, QString::fromLatin1(c.zones));
        WorldClockWidget widget(pictureContext(c.edge, "cities", settings));
        QStringList ids;
        for (const QTimeZone& zone : widget.zones())
            ids << QString::fromLatin1(zone.id());
        EXPECT_EQ(ids, c.ids);
        ASSERT_NE(widget.cities(), nullptr);
        EXPECT_EQ(widget.readout(), nullptr);
        EXPECT_EQ(widget.cities()->cities().size(), c.ids.size());
        // An M could come only from AM or PM, so this holds at any hour and the widget needs no
        // manual clock.
        for (const WorldClockCities::City& city : widget.cities()->cities())
            EXPECT_FALSE(city.time.contains(u'M')) << city.time.toStdString();
        const QFont font = widget.cities()->timeFont();
        EXPECT_EQ(font.pointSizeF(),
            (c.headline ? widget.context().headlineFont() : widget.context().titleFont()).pointSizeF());
    }
}

TEST_F(WorldClockViewsTest, TicksEveryFifteenSecondsWhileShownAndFollowsAnEdit)
{
    makeItem("city", QStringLiteral("Asia/Tokyo"));
    // Five seconds past the minute, off the quarter-minute grid. The first tick is then due after
    // 10 s, at :15, and the next 15 s later, at :30, which makes 25 s in all. A timer that merely
    // counted 15 s from show() would miss the first check.
    clock.setNow(QDateTime(QDate(2026, 1, 5), QTime(9, 0, 5), Qt::UTC));
    WorldClockWidget widget(context(), clock, scheduler);
    widget.resize(widget.context().size.toSize());
    EXPECT_FALSE(widget.isTicking());
    widget.show();
    EXPECT_TRUE(widget.isTicking());
    const QDateTime first = widget.date();
    scheduler.advance(10s);
    EXPECT_EQ(widget.date().secsTo(first), -10); // the quarter-minute boundary
    scheduler.advance(15s);
    EXPECT_EQ(first.secsTo(widget.date()), 25);
    widget.hide();
    EXPECT_FALSE(widget.isTicking());

    // The new context has to change both the list of zones and the dial, even though the widget is
    // hidden and no longer ticks.
    model->setSetting(QStringLiteral("Europe/Paris"), zonesKey, item.id);
    widget.setContext(context());
    EXPECT_EQ(widget.zones().first().id(), QByteArray("Europe/Paris"));
    EXPECT_EQ(widget.dial()->timeZone().id(), QByteArray("Europe/Paris"));
}

// Both styles on a bottom and a left Dock show every city's whole time and name at the usual size;
// the picture is saved as a snapshot.
TEST(WorldClockWidget, EveryLayoutShowsWholeTimesAndNames)
{
    const ScopedLocale scoped("en_US");
    // The day offsets beside the names ("Tokyo +1") count from the local zone.
    const ScopedTimeZone local("UTC");
    const QColor backdrop(236, 236, 240);
    // At this moment it is 05:10 in Tokyo and 01:40 in Kolkata, both on 2 June, so their labels
    // carry "+1" and the fit is checked with the longer texts.
    ManualClock clock(QDateTime(QDate(2025, 6, 1), QTime(20, 10), Qt::UTC));
    ManualScheduler scheduler(clock);
    QImage sheet(2 * 270, 240, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(backdrop);
    QPainter painter(&sheet);
    const QMap<QString, QString> four {
        {zonesKey, "America/Los_Angeles,Europe/London,Asia/Tokyo,Asia/Kolkata"}};
    const struct {
        DockEdge edge;
        const char* style;
        QMap<QString, QString> settings;
        QPoint at;
    } cases[] = {
        {DockEdge::bottom, "city", {{zonesKey, "Asia/Tokyo"}}, {10, 10}},
        {DockEdge::bottom, "cities", {}, {10, 80}},
        {DockEdge::bottom, "cities", four, {10, 150}},
        {DockEdge::left, "city", {{zonesKey, "America/Los_Angeles"}}, {290, 10}},
        {DockEdge::left, "cities", four, {380, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(rawName(c.edge).toStdString() + " " + c.style);
        WorldClockWidget widget(pictureContext(c.edge, c.style, c.settings), clock, scheduler);
        widget.resize(widget.context().size.toSize());
        widget.show();
        painter.drawImage(c.at, renderWidget(widget, backdrop));
        // The fit must give back one line equal to the full text; a wrapped or shortened text
        // would differ.
        if (WidgetReadout* readout = widget.readout()) {
            const auto caption
                = WidgetReadout::fit(*readout->caption(), widget.context().captionFont(), readout->width());
            EXPECT_EQ(caption.lines, QStringList {*readout->caption()});
        }
        if (WorldClockCities* cities = widget.cities()) {
            // On a bottom Dock the cities share the width, less a tenth as a margin: four cities
            // in 200 would get 45 each. On a left Dock each may use the full width.
            const qreal slot = isHorizontal(c.edge) ? cities->width() / qreal(cities->cities().size()) * 0.9
                                                    : cities->width();
            for (const WorldClockCities::City& city : cities->cities()) {
                EXPECT_EQ(
                    WidgetReadout::fit(city.time, cities->timeFont(), slot).lines, QStringList {city.time});
                EXPECT_EQ(WidgetReadout::fit(city.label, widget.context().captionFont(), slot).lines,
                    QStringList {city.label});
            }
        }
    }
    // A failed EXPECT doesn't end the test, so the picture is also saved when a text above doesn't
    // fit.
    saveSnapshot(sheet);
}
