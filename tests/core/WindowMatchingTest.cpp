/*
 * Checks how a window is paired with a captured shot and how its thumbnail key is built. Matching
 * returns an index into the list: a close enough frame wins, and the title is the fallback.
 */
#include "core/previews/WindowMatching.h"

#include <QList>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

// Carries a title and a frame, which is all that matching needs from a shot.
struct FakeShot {
    QString title;
    QRectF frame;
};

TEST(WindowMatching, FrameFirstWithinThreePointsThenExactTitle)
{
    const QRectF frame(100, 50, 400, 300);
    const QList<FakeShot> shots {
        {QStringLiteral("Report"), QRectF(100, 50, 403, 300)}, // 3 pt wider: not the same frame
        {QStringLiteral("Other"), QRectF(102.9, 47.1, 402.9, 297.1)},
    };
    // The first shot has the right title, yet the second wins because its four values are each
    // just 2.9 off. A difference of exactly 3 no longer counts.
    EXPECT_EQ(WindowMatching::matchingShot(frame, QStringLiteral("Report"), shots), 1) << "2.9 pt off";
    const QList<FakeShot> farther {
        {QStringLiteral("Other"), QRectF(103, 50, 400, 300)},
        {QStringLiteral("Report"), QRectF(0, 0, 10, 10)},
    };
    EXPECT_EQ(WindowMatching::matchingShot(frame, QStringLiteral("Report"), farther), 1) << "3 pt: by title";
    EXPECT_EQ(WindowMatching::matchingShot(std::nullopt, QStringLiteral("Report"), farther), 1);
    EXPECT_EQ(WindowMatching::matchingShot(frame, QStringLiteral("report"), farther), std::nullopt);

    const QList<FakeShot> untitled {{QString(), QRectF(0, 0, 10, 10)}};
    EXPECT_EQ(WindowMatching::matchingShot(frame, QString(), untitled), std::nullopt)
        << "two untitled windows are not the same window";
    // An empty title never matches, but an untitled window can still be found by its frame.
    EXPECT_EQ(WindowMatching::matchingShot(QRectF(0, 0, 10, 10), QString(), untitled), 0);
}

TEST(WindowMatching, KeyTruncatesTowardZero)
{
    // The fraction is dropped, not floored: -1.7 gives -1 and -0.5 gives 0. A missing frame counts
    // as 0:0, and colons in a title are not escaped, so a key cannot be split back into its parts.
    const struct {
        std::optional<QRectF> frame;
        QString title;
        const char* key;
    } cases[] = {
        {QRectF(-1.7, 20.9, 10, 10), QStringLiteral("Mail"), "42:Mail:-1:20"},
        {QRectF(300.5, -0.5, 10, 10), QString(), "42::300:0"},
        {std::nullopt, QStringLiteral("a:b"), "42:a:b:0:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(WindowMatching::thumbnailKey(42, c.title, c.frame), QString::fromLatin1(c.key));
    }
}

} // namespace
} // namespace pelvane
