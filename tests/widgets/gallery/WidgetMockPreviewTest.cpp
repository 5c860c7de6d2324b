/*
 * Checks how the widget gallery's sample pictures are laid out, by building previews at a chosen
 * base length and asking them for named parts: rectangles, fonts, radii and wrapped lines. The
 * tests go through mock(), which picks a style by kind and id and gives the view the frame that
 * goes with its base length, so the expected numbers are plain shares of that length. The later
 * tests run the whole table of styles as rows and as columns, for line limits and for which texts
 * pass through translation. Nothing is painted or compared as an image.
 */
#include "widgets/gallery/WidgetMockPreview.h"

#include "support/MarkingTranslator.h"
#include "widgets/kit/SystemFont.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace pelvane;

namespace {

// The id alone does not name a style: "next" is both a calendar and a reminders style, so the kind
// goes with it.
struct Rendering {
    WidgetKind kind;
    const char* id;
};

// Every style the gallery draws as a sample.
const Rendering renderings[] = {
    {WidgetKind::calendar, "date"},
    {WidgetKind::calendar, "next"},
    {WidgetKind::calendar, "agenda"},
    {WidgetKind::calendar, "dateNext"},
    {WidgetKind::reminders, "count"},
    {WidgetKind::reminders, "next"},
    {WidgetKind::reminders, "list"},
    {WidgetKind::nowPlaying, "mini"},
    {WidgetKind::nowPlaying, "full"},
};

// A rendering at base length h in the gallery's frame for h = 55, scaled with h.
std::unique_ptr<WidgetMockPreview> mock(
    WidgetKind kind, const char* id, bool isVertical, double h = 55, std::optional<QSize> size = std::nullopt)
{
    // The style supplies the proportions of the frame: its width for a row, its vertical height
    // for a column.
    const WidgetStyle shown = style(kind, QString::fromUtf8(id));
    auto view = std::make_unique<WidgetMockPreview>(kind, shown, h, isVertical);
    // The frame is rounded to whole points at 55 and scaled afterwards, so h = 110 gives exactly
    // twice the frame of h = 55. A row is h high; a column is 70 wide at 55, hence 95 at 75 (95.45
    // rounded). An explicit size replaces the frame but leaves the base length, and with it the
    // fonts, alone.
    const QSizeF at55 = isVertical ? QSizeF(70, std::round(70 * shown.verticalHeight))
                                   : QSizeF(std::round(55 * shown.width), 55);
    view->resize(size.value_or((at55 * (h / 55)).toSize()));
    return view;
}

// Compares the size and leaves the position out; tests that care where a part lies check its edges
// or centre themselves.
void expectRect(const QRectF& rect, QSizeF size)
{
    EXPECT_NEAR(rect.width(), size.width(), 0.01);
    EXPECT_NEAR(rect.height(), size.height(), 0.01);
}

} // namespace

TEST(WidgetMockPreview, RowLengthsAtTheGallerysBaseLength)
{
    // The date tile keeps its size in the date card, wider than the 33 points inside the padding.
    const auto date = mock(WidgetKind::calendar, "date", false);
    const QRectF content = date->part("content").rect;
    // In shares of 55 the padding is 0.2 at the sides and 0.1 above and below: 55 - 2 * 11 = 33
    // and 55 - 2 * 5.5 = 44.
    EXPECT_EQ(content, QRectF(11, 5.5, 33, 44));
    const QRectF tile = date->part("dateTile").rect;
    // The tile is 0.68 by 0.7 of the base length. At 37.4 wide it reaches (37.4 - 33) / 2 = 2.2
    // points into the padding on each side, which is why its centre is checked against the middle
    // of the frame, 27.5.
    expectRect(tile, {37.4, 38.5});
    EXPECT_NEAR(tile.center().x(), 27.5, 0.01);
    EXPECT_NEAR(tile.center().y(), 27.5, 0.01);

    const auto next = mock(WidgetKind::reminders, "next", false);
    // Font sizes are shares of the base length too: 0.24 * 55 = 13.2 here and 0.18 * 55 = 9.9 in
    // the list.
    EXPECT_EQ(next->part("Plan the weekend").font, SystemFont::ofSize(13.2, QFont::DemiBold));
    const auto list = mock(WidgetKind::reminders, "list", false);
    for (const char* reminder : {"Plan the weekend", "Pick up groceries", "Book an appointment"})
        EXPECT_EQ(list->part(QString::fromUtf8(reminder)).font, SystemFont::ofSize(9.9, QFont::Medium))
            << reminder;

    // The full player's still picture: nothing elapsed.
    const auto player = mock(WidgetKind::nowPlaying, "full", false);
    EXPECT_FALSE(player->part("0:00").rect.isEmpty());
    EXPECT_FALSE(player->part("5:06").rect.isEmpty());
    expectRect(player->part("artwork").rect, {39.6, 39.6});
}

