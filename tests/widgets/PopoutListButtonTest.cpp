/*
 * Drives a row button with made-up clicks and hover events, then reads back its callback count,
 * size hints and rendered pixels. Each test builds its own button on the stack, and those that
 * click or paint resize it by hand because no layout does it here. The pixel checks look at alpha
 * alone, so they hold for whatever colour the highlight has.
 */
#include "widgets/kit/PopoutListButton.h"

#include "support/Snapshot.h"

#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

TEST(PopoutListButton, TheBlankMiddleTakesTheClick)
{
    int runs = 0;
    PopoutListButton result(
        QStringLiteral("Berlin"), QStringLiteral("Germany"), QStringLiteral("DE"), [&] { ++runs; });
    result.resize(300, result.sizeHint().height());
    result.show();
    QTest::mouseClick(&result, Qt::LeftButton, {}, QPoint(150, result.height() / 2));
    // This point lies left of contentRect, which starts at 6, so the margin must take the click as
    // well as the middle.
    QTest::mouseClick(&result, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(runs, 2);
}

TEST(PopoutListButton, AnEmptyDetailGivesOneLine)
{
    const auto noop = [] {};
    PopoutListButton missing(QStringLiteral("AAPL"), std::nullopt, std::nullopt, noop);
    // An empty QString still fills the optional, so testing for std::nullopt alone would reserve a
    // second line here.
    PopoutListButton empty(QStringLiteral("AAPL"), QString(), std::nullopt, noop);
    PopoutListButton detailed(QStringLiteral("AAPL"), QStringLiteral("Apple Inc."), std::nullopt, noop);
    EXPECT_FALSE(missing.showsDetail());
    EXPECT_FALSE(empty.showsDetail());
    EXPECT_TRUE(detailed.showsDetail());
    EXPECT_EQ(missing.sizeHint().height(), empty.sizeHint().height());
    EXPECT_GT(detailed.sizeHint().height(), empty.sizeHint().height());
}

TEST(PopoutListButton, TheHighlightReachesSixBeyondTheColumnWhileHovered)
{
    PopoutListButton row(QStringLiteral("Paris"), QStringLiteral("France"), std::nullopt, [] {});
    row.resize(212, row.sizeHint().height());
    // The texts line up with a column 200 wide; the row is 6 wider on each side.
    EXPECT_EQ(row.contentRect().left(), 6);
    // QRect::right() is the last column inside: 205 in a row 212 wide, and 211 - 205 = 6.
    EXPECT_EQ(row.width() - 1 - row.contentRect().right(), 6);
    EXPECT_EQ(qAlpha(renderWidget(row).pixel(2, row.height() / 2)), 0);

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&row, &enter);
    EXPECT_TRUE(row.isHovered());
    const QImage hovered = renderWidget(row);
    EXPECT_GT(qAlpha(hovered.pixel(2, row.height() / 2)), 0);
    // Column 209 mirrors column 2, so the highlight must fill both margins.
    EXPECT_GT(qAlpha(hovered.pixel(row.width() - 3, row.height() / 2)), 0);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&row, &leave);
    EXPECT_FALSE(row.isHovered());
}

} // namespace
} // namespace pelvane
