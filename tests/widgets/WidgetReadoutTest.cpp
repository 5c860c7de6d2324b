#include "widgets/kit/WidgetReadout.h"

#include "support/WidgetContexts.h"
#include "widgets/kit/RollingText.h"
#include "widgets/kit/SystemColors.h"

#include "support/PaintRecorder.h"
#include "support/Patience.h"
#include "support/Snapshot.h"

#include <QBackingStore>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace pelvane {
namespace {

TEST(WidgetReadout, TooWideTextShrinksToSeventyPercentThenIsCut)
{
    const QFont font = widgetContext(WidgetKind::stopwatch, DockEdge::bottom).titleFont();
    const QString text = QStringLiteral("12:34:56");
    const qreal natural = QFontMetricsF(font).horizontalAdvance(text);
    const struct {
        double overflow; // the text's width over the room it has
        qreal scale;
        bool elided;
    } cases[] = {{0.8, 1, false}, {1, 1, false}, {1.2, 1 / 1.2, false}, {2, 0.7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overflow);
        const WidgetReadout::Fitted fitted = WidgetReadout::fit(text, font, natural / c.overflow);
        EXPECT_NEAR(fitted.scale, c.scale, 1e-9);
        ASSERT_EQ(fitted.lines.size(), 1);
        EXPECT_EQ(fitted.lines.first() != text, c.elided) << fitted.lines.first().toStdString();
        if (c.elided) {
            EXPECT_TRUE(fitted.lines.first().endsWith(QChar(0x2026)));
        }
    }
}

// A text shrunk to one line fits at the size it is drawn in, though glyph advances do not shrink
// exactly with the size.
TEST(WidgetReadout, AShrunkLineFitsAtTheSizeItIsDrawnIn)
{
    QFont bold = widgetContext(WidgetKind::reminders, DockEdge::bottom).titleFont();
    bold.setBold(true);
    for (const QString& text :
        {QStringLiteral("Post letter"), QStringLiteral("12:34:56"), QStringLiteral("Design review")}) {
        const qreal natural = QFontMetricsF(bold).horizontalAdvance(text);
        for (qreal width = natural * 0.72; width < natural; width += 0.5) {
            const WidgetReadout::Fitted fitted = WidgetReadout::fit(text, bold, width, 3, 0.7);
            if (fitted.lines.size() != 1 || fitted.lines.first() != text)
                continue;
            EXPECT_LE(QFontMetricsF(fitted.scaled(bold)).horizontalAdvance(text), width)
                << text.toStdString() << " at " << width;
        }
    }
}

TEST(WidgetReadout, CaptionTakesTwoCentredLinesOnlyOnSideDocks)
{
    const QString caption = QStringLiteral("until the next alarm rings");
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
        SCOPED_TRACE(rawName(edge).toStdString());
        const WidgetContext context = widgetContext(WidgetKind::stopwatch, edge);
        WidgetReadout readout(context, QStringLiteral("7:00"), caption, Qt::AlignLeading);
        const bool side = !isHorizontal(edge);
        EXPECT_EQ(readout.lineAlignment(), side ? Qt::AlignHCenter : Qt::AlignLeading);
        const qreal room = QFontMetricsF(context.captionFont()).horizontalAdvance(caption) / 2;
        const auto fitted = WidgetReadout::fit(caption, context.captionFont(), room, side ? 2 : 1);
        EXPECT_EQ(fitted.lines.size(), side ? 2 : 1);
    }
}

TEST(WidgetReadout, ALineBreakStartsANewLineWithinTheLimit)
{
    const QFont font = widgetContext(WidgetKind::alarm, DockEdge::left).captionFont();
    const qreal wide = QFontMetricsF(font).horizontalAdvance(QStringLiteral("Mon, Wed, Fri"));
    EXPECT_EQ(
        WidgetReadout::fit(QStringLiteral("Gym\nOff"), font, wide, 2).lines, (QStringList {"Gym", "Off"}));
    EXPECT_EQ(WidgetReadout::fit(QStringLiteral("Gym\nOff"), font, wide, 1).lines, (QStringList {"Gym"}));
    // The widest line decides the one scale of both.
    const WidgetReadout::Fitted fitted
        = WidgetReadout::fit(QStringLiteral("Gym\nMon, Wed, Fri"), font, wide / 1.2, 2);
    EXPECT_NEAR(fitted.scale, 1 / 1.2, 1e-6);
    EXPECT_EQ(fitted.lines, (QStringList {"Gym", "Mon, Wed, Fri"}));
}

