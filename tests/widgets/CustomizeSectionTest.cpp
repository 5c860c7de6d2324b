/*
 * Checks how CustomizeSection stacks its rows, draws dividers between them and treats long texts.
 * The section is not put on screen, so each test calls layOut() before it reads geometry, and
 * again after a row is hidden or shown.
 */
#include "widgets/kit/CustomizeSection.h"

#include "support/Snapshot.h"
#include "widgets/kit/CustomizeRow.h"
#include "widgets/kit/ElidedLabel.h"

#include <QLabel>
#include <QLayout>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

QWidget* row(const QString& label)
{
    return new CustomizeRow(label, new QWidget);
}

void layOut(QWidget& widget)
{
    // heightForWidth() is negative for a widget whose height does not depend on its width; the
    // size hint is used then.
    widget.resize(
        260, widget.heightForWidth(260) > 0 ? widget.heightForWidth(260) : widget.sizeHint().height());
    // Lays out every level, as showing the section would.
    for (QLayout* layout : widget.findChildren<QLayout*>())
        layout->activate();
    // The outer layout runs once more after the inner ones, although the loop has already included
    // it.
    widget.layout()->activate();
}

TEST(CustomizeSection, DividersGoBetweenShownRowsInsetFromTheLeft)
{
    // There is one divider fewer than there are shown rows. With the middle one of three hidden,
    // its neighbours share a single divider; with the first hidden, none is left above the new
    // first row.
    const struct {
        int rows;
        int hidden; // index of a hidden row, or -1
        int dividers;
    } cases[] = {{1, -1, 0}, {3, -1, 2}, {3, 1, 1}, {3, 0, 1}, {2, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rows << " rows, hidden " << c.hidden);
        CustomizeSection section;
        QList<QWidget*> rows;
        for (int i = 0; i < c.rows; ++i) {
            rows << row(QStringLiteral("Row %1").arg(i));
            section.addRow(rows.last());
        }
        // isVisible() is false for rows of a section that is not on screen, so the section has to
        // go by whether a row was hidden explicitly.
        if (c.hidden >= 0)
            rows[c.hidden]->hide();
        layOut(section);
        const QList<QLineF> dividers = section.dividers();
        ASSERT_EQ(dividers.size(), c.dividers);
        for (const QLineF& line : dividers) {
            // Each line starts 10 pixels in and runs to the right edge of the box.
            EXPECT_EQ(line.x1(), 10);
            EXPECT_EQ(line.x2(), section.box()->width());
        }
    }
}

TEST(CustomizeSection, ShowingAHiddenRowBringsItsDividerBack)
{
    CustomizeSection section;
    QWidget* first = row(QStringLiteral("One"));
    QWidget* second = row(QStringLiteral("Two"));
    section.addRow(first);
    section.addRow(second);
    second->hide();
    layOut(section);
    EXPECT_TRUE(section.dividers().isEmpty());
    second->show();
    layOut(section);
    ASSERT_EQ(section.dividers().size(), 1);
    // Halfway between the two rows' padding.
    EXPECT_EQ(section.dividers().first().y1(), second->geometry().top() - 7);
    EXPECT_EQ(section.visibleRows(), (QList<QWidget*> {first, second}));
}

TEST(CustomizeSection, FooterWrapsWhileARowLabelStaysOnOneLine)
{
    const QString longText
        = QStringLiteral("A long explanation of what this setting changes, far wider than the "
                         "section it stands under, which must wrap rather than be cut off.");
    CustomizeSection section(QStringLiteral("Title"), longText);
    auto* labelled = new CustomizeRow(longText, new QWidget);
    section.addRow(labelled);
    layOut(section);
    EXPECT_TRUE(section.footerLabel()->wordWrap());
    // More than two line heights proves that the footer wrapped.
    EXPECT_GT(section.footerLabel()->height(), 2 * section.footerLabel()->fontMetrics().height());
    // The same text in a row's label is shortened instead and ends in an ellipsis, U+2026.
    EXPECT_NE(labelled->label()->shownText(), longText);
    EXPECT_TRUE(labelled->label()->shownText().endsWith(QChar(0x2026)));
    EXPECT_GE(labelled->height(), 22);

    // Without a title and a footer there are no labels at all, so callers must expect null here.
    CustomizeSection bare;
    EXPECT_EQ(bare.titleLabel(), nullptr);
    EXPECT_EQ(bare.footerLabel(), nullptr);
}

} // namespace
} // namespace pelvane
