/*
 * Swaps symbols on a shown, a hidden and a concealed view and checks when the swap is animated and
 * when it lands at once. Pictures taken before, during and after an animated swap are compared
 * pixel for pixel, with transitions at rest as the references.
 */
#include "widgets/kit/SymbolTransition.h"

#include "support/Patience.h"
#include "support/RunningAnimations.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/WindowConcealment.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace pelvane {
namespace {

QImage painted(const SymbolTransition& symbol)
{
    // A new QImage holds undefined pixels, so without the fill two pictures of the same state
    // could differ.
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    symbol.paint(painter, QRectF(0, 0, 40, 40), Qt::black, 28);
    return image;
}

TEST(SymbolTransition, ANewSymbolReplacesTheOldAlongASpringAndThenRests)
{
    QWidget view;
    view.resize(40, 40);
    view.show();
    SymbolTransition symbol(QStringLiteral("play.fill"), view);
    QSignalSpy frames(&symbol, &SymbolTransition::changed);
    const QImage play = painted(symbol);

    symbol.setSymbol(QStringLiteral("play.fill"));
    EXPECT_FALSE(symbol.isRunning()) << "the same symbol is no change";
    symbol.setSymbol(QStringLiteral("pause.fill"));
    ASSERT_TRUE(symbol.isRunning());
    EXPECT_EQ(symbol.symbol(), "pause.fill");
    EXPECT_EQ(symbol.leaving(), "play.fill");
    EXPECT_EQ(painted(symbol), play) << "it sets out from the old symbol";

    // Past 0.3 but still running, so the picture falls inside the motion and can match neither
    // symbol at rest.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return symbol.motion().value() > 0.3 && symbol.isRunning(); }, patienceMs));
    const QImage between = painted(symbol);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !symbol.isRunning(); }, patienceMs));
    EXPECT_GT(frames.count(), 2) << "each frame asks for a repaint";
    EXPECT_TRUE(symbol.leaving().isEmpty());
    EXPECT_EQ(runningAnimations(view), 0) << "nothing runs at rest";
    // Made only after the count of running animations, since it shares the view.
    SymbolTransition pause(QStringLiteral("pause.fill"), view);
    EXPECT_EQ(painted(symbol), painted(pause)) << "it ends on the new symbol alone";
    EXPECT_NE(between, play);
    EXPECT_NE(between, painted(pause));
}

TEST(SymbolTransition, OutOfSightASwapLandsAtOnce)
{
    QWidget view;
    SymbolTransition symbol(QStringLiteral("play.fill"), view);
    // Each swap in this test names the other symbol, because setting the current one starts
    // nothing and would pass unnoticed.
    symbol.setSymbol(QStringLiteral("pause.fill"));
    EXPECT_FALSE(symbol.isRunning()) << "hidden view";

    view.show();
    WindowConcealment::of(view).setConcealed(true);
    symbol.setSymbol(QStringLiteral("play.fill"));
    EXPECT_FALSE(symbol.isRunning()) << "concealed window";
    // The window must be revealed again before the next swap, which has to run so that hiding the
    // view can cut it short.
    WindowConcealment::of(view).setConcealed(false);

    symbol.setSymbol(QStringLiteral("pause.fill"));
    ASSERT_TRUE(symbol.isRunning());
    view.hide();
    EXPECT_FALSE(symbol.isRunning()) << "hiding ends a swap under way";
    EXPECT_EQ(symbol.symbol(), "pause.fill");
}

} // namespace
} // namespace pelvane
