/*
 * Builds stock tiles and popouts in a plain grey window, feeds them from fixture answers and saves
 * pictures of them when PELVANE_TEST_SCREENSHOTS names a folder. The checks on texts and on the
 * drag come first and run without a folder as well. Both tests follow the same order: create the
 * widgets, show the window, release the scripted answers, and let the rolling figures come to rest
 * before a picture is taken.
 */
#include "widgets/stocks/StocksWidget.h"

#include "support/ScopedTimeZone.h"
#include "widgets/kit/PointerTracking.h"
#include "widgets/stocks/StockDetail.h"
#include "widgets/stocks/StocksPopout.h"
#include <QMouseEvent>

#include "core/stocks/Stocks.h"
#include "support/ManualScheduler.h"
#include "support/Patience.h"
#include "support/ScopedLocale.h"
#include "support/WidgetContexts.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/RollingText.h"
#include "widgets/stocks/StocksFixtures.h"
#include "widgets/stocks/StocksService.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

// A light Dock's bar behind the tiles.
class Bar final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The tests below wait for this very grey at pixel (5, 5) of the window, so the colour must
    // match theirs, and no widget may cover that spot.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(236, 236, 236)); }
};

// Answers each symbol's chart request with its fixture (AAPL's for any other symbol).
std::optional<HttpClient::Result> answerFromFixtures(const HttpRequest& request)
{
    const QString symbol = requestedSymbol(request);
    const char* file = symbol == u"^GSPC" ? "gspc-5y.json"
        : symbol == u"EURUSD=X"           ? "eurusd-1d.json"
                                          : "aapl-1d.json";
    // The range in the request plays no part: a symbol gets the same file whichever range is asked
    // for.
    return FakeHttpClient::response(200, stocksFixture(file));
}

// Pictures of the four tile layouts fed by the answer fixtures, taken from the screen when
// PELVANE_TEST_SCREENSHOTS names a folder (run on an X server: QT_QPA_PLATFORM=xcb scripts/with-x11).
// Everywhere the texts must be whole.
TEST(StocksShots, TheFourLayoutsFromTheFixtures)
{
    const ScopedLocale english("en_US");
    ManualClock clock;
    ManualScheduler scheduler {clock};
    FakeHttpClient http;
    http.script = answerFromFixtures;
    StocksService service {clock, scheduler, http, QString::fromLatin1(Stocks::defaultBase)};

    // Declared after the service, so that the window and the tiles it owns are destroyed while the
    // service still exists.
    Bar window;
    window.resize(760, 420);
    const QMap<QString, QString> settings {{"symbols", "AAPL, ^GSPC, EURUSD=X"}, {"names", "^GSPC=S&P 500"}};
    // The Dock edge and the style together make the four layouts. The positions leave the corner
    // at (5, 5) free for the colour test.
    const struct {
        DockEdge edge;
        const char* style;
        QPoint at;
    } tiles[] = {
        {DockEdge::bottom, "stock", {20, 20}},
        {DockEdge::bottom, "watchlist", {20, 120}},
        {DockEdge::left, "stock", {520, 20}},
        {DockEdge::left, "watchlist", {640, 20}},
    };
    QList<StocksWidget*> shown;
    for (const auto& t : tiles) {
        const WidgetContext context = widgetContext(WidgetKind::stocks, t.edge, 64,
            style(WidgetKind::stocks, QString::fromLatin1(t.style)), settings);
        auto* tile = new StocksWidget(context, &service, &window);
        tile->setAppearance(SystemColors::Appearance::light);
        tile->setGeometry(QRect(t.at, context.size.toSize()));
        shown.append(tile);
    }
    window.show();
    http.answerScripted();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (StocksWidget* tile : shown) {
        for (const auto& column : tile->columns()) {
            for (const ElidedLabel* label : {column.name, column.price, column.move}) {
                // The first check finds a text shortened to fit, the second a label reaching
                // outside its tile. geometry() is in the coordinates of the label's parent, so the
                // second holds for direct children of the tile.
                EXPECT_EQ(label->shownText(), label->text());
                EXPECT_TRUE(tile->rect().contains(label->geometry())) << label->text().toStdString();
            }
        }
    }
    const QString folder = qEnvironmentVariable("PELVANE_TEST_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // The picture once the figures have rolled in and the bar's colour is on the screen.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (StocksWidget* tile : shown)
                for (const auto& column : tile->columns())
                    for (const ElidedLabel* label : {column.price, column.move})
                        if (label->rolling() && label->rolling()->isRolling())
                            return false;
            return true;
        },
        patienceMs));
    // The window is cut out of a grab of the screen by its global position, which counts on a
    // screen starting at (0, 0) with one device pixel per unit.
    const QRect frame(window.mapToGlobal(QPoint()), window.size());
    QPixmap screen;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Grabbed anew on each try, as the window system may show the window later than Qt
            // paints it. The grab that passes stays in screen and is the one saved.
            screen = window.screen()->grabWindow(0);
            return screen.copy(frame).toImage().pixel(5, 5) == qRgb(236, 236, 236);
        },
        patienceMs));
    EXPECT_TRUE(screen.copy(frame).save(folder + "/tiles.png"));
}

