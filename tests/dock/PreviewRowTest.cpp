/*
 * Builds preview rows straight from made-up windows and checks what a user meets: the size and
 * place of the cards, the window a click hands back and the tip on the badge. The windows are
 * numbered predictably and the second is minimized, so a card's index tells which window it must
 * stand for.
 */
#include "dock/previews/PreviewRow.h"
#include "dock/previews/PreviewCard.h"

#include "support/MarkingTranslator.h"
#include "support/UnmarkedTexts.h"

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

// Only index 1 is minimized, and the last field is 100 + i, so the card at index 2 answers a click
// with 102.
QList<PreviewWindow> windows(int count)
{
    QList<PreviewWindow> list;
    for (int i = 0; i < count; ++i)
        list << PreviewWindow {i, QStringLiteral("Window %1").arg(i), i == 1, QImage(), quint64(100 + i)};
    return list;
}

TEST(PreviewRow, CardsNarrowWithMoreWindowsAndOnlyEightShow)
{
    const struct {
        int windows;
        int cards;
        qreal width;
        qreal thumbnailHeight;
    } cases[] = {{1, 1, 200, 128}, {4, 4, 200, 128}, {5, 5, 150, 96}, {12, 8, 150, 96}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windows);
        PreviewRow row(PreviewTarget {7, QStringLiteral("App"), {}}, windows(c.windows), {});
        ASSERT_EQ(row.cards().size(), c.cards);
        const QRectF thumbnail = row.cards().first()->thumbnailRect();
        // Narrow cards keep the proportions of wide ones. Twelve windows give 8 cards and a row of
        // 24 + 8 * 150 + 7 * 10 = 1294.
        EXPECT_EQ(thumbnail.size(), QSizeF(c.width, c.thumbnailHeight));
        // Padding 12 on each side, 10 between cards.
        EXPECT_EQ(row.width(), qRound(24 + c.cards * c.width + (c.cards - 1) * 10));
        const QPoint first = row.cards().first()->mapTo(&row, thumbnail.topLeft().toPoint());
        EXPECT_EQ(first, QPoint(12, 12));
        // With one card, 1 % 1 is 0, so the lone window is checked and must have no badge.
        EXPECT_EQ(row.cards().at(1 % c.cards)->badgeRect().isEmpty(), c.cards == 1)
            << "the second window is minimized and wears the badge";
    }
}

TEST(PreviewRow, TheFirstClickSelectsTheWindow)
{
    QList<quint64> selected;
    PreviewRow row(PreviewTarget {7, QStringLiteral("App"), {}}, windows(3),
        [&](const PreviewWindow& window) { selected << window.window; });
    QTest::mouseClick(row.cards().at(2), Qt::LeftButton);
    EXPECT_EQ(selected, QList<quint64> {102});
}

// The badge of a minimized window explains itself in the application's language.
TEST(PreviewRow, TheMinimizedBadgeTipIsTranslated)
{
    const MarkingTranslator translator;
    PreviewRow row(PreviewTarget {7, QStringLiteral("App"), {}}, windows(2), {});
    row.show();
    PreviewCard* card = row.cards().at(1);
    const QPoint badge = card->badgeRect().center().toPoint();
    QHelpEvent help(QEvent::ToolTip, badge, card->mapToGlobal(badge));
    QCoreApplication::sendEvent(card, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("[Minimized]"));
    // The tip is shared by the whole application and would outlast this row.
    QToolTip::hideText();
}

} // namespace
} // namespace pelvane
