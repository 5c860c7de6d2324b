// Every tile, popout and customize page of every widget kind, and the widget gallery, made in one
// appearance and switched to the other while shown, looks as one made in the other from the start:
// no text or drawing keeps a colour of the appearance it was made in. With PELVANE_SNAPSHOT_DIR set,
// the pictures of a view that did not follow are saved there to be looked at.

#include "core/widgets/WidgetKind.h"
#include "core/widgets/WidgetStyle.h"
#include "model/DockModelFixture.h"
#include "support/FakeColorSchemeSource.h"
#include "support/FakeEventStore.h"
#include "support/FakePowerSupplies.h"
#include "support/FakeSystemProbe.h"
#include "support/FixtureFile.h"
#include "support/SharedWeatherServices.h"
#include "support/Snapshot.h"
#include "widgets/calendar/EventStoreService.h"
#include "widgets/gallery/WidgetGalleryView.h"
#include "widgets/host/CustomizeView.h"
#include "widgets/host/PopoutView.h"
#include "widgets/host/WidgetRegistry.h"
#include "widgets/host/WidgetView.h"
#include "widgets/kit/DesktopAppearance.h"
#include "widgets/stocks/StocksWatchlistWindow.h"
#include "widgets/system/SystemStatsService.h"
#include "widgets/time/AlarmEditorWindow.h"
#include "widgets/time/CountdownEditorWindow.h"
#include "widgets/weather/WeatherLocationWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>

namespace pelvane::testing {
namespace {

using Preference = ColorSchemeSource::Preference;
// A view made for a picture, and how it goes: a view is deleted, a window of an item closed (it
// deletes itself).
using Made = std::unique_ptr<QWidget, void (*)(QWidget*)>;

Made owned(QWidget* view)
{
    return Made(view, [](QWidget* made) { delete made; });
}

Made window(QWidget* window)
{
    return Made(window, [](QWidget* made) { made->close(); });
}

class SchemeSwitchTest : public DockModelTest {
protected:
    FakeColorSchemeSource source;
    DesktopAppearance appearance {source};
    SharedWeatherServices weather {clock, scheduler};
    FakeSystemProbe probe;
    QList<BatteryDevice> batteries;
    SystemStatsService stats {clock, scheduler, probe, [this] { return batteries; }};
    std::unique_ptr<DockModel> model;
    const int flashTime = QApplication::cursorFlashTime();

    void SetUp() override
    {
        // A text field with the keyboard would show its caret in one picture and not the other.
        QApplication::setCursorFlashTime(0);
        SystemStatsService::setShared(&stats);
        QList<DockItem> items;
        for (const WidgetKind kind : availableWidgetKinds())
            items << widgetItem(kind);
        model = makeModel(items);
    }

    void TearDown() override
    {
        SystemStatsService::setShared(nullptr);
        QApplication::setCursorFlashTime(flashTime);
    }

    DockItem item(WidgetKind kind) const
    {
        for (const DockItem& item : model->layout().items()) {
            if (item.kind.widgetKind == kind)
                return item;
        }
        return {};
    }

    WidgetContext context(WidgetKind kind, DockEdge edge, const WidgetStyle& style) const
    {
        return WidgetContext {item(kind), model.get(), edge, 48, style, size(48, style, edge)};
    }

    // The answer to every forecast the weather views ask for; none fails them ("No data").
    std::optional<QByteArray> forecast;

    void answerForecasts()
    {
        while (weather.http.heldCount() > 0)
            weather.http.answer(
                0, forecast ? FakeHttpClient::response(200, *forecast) : FakeHttpClient::failure());
    }

    // How many views changed at all with a switch (a sticky note keeps its yellow).
    int changed = 0;

