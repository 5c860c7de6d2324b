/*
 * Clicks and renders checkbox rows that read and write their state through a binding. The tests
 * cover where a click counts, how on and off are painted, and how the title is shown. The painting
 * test examines pixels of an image rendered over white, so it depends on the tint being dark
 * enough to tell from the background.
 */
#include "widgets/kit/PopoutCheckbox.h"

#include "support/Snapshot.h"
#include "widgets/kit/PopoutStyle.h"

#include <QTest>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

const QColor tint(0x20, 0x80, 0x40);

TEST(PopoutCheckbox, AClickAnywhereOnTheRowFlipsTheBindingOnce)
{
    bool on = true;
    // Counting the writes catches a click that is handled more than once, which the final value
    // alone can hide: three flips end where one does.
    int writes = 0;
    PopoutCheckbox box(QStringLiteral("Work"), tint,
        Binding<bool> {[&] { return on; },
            [&](bool value) {
                on = value;
                ++writes;
            }});
    box.setFont(PopoutStyle::body());
    box.resize(280, box.sizeHint().height());
    box.show();
    // The empty end of the row, far from the box and the title.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 2, box.height() / 2));
    EXPECT_FALSE(on);
    EXPECT_EQ(writes, 1);
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.boxRect().center().toPoint());
    EXPECT_TRUE(on);
    EXPECT_EQ(writes, 2);
}

TEST(PopoutCheckbox, OnIsFilledWithTheTintAndTickedOffIsOnlyOutlined)
{
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        PopoutCheckbox box(QStringLiteral("Home"), tint, Binding<bool> {[on] { return on; }, [](bool) {}});
        box.resize(200, 20);
        // The box keeps its size of 15 whatever the size of the row.
        EXPECT_EQ(box.boxRect().size(), QSizeF(15, 15));
        const QImage image = renderWidget(box, Qt::white);
        saveSnapshot(image, on ? QStringLiteral("on") : QStringLiteral("off"));
        const QRectF square = box.boxRect();
        // The border, in the tint either way.
        const QColor edge = image.pixelColor(QPoint(int(square.left()), int(square.center().y())));
        // The tint's green is 128, so 89 to 167 passes. White, at 255, fails here and at the limit
        // on red below.
        EXPECT_LT(std::abs(edge.green() - tint.green()), 40) << edge.name().toStdString();
        EXPECT_LT(edge.red(), 150);
        // Inside: the tint or a white tick when on, the background when off.
        int tinted = 0;
        int white = 0;
        // The insets keep the border out of the count and leave about 10 by 10 pixels of the
        // inside.
        for (int x = int(square.left()) + 3; x < int(square.right()) - 2; ++x) {
            for (int y = int(square.top()) + 3; y < int(square.bottom()) - 2; ++y) {
                const QColor pixel = image.pixelColor(x, y);
                tinted += pixel == tint;
                // The tint has red 32 and blue 64, so pixels above 150 in both belong mostly to
                // the tick. When off, the white background counts here as well, which is why this
                // total is checked only when on.
                white += pixel.red() > 150 && pixel.blue() > 150;
            }
        }
        if (on) {
            EXPECT_GT(tinted, 20);
            EXPECT_GT(white, 3);
        } else {
            EXPECT_EQ(tinted, 0);
        }
    }
}

TEST(PopoutCheckbox, TheTitleIsShownAsItStandsAndCutShortOnOneLine)
{
    const Binding<bool> off {[] { return false; }, [](bool) {}};
    PopoutCheckbox markup(QStringLiteral("<b>x</b> & Co"), tint, off);
    markup.resize(markup.sizeHint());
    // Tags and ampersand come back as plain characters, neither read as rich text nor as a
    // shortcut marker.
    EXPECT_EQ(markup.shownTitle(), "<b>x</b> & Co");

    PopoutCheckbox longer(QStringLiteral("A calendar with a name much too long for the row"), tint, off);
    longer.resize(120, longer.sizeHint().height());
    EXPECT_TRUE(longer.shownTitle().endsWith(QChar(0x2026)));
    // An ellipsis merely added to the full title would pass the check above; this one needs
    // characters to have been dropped.
    EXPECT_LT(longer.shownTitle().size(), longer.title().size());
}

} // namespace
} // namespace pelvane