TEST(WidgetReadout, AShownFigureRollsAndAHiddenOneChangesAtOnce)
{
    WidgetReadout readout(widgetContext(WidgetKind::clock, DockEdge::bottom), QStringLiteral("9%"));
    readout.resize(120, 60);
    readout.setNumericTitle(QStringLiteral("9%"), 9);
    ASSERT_NE(readout.rolling(), nullptr);
    EXPECT_FALSE(readout.rolling()->isRolling()); // the same figure

    readout.show();
    readout.setNumericTitle(QStringLiteral("10%"), 10);
    EXPECT_EQ(readout.title(), QStringLiteral("10%"));
    EXPECT_TRUE(readout.rolling()->isRolling());
    // A plain title ends the roll at once.
    readout.setTitle(QStringLiteral("–"));
    EXPECT_FALSE(readout.rolling()->isRolling());
    EXPECT_EQ(readout.rolling()->text(), QStringLiteral("–"));

    readout.hide();
    readout.setNumericTitle(QStringLiteral("11%"), 11);
    EXPECT_FALSE(readout.rolling()->isRolling());
    EXPECT_EQ(readout.rolling()->text(), QStringLiteral("11%"));
}

// A figure that changes asks for the repaint of the characters that changed, not of the tile: a
// second of a clock repaints its last digit, a rolling percentage the places that roll.
TEST(WidgetReadout, RepaintsOnlyTheCharactersThatChange)
{
    const struct {
        const char* what;
        const char* before;
        const char* after;
        bool figure;
        // The share of the readout's width that may be repainted, at most.
        double share;
        int changed; // a character that changed
    } cases[] = {
        {"the seconds of a clock", "12:34:56", "12:34:57", false, 0.25, 7},
        {"a new minute", "12:34:59", "12:35:00", false, 0.5, 4},
        {"a rolling percentage", "41%", "42%", true, 0.25, 1},
        {"a percentage that grows a digit", "9%", "10%", true, 0.6, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WidgetContext context = widgetContext(WidgetKind::systemActivity, DockEdge::bottom);
        WidgetReadout readout(context, QString::fromUtf8(c.before), QStringLiteral("CPU"), Qt::AlignHCenter);
        readout.resize(160, 70);
        if (c.figure)
            readout.setNumericTitle(QString::fromUtf8(c.before), 1);
        readout.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&readout));
        PaintRecorder recorder(readout);
        const WidgetReadout::DrawnLine title = readout.drawnLines().first();
        const WidgetReadout::DrawnLine caption = readout.drawnLines().last();

        if (c.figure)
            readout.setNumericTitle(QString::fromUtf8(c.after), 2);
        else
            readout.setTitle(QString::fromUtf8(c.after));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return recorder.paints > 0 && !(readout.rolling() && readout.rolling()->isRolling()); },
            patienceMs));
        const QRect painted = recorder.painted.boundingRect();
        EXPECT_FALSE(painted.isEmpty());
        // Within the title's line, off the caption, and no wider than what changed.
        EXPECT_GE(painted.top(), std::floor(title.rect.top()));
        EXPECT_LE(painted.bottom(), std::ceil(title.rect.bottom()));
        EXPECT_FALSE(painted.intersects(caption.rect.toAlignedRect()));
        EXPECT_LE(painted.width(), c.share * readout.width());
        // A character that changed is among it.
        const QString after = QString::fromUtf8(c.after);
        const QFontMetricsF metrics(readout.titleFont());
        const qreal x = readout.drawnLines().first().rect.left()
            + metrics.horizontalAdvance(after.left(c.changed))
            + metrics.horizontalAdvance(after.at(c.changed)) / 2;
        EXPECT_TRUE(painted.contains(QPoint(int(x), int(title.rect.center().y()))));
    }
}