// The popout in both layouts, the single one in the middle of a drag, over a light backdrop.
TEST(StocksShots, ThePopoutFromTheFixtures)
{
    const ScopedLocale english("en_US");
    // Fixes the zone, so that times of day do not depend on the machine running the test.
    const ScopedTimeZone newYork("America/New_York");
    ManualClock clock;
    ManualScheduler scheduler {clock};
    FakeHttpClient http;
    http.script = answerFromFixtures;
    StocksService service {clock, scheduler, http, QString::fromLatin1(Stocks::defaultBase)};

    Bar window;
    window.resize(700, 420);
    const QMap<QString, QString> settings {{"symbols", "AAPL, ^GSPC, EURUSD=X"}, {"names", "^GSPC=S&P 500"}};
    // Both popouts share one service and one set of symbols, and differ in style and Dock edge.
    // The window owns them.
    auto* list = new StocksPopout(widgetContext(WidgetKind::stocks, DockEdge::bottom, 64,
                                      style(WidgetKind::stocks, u"watchlist"), settings),
        &service, &window);
    auto* single = new StocksPopout(
        widgetContext(WidgetKind::stocks, DockEdge::left, 64, style(WidgetKind::stocks, u"stock"), settings),
        &service, &window);
    list->move(10, 10);
    single->move(350, 10);
    window.show();
    http.answerScripted();
    QCoreApplication::processEvents();
    // Sized after the answers have been processed, since the content they bring can change the
    // size a popout asks for.
    list->adjustSize();
    single->adjustSize();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Once every figure has rolled in, a drag across the middle of the day.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The search goes through all descendants of the window and so covers both popouts.
            for (const ElidedLabel* label : window.findChildren<ElidedLabel*>())
                if (label->rolling() && label->rolling()->isRolling())
                    return false;
            return true;
        },
        patienceMs));
    PointerTracking* tracking = single->detail()->tracking();
    // Positions are local to the tracking widget at a fixed height of 60. In a mouse move no
    // button has changed, so button() is NoButton, while the held one is passed in buttons.
    const auto send = [&](QEvent::Type type, qreal x, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(x, 60), tracking->mapToGlobal(QPointF(x, 60)),
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
        QCoreApplication::sendEvent(tracking, &event);
    };
    // No release follows, so the drag from 80 to 200 is still in progress for the checks and in
    // the picture.
    send(QEvent::MouseButtonPress, 80, Qt::LeftButton);
    send(QEvent::MouseMove, 200, Qt::LeftButton);
    // U+2013 is the en dash, expected in the detail text while a stretch is selected.
    EXPECT_TRUE(single->detail()->moveDetail().contains(QChar(0x2013)));
    EXPECT_EQ(single->detail()->valueText(), QStringLiteral("212.49"));
    // Paints at once instead of on a later turn, so that the drag is drawn before the grabs begin.
    window.repaint();

    const QString folder = qEnvironmentVariable("PELVANE_TEST_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QRect frame(window.mapToGlobal(QPoint()), window.size());
    QPixmap screen;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            screen = window.screen()->grabWindow(0);
            return screen.copy(frame).toImage().pixel(5, 5) == qRgb(236, 236, 236);
        },
        patienceMs));
    EXPECT_TRUE(screen.copy(frame).save(folder + "/popout.png"));
}

} // namespace
} // namespace pelvane
