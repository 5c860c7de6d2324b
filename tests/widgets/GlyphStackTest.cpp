/*
 * Checks that one stack sets the same two child widgets side by side for a bottom edge and one
 * above the other for a right edge, changing its context in place rather than being rebuilt.
 */
#include "widgets/kit/GlyphStack.h"

#include "support/WidgetContexts.h"

#include <QLayout>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

TEST(GlyphStack, TheSameViewsMoveBesideOrAboveEachOtherWithTheEdge)
{
    auto* glyph = new QWidget;
    glyph->setFixedSize(20, 20);
    auto* content = new QWidget;
    content->setFixedSize(40, 10);
    GlyphStack stack(widgetContext(WidgetKind::stopwatch, DockEdge::bottom), glyph, content);
    stack.resize(120, 120);
    stack.layout()->activate();
    // Side by side, vertically centred, 0.18 × 60 ≈ 11 apart.
    EXPECT_EQ(glyph->geometry().center().y(), content->geometry().center().y());
    // QRect::right() is x + width - 1, so the extra 1 makes this the count of free pixels between
    // the two.
    EXPECT_EQ(content->x() - glyph->geometry().right() - 1, 11);

    stack.setContext(widgetContext(WidgetKind::stopwatch, DockEdge::right));
    stack.layout()->activate();
    EXPECT_EQ(glyph->parentWidget(), &stack);
    EXPECT_EQ(content->parentWidget(), &stack);
    // Stacked, horizontally centred, 0.1 × 60 = 6 apart.
    EXPECT_EQ(glyph->geometry().center().x(), content->geometry().center().x());
    EXPECT_EQ(content->y() - glyph->geometry().bottom() - 1, 6);
}

} // namespace
} // namespace pelvane