// A repaint of a few rows (behind the readout a glass's waves move) draws there what a whole paint
// draws: a line whose glyphs reach into the rows, accents and descenders too, is drawn, and a line
// drawn again unchanged, from its kept picture, looks as it did when drawn straight.
TEST(WidgetReadout, ARepaintOfSomeRowsDrawsThereWhatAWholePaintDraws)
{
    const struct {
        const char* what;
        const char* title;
        const char* caption;
        QColor color;
        bool figure;
    } cases[] = {
        {"white text", "3 / 8", "Hydration", Qt::white, false},
        {"a shadow", "\u00c9gy", "Qu\u00e4lgeist jp", QColor(0, 0, 0, 90), false},
        {"a figure", "42%", "CPU gjy", Qt::white, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WidgetContext context = widgetContext(WidgetKind::hydration, DockEdge::bottom);
        WidgetReadout readout(context, QString(), QString(), Qt::AlignHCenter);
        const QString title = QString::fromUtf8(c.title);
        if (c.figure)
            readout.setNumericTitle(title, 42);
        else
            readout.setTitle(title);
        readout.setCaption(QString::fromUtf8(c.caption));
        readout.setTitleColor(c.color);
        readout.setCaptionColor(c.color);
        readout.resize(140, 44);
        const QColor water(40, 120, 220);
        const auto painted = [&](const QRegion& region) {
            QImage image(readout.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(water);
            // The region's corner is drawn at the point given.
            readout.render(&image, region.boundingRect().topLeft(), region, QWidget::RenderFlags());
            return image;
        };
        const QImage whole = painted(QRegion(readout.rect()));
        for (int top = 0; top < readout.height(); top += 3) {
            // The last band is cut to the widget's height.
            const QRect rows = QRect(0, top, readout.width(), 3) & readout.rect();
            SCOPED_TRACE(top);
            EXPECT_LE(largestDifference(whole, painted(QRegion(rows)), rows), 2);
        }
        EXPECT_LE(largestDifference(whole, painted(QRegion(readout.rect())), readout.rect()), 2);
    }
}

// A title that changes every second repaints only what changed: what the window shows after each
// change is what a whole paint of the new title draws, whether the digits changed in place, the
// title grew or shrank, its letters changed, or it is of a script whose characters do not stay put.
TEST(WidgetReadout, WhatEachChangeLeavesShownIsWhatAWholePaintDraws)
{
    const struct {
        const char* what;
        QStringList titles;
    } cases[] = {
        {"seconds, minutes and hours",
            {"9:59:57", "9:59:58", "9:59:59", "10:00:00", "10:00:01", "10:00:11", "10:01:11", "10:01:12"}},
        {"the marker changes", {"11:59:58 AM", "11:59:59 AM", "12:00:00 PM", "12:00:01 PM"}},
        {"a digit between letters", {"AV1", "AV7", "W4A", "W1A"}},
        {"Arabic-Indic digits",
            {"\u0661\u0662:\u0663\u0664", "\u0661\u0662:\u0663\u0665", "\u0661\u0662:\u0664\u0660"}},
        {"digits of two scripts", {"12:34", "12:3\u0665", "12:\u09e9\u09ea", "12:35"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The readout over a tile's plain fill, as in the bar.
        QWidget tile;
        tile.setAutoFillBackground(true);
        QPalette palette = tile.palette();
        palette.setColor(QPalette::Window, QColor(226, 229, 235));
        tile.setPalette(palette);
        tile.resize(190, 90);
        const WidgetContext context = widgetContext(WidgetKind::clock, DockEdge::bottom);
        auto* readout = new WidgetReadout(
            context, c.titles.first(), QStringLiteral("Mon 5 Jan"), Qt::AlignHCenter, &tile);
        readout->setGeometry(10, 10, 170, 70);
        tile.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tile));
        PaintRecorder recorder(*readout);
        for (const QString& title : c.titles.mid(1)) {
            SCOPED_TRACE(title.toStdString());
            recorder.paints = 0;
            readout->setTitle(title);
            ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.paints > 0; }, patienceMs));
            QPaintDevice* device = tile.backingStore()->paintDevice();
            ASSERT_EQ(device->devType(), QInternal::Image);
            const QImage shown = static_cast<QImage*>(device)->convertToFormat(QImage::Format_ARGB32);
            QImage whole(tile.size(), QImage::Format_ARGB32);
            tile.render(&whole);
            EXPECT_LE(largestDifference(shown, whole, tile.rect()), 2);
        }
    }
}

// A title whose digits changed in place is drawn as the text's own drawing draws it, centred or at
// the start of its line.
TEST(WidgetReadout, ATitleChangedInPlaceLooksAsTheTextDrawnWhole)
{
    const struct {
        const char* what;
        Qt::Alignment alignment;
        const char* before;
        const char* after;
    } cases[] = {
        {"centred", Qt::AlignHCenter, "12:34:56 PM", "12:34:57 PM"},
        {"at the start", Qt::AlignLeading, "9:59:58", "9:59:59"},
        {"a new minute", Qt::AlignHCenter, "10:09:59", "10:10:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WidgetContext context = widgetContext(WidgetKind::clock, DockEdge::bottom);
        WidgetReadout readout(context, QString::fromUtf8(c.before), std::nullopt, c.alignment);
        readout.resize(171, 50);
        const auto drawn = [&](const std::function<void(QPainter&)>& paint) {
            QImage image(readout.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(QColor(40, 120, 220));
            QPainter painter(&image);
            paint(painter);
            return image;
        };
        // Drawn once before the change, so that what it keeps from its shaping is used.
        drawn([&](QPainter& painter) { readout.render(&painter); });
        readout.setTitle(QString::fromUtf8(c.after));
        const QImage shown = drawn([&](QPainter& painter) { readout.render(&painter); });
        const QImage expected = drawn([&](QPainter& painter) {
            const WidgetReadout::DrawnLine line = readout.drawnLines().first();
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setFont(readout.titleFont());
            painter.setPen(SystemColors::primary());
            painter.drawText(QRectF(0, line.rect.y(), readout.width(), line.rect.height()),
                int(c.alignment) | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromUtf8(c.after));
        });
        EXPECT_LE(largestDifference(shown, expected, readout.rect()), 2);
    }
}

} // namespace
} // namespace pelvane
