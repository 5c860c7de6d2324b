/*
 * Checks a segmented control that keeps its selection in a value owned by the caller, read and
 * written through a Binding. One test clicks a segment and follows the value out and the selection
 * back; the other compares the colours and shadow of selected and unselected segments, with a tint
 * and without.
 */
#include "widgets/kit/PopoutSegments.h"

#include "widgets/kit/SystemColors.h"

#include <QTest>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

using Segments = PopoutSegments<qint64>;

QList<Segments::Option> lengths()
{
    return {{15, QStringLiteral("15")}, {25, QStringLiteral("25")}, {50, QStringLiteral("50")}};
}

TEST(PopoutSegments, TheBoundValueSelectsItsSegmentAndAClickSetsIt)
{
    // The binding captures this variable by reference, so it is declared before the control and
    // outlives it. 42 matches none of 15, 25 and 50.
    qint64 value = 42;
    Segments segments(lengths(), Binding<qint64> {[&] { return value; }, [&](qint64 v) { value = v; }});
    segments.resize(180, 26);
    segments.show();
    // A value in no option selects none.
    for (PopoutSegment* segment : segments.segments())
        EXPECT_FALSE(segment->isSelected());

    QTest::mouseClick(segments.segments()[1], Qt::LeftButton);
    EXPECT_EQ(value, 25);
    EXPECT_TRUE(segments.segments()[1]->isSelected());
    EXPECT_FALSE(segments.segments()[0]->isSelected());
    // Segments share the width equally, whatever their labels.
    EXPECT_EQ(segments.segments()[0]->width(), segments.segments()[2]->width());
    // The control is 26 high, so the segments leave 4 pixels of its height uncovered.
    EXPECT_EQ(segments.segments()[0]->height(), 22);
}

TEST(PopoutSegments, SelectedFillTextAndShadowWithAndWithoutTint)
{
    const QColor tint = SystemColors::blue(SystemColors::Appearance::light);
    qint64 value = 15;
    // Both controls below share this binding, so the first segment, 15, is selected in each.
    const Binding<qint64> binding {[&] { return value; }, [&](qint64 v) { value = v; }};
    Segments tinted(lengths(), binding, tint);
    PopoutSegment* selected = tinted.segments()[0];
    EXPECT_EQ(selected->fill(), tint);
    EXPECT_EQ(selected->textColor(), QColor(Qt::white));
    EXPECT_EQ(selected->shadowOpacity(), 0);
    const QImage image = selected->grab().toImage();
    // Row 2 is near the top edge, above the label, so the sample shows fill and not text.
    EXPECT_EQ(QColor(image.pixel(image.width() / 2, 2)).rgb(), tint.rgb());

    Segments plain(lengths(), binding);
    EXPECT_EQ(plain.segments()[0]->fill().rgb(), QColor(Qt::white).rgb());
    EXPECT_GT(plain.segments()[0]->shadowOpacity(), 0);
    EXPECT_EQ(plain.segments()[0]->textColor(), SystemColors::primary());
    // An unselected segment has a fully transparent fill, which lets whatever is behind it show
    // through.
    EXPECT_EQ(plain.segments()[1]->fill().alpha(), 0);
    EXPECT_EQ(plain.segments()[1]->textColor(), SystemColors::secondaryLabel());
}

} // namespace
} // namespace pelvane