TEST(WidgetMockPreview, ColumnLengthsAtTheGallerysBaseLength)
{
    const auto date = mock(WidgetKind::calendar, "date", true);
    const QRectF content = date->part("content").rect;
    EXPECT_NEAR(content.left(), 7.04, 1e-9);
    EXPECT_NEAR(content.top(), 7.7, 1e-9);
    // What the side padding leaves of the 70 point column: 70 - 2 * 7.04 = 55.92.
    EXPECT_NEAR(content.width(), 55.92, 1e-9);

    const auto next = mock(WidgetKind::calendar, "next", true);
    expectRect(next->part("bar").rect, {16.5, 3.3});
    // Texts wider than the column in Linux's fonts shrink, as far as 70 %, and read whole.
    const auto whole = [&](const char* name, const QFont& font) {
        SCOPED_TRACE(name);
        const WidgetMockPreview::Part part = next->part(QString::fromUtf8(name));
        // Joining the lines with a space gives back the full text when it was broken at spaces; a
        // cut or elided text would differ.
        EXPECT_EQ(part.lines.join(u' '), QString::fromUtf8(name));
        const qreal full = QFontMetricsF(font).height();
        EXPECT_LE(QFontMetricsF(part.font).height(), full);
        // The lower bound has one point of slack, as font heights need not shrink exactly in step
        // with font sizes.
        EXPECT_GE(QFontMetricsF(part.font).height(), 0.7 * full - 1);
    };
    whole("Design review", SystemFont::ofSize(13.2, QFont::DemiBold));
    whole("10:30", SystemFont::monospacedDigits(SystemFont::ofSize(19.8, QFont::DemiBold)));

    // These bars fit 4 % of h with a floor of 3 points: 55 would give 2.2 and is held at 3, 75
    // gives just 3, and 100 gives 4.
    const struct {
        double h;
        double bar;
    } players[] = {{55, 3}, {75, 3}, {100, 4}};
    for (const auto& p : players) {
        SCOPED_TRACE(p.h);
        const auto player = mock(WidgetKind::nowPlaying, "full", true, p.h);
        EXPECT_NEAR(player->part("progress").rect.height(), p.bar, 1e-9);
        // The filled part is 0.3 of the base length, 16.5 points at 55 and 30 at 100, and starts
        // where the bar starts.
        expectRect(player->part("progressFill").rect, {0.3 * p.h, p.bar});
        EXPECT_EQ(player->part("progressFill").rect.left(), player->part("progress").rect.left());
        const QRectF art = player->part("artwork").rect;
        EXPECT_NEAR(art.width(), art.height(), 1e-9) << "the artwork stays square";
        EXPECT_GT(art.width(), 0);
        // A part that is not in the layout comes back with an empty name, which is how absence is
        // tested.
        EXPECT_TRUE(player->part("0:00").name.isEmpty()) << "a column shows no times";
    }
}

TEST(WidgetMockPreview, FixedLengthsStayAsTheRestScales)
{
    // At 110, twice the usual base length, scaled lengths double while the corner radius, the
    // row's progress bar and the gaps beside it keep their points. The artwork shows the contrast:
    // 39.6 becomes 79.2.
    const auto event = mock(WidgetKind::calendar, "next", false, 110);
    EXPECT_EQ(event->part("eventSquare").radius, 2);
    expectRect(event->part("eventSquare").rect, {11, 11});
    const auto player = mock(WidgetKind::nowPlaying, "full", false, 110);
    const QRectF progress = player->part("progress").rect;
    EXPECT_NEAR(progress.height(), 3, 1e-9);
    EXPECT_NEAR(progress.left() - player->part("0:00").rect.right(), 6, 1e-9);
    EXPECT_NEAR(player->part("5:06").rect.left() - progress.right(), 6, 1e-9);
    expectRect(player->part("artwork").rect, {79.2, 79.2});
}