    // The pixels of two pictures of one size that differ in a premultiplied channel by more than the
    // rounding of antialiased edges drawn in one colour after another (1); the tints of light and dark
    // differ by 10 and more, their texts by far more.
    static int differing(const QImage& one, const QImage& other)
    {
        if (one.size() != other.size())
            return -1;
        const QImage a = one.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage b = other.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        int count = 0;
        for (int y = 0; y < a.height(); ++y) {
            const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) {
                const QRgb pa = lineA[x];
                const QRgb pb = lineB[x];
                count += std::max({std::abs(qRed(pa) - qRed(pb)), std::abs(qGreen(pa) - qGreen(pb)),
                             std::abs(qBlue(pa) - qBlue(pb)), std::abs(qAlpha(pa) - qAlpha(pb))})
                    > 2;
            }
        }
        return count;
    }

    // Taken while the view is the active window, so that each picture shows the keyboard's ring alike.
    static QImage picture(QWidget& view)
    {
        view.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
        QCoreApplication::processEvents();
        // A field given the keyboard first selects its text, one made later may not.
        for (QLineEdit* field : view.findChildren<QLineEdit*>())
            field->deselect();
        return view.grab().toImage();
    }

    // `make` shown in light, switched to dark, against one made in dark; then the same from dark to
    // light. Returns whether both followed.
    bool follows(
        const QString& name, const std::function<Made()>& make, const std::function<void()>& settle = {})
    {
        bool followed = true;
        for (const auto& [from, to] : {std::pair {Preference::light, Preference::dark},
                 std::pair {Preference::dark, Preference::light}}) {
            source.setPreference(from);
            const Made switched = make();
            switched->show();
            if (settle)
                settle();
            const QImage before = picture(*switched);
            source.setPreference(to);
            const Made fresh = make();
            fresh->resize(switched->size());
            fresh->show();
            if (settle)
                settle();
            const QImage after = picture(*switched);
            const QImage made = picture(*fresh);
            const QString suffix
                = name + (to == Preference::dark ? QStringLiteral("-dark") : QStringLiteral("-light"));
            changed += differing(before, after) > 0;
            const int differing = SchemeSwitchTest::differing(after, made);
            EXPECT_EQ(differing, 0) << suffix.toStdString() << " differs from one made so";
            if (differing != 0) {
                followed = false;
                saveSnapshot(after, suffix + QStringLiteral("-switched"));
                saveSnapshot(made, suffix + QStringLiteral("-made"));
            }
        }
        return followed;
    }

    // The tiles of every style at both edges, every popout and customize page (of the kinds given).
    void expectEveryViewFollows(
        const QString& state, std::span<const WidgetKind> kinds = availableWidgetKinds())
    {
        for (const WidgetKind kind : kinds) {
            const QString kindName = state + u'-' + rawName(kind);
            for (const WidgetStyle& style : styles(kind)) {
                for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
                    const WidgetContext c = context(kind, edge, style);
                    follows(
                        kindName + u'-' + style.id
                            + (edge == DockEdge::left ? QStringLiteral("-left") : QStringLiteral("-bottom")),
                        [&] {
                            Made view = owned(WidgetRegistry::view(kind, c));
                            view->setFixedSize(c.size.toSize());
                            return view;
                        },
                        [this] { answerForecasts(); });
                }
            }
            const WidgetContext c = context(kind, DockEdge::bottom, defaultStyle(kind));
            if (std::unique_ptr<PopoutView>(WidgetRegistry::popout(kind, c))) {
                follows(
                    kindName + QStringLiteral("-popout"),
                    [&] { return owned(WidgetRegistry::popout(kind, c)); }, [this] { answerForecasts(); });
            }
            if (std::unique_ptr<CustomizeView>(WidgetRegistry::customize(kind, c))) {
                follows(kindName + QStringLiteral("-customize"),
                    [&] { return owned(WidgetRegistry::customize(kind, c)); });
            }
        }
    }
};

// On a machine without batteries, calendar service or network: "No Batteries", "No calendar
// service", "No data".
TEST_F(SchemeSwitchTest, EveryViewWithNothingToShowFollowsASwitchWhileShown)
{
    expectEveryViewFollows(QStringLiteral("empty"));
    EXPECT_GT(changed, 100) << "the switch took";
}

// With a battery, a forecast and figures to show.
TEST_F(SchemeSwitchTest, EveryViewWithDataFollowsASwitchWhileShown)
{
    batteries = {{QStringLiteral("BAT0"), QStringLiteral("Internal"), BatteryDeviceKind::mac, 0.42, true},
        {QStringLiteral("mouse"), QStringLiteral("Mouse"), BatteryDeviceKind::mouse, 0.12, false}};
    stats.setBatteries(batteries);
    stats.setCpuLoad(0.37);
    stats.setMemoryUsage(0.64);
    stats.setMemoryUsed(6'000'000'000);
    stats.setReceivedHistory({0, 2e5, 8e5, 3e5});
    stats.setSentHistory({1e4, 5e4, 2e5, 1e5});
    forecast = fixtureFile("weather", "forecast.json");
    expectEveryViewFollows(QStringLiteral("data"));
    EXPECT_GT(changed, 100) << "the switch took";
}

// With a calendar service: nothing in the next 24 hours ("No events"), then events and reminders.
TEST_F(SchemeSwitchTest, TheCalendarViewsWithAServiceFollowASwitchWhileShown)
{
    const QDateTime now = clock.now();
    for (const bool coming : {false, true}) {
        FakeEventStore store;
        store.eventCalendars = {{QStringLiteral("work"), QStringLiteral("Work"), 0xff3b30}};
        store.reminderLists = {{QStringLiteral("todo"), QStringLiteral("To Do"), 0x34c759}};
        if (coming) {
            store.occurrences = {{CalendarEventItem {.id = QStringLiteral("work/review-1"),
                .eventIdentifier = QStringLiteral("work/review"),
                .calendarIdentifier = QStringLiteral("work"),
                .title = QStringLiteral("Review"),
                .startDate = now.addSecs(45 * 60),
                .endDate = now.addSecs(105 * 60),
                .color = 0xff3b30}}};
            store.openReminders = {{.id = QStringLiteral("todo/milk"),
                .listIdentifier = QStringLiteral("todo"),
                .title = QStringLiteral("Buy milk"),
                .dueDate = now.addSecs(-3600),
                .color = 0x34c759}};
        }
        EventStoreService service {clock, scheduler, store, &workspace};
        EventStoreService::setShared(&service);
        const auto unshare = qScopeGuard([] { EventStoreService::setShared(nullptr); });
        // Read before the first view is made, as every later one finds it: a figure that came after
        // would still be rolling to its value in the first picture.
        service.activate(EntityType::event);
        service.activate(EntityType::reminder);
        const WidgetKind calendars[] = {WidgetKind::calendar, WidgetKind::reminders};
        expectEveryViewFollows(
            coming ? QStringLiteral("coming") : QStringLiteral("nothing-coming"), calendars);
    }
}

TEST_F(SchemeSwitchTest, TheGalleryFollowsASwitchWhileShown)
{
    follows(QStringLiteral("gallery"), [&] {
        Made gallery = owned(new WidgetGalleryView(*model));
        gallery->resize(760, 560);
        return gallery;
    });
}

// The windows of widget items: each picture is of a window of an item of its own, as only one
// window per item opens.
TEST_F(SchemeSwitchTest, TheItemWindowsFollowASwitchWhileOpen)
{
    const auto fresh = [this](WidgetKind kind) {
        WidgetContext c = context(kind, DockEdge::bottom, defaultStyle(kind));
        c.item.id = QUuid::createUuid();
        return c;
    };
    follows(QStringLiteral("weather-location"),
        [&] { return window(WeatherLocationWindow::show(fresh(WidgetKind::weather))); });
    follows(QStringLiteral("stocks-watchlist"),
        [&] { return window(StocksWatchlistWindow::show(fresh(WidgetKind::stocks))); });
    follows(QStringLiteral("alarm-editor"),
        [&] { return window(AlarmEditorWindow::show(fresh(WidgetKind::alarm))); });
    follows(QStringLiteral("countdown-editor"),
        [&] { return window(CountdownEditorWindow::show(fresh(WidgetKind::countdown))); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace pelvane::testing