TEST(WidgetMockPreview, TheColumnAgendaStartsAtTheTopWhateverTheHeight)
{
    for (const int height : {140, 300}) {
        SCOPED_TRACE(height);
        const auto agenda = mock(WidgetKind::calendar, "agenda", true, 55, QSize(70, height));
        // 7.7 is 0.14 * 55, the column's top padding. A centred agenda would move down as the
        // frame grows from 140 to 300.
        EXPECT_NEAR(agenda->part("dateTile").rect.top(), 7.7, 1e-9);
    }
    // Every other column is centred.
    const auto count = mock(WidgetKind::reminders, "count", true, 55, QSize(70, 300));
    const QRectF content = count->part("content").rect;
    // Centred means that the space above the first text equals the space below the last, to within
    // a point.
    EXPECT_NEAR(count->part("3").rect.top() - content.top(),
        content.bottom() - count->part("Personal").rect.bottom(), 1);
}

TEST(WidgetMockPreview, TextsKeepTheirLineLimits)
{
    // Only these texts may wrap, in the named layouts: at most this many lines.
    const auto limit = [](const Rendering& r, bool isVertical, const QString& text) {
        const QString id = QString::fromUtf8(r.id);
        if (!isVertical)
            return r.kind == WidgetKind::reminders && id == "next" && text == "Plan the weekend" ? 2 : 1;
        if (r.kind == WidgetKind::calendar && (id == "next" || id == "dateNext") && text == "Design review")
            return 2;
        if (r.kind == WidgetKind::calendar && id == "agenda"
            && (text == "Design review" || text == "Lunch" || text == "Team catch-up"))
            return 2;
        if (r.kind == WidgetKind::reminders && id == "next" && text == "Plan the weekend")
            return 3;
        if (r.kind == WidgetKind::reminders && id == "list"
            && (text == "Plan the weekend" || text == "Pick up groceries"))
            return 2;
        return 1;
    };
    for (const bool isVertical : {false, true}) {
        for (const Rendering& r : renderings) {
            // Narrow frames make every text that may wrap wrap.
            for (const double share : {1.0, 0.5}) {
                const auto view = mock(r.kind, r.id, isVertical);
                // The base length stays as it was, so the fonts keep their size while the room for
                // them halves.
                view->resize(QSizeF(view->width() * share, view->height()).toSize());
                SCOPED_TRACE(
                    std::string(r.id) + (isVertical ? " column" : " row") + " " + std::to_string(share));
                for (const auto& part : view->parts()) {
                    // Parts such as tiles and bars carry no lines and have no limit to keep.
                    if (part.lines.isEmpty())
                        continue;
                    EXPECT_LE(part.lines.size(), limit(r, isVertical, part.name)) << part.name.toStdString();
                    EXPECT_LE(part.rect.width(), view->width()) << part.name.toStdString();
                }
            }
        }
    }
    // Wrapped where allowed.
    const auto reminder = mock(WidgetKind::reminders, "next", true);
    EXPECT_GE(reminder->part("Plan the weekend").lines.size(), 2);
    // The agenda column's event titles read whole, on a second line where they need one.
    const auto agenda = mock(WidgetKind::calendar, "agenda", true);
    for (const char* title : {"Design review", "Team catch-up"}) {
        const WidgetMockPreview::Part part = agenda->part(QString::fromUtf8(title));
        // Spaces are dropped on both sides because a break may fall where there was none: "Team
        // catch-" and "up" join to "Team catch- up". A lost letter or an ellipsis still shows.
        EXPECT_EQ(part.lines.join(u' ').remove(u' '), QString::fromUtf8(title).remove(u' ')) << title;
    }
}

TEST(WidgetMockPreview, EventAndReminderTitlesAreTranslatedTimesAndTheTrackAreNot)
{
    // Puts brackets round each text that goes through translation. It has to exist before the
    // views are made, since their texts are collected from them as built.
    MarkingTranslator marking;
    QStringList texts;
    for (const bool isVertical : {false, true})
        for (const Rendering& r : renderings) {
            const auto view = mock(r.kind, r.id, isVertical);
            for (const auto& part : view->parts())
                if (!part.lines.isEmpty())
                    texts << part.name;
        }
    // Many styles share texts, and the order of parts is of no interest here. In the sorted list
    // the bracketed texts come last, as "[" sorts after the capital letters.
    texts.removeDuplicates();
    texts.sort();
    EXPECT_EQ(texts,
        (QStringList {"0:00", "10:30", "12:00", "14:00", "3", "5", "5:06", "Low Tide", "Mara Lind",
            "[Book an appointment]", "[Design review]", "[Lunch]", "[MON]", "[Personal]",
            "[Pick up groceries]", "[Plan the weekend]", "[Team catch-up]"}));
}
