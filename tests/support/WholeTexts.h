#pragma once

#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/WidgetReadout.h"
#include "widgets/media/NowPlayingWidget.h"
#include "widgets/time/ClockColumn.h"
#include "widgets/time/WorldClockCities.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QRectF>
#include <QStringList>
#include <QWidget>

namespace pelvane::testing {

// A text without the places its lines may break at.
inline QString unbroken(QString text)
{
    return text.remove(u' ').remove(u'\n').remove(QChar(0x00a0)).remove(QChar(0x202f));
}

// Each text of a shown tile that is not drawn whole: a readout's title or caption, a clock column's
// or a world clock's line, a label's text, the now-playing placeholder's texts drawn short; a line of a
// readout or of a label broken into lines that reaches out of it (where its view cuts it off); and a
// text view that reaches out of the tile.
// Empty when all is whole.
inline QStringList cutTexts(QWidget& tile)
{
    QApplication::sendPostedEvents();
    QStringList cut;
    const QRectF tileRect(tile.rect());
    const auto outside = [&](const QWidget& view) {
        const QRectF box(view.mapTo(&tile, QPoint()), view.size());
        return !tileRect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box);
    };
    for (const WidgetReadout* readout : tile.findChildren<WidgetReadout*>()) {
        if (!readout->isVisibleTo(&tile) || readout->title().isEmpty())
            continue;
        const QList<WidgetReadout::DrawnLine> lines = readout->drawnLines();
        if (lines.isEmpty() || lines.first().text != readout->title())
            cut << readout->title() + QStringLiteral(" drawn as ")
                    + (lines.isEmpty() ? QString() : lines.first().text);
        if (readout->caption()) {
            QString caption;
            for (qsizetype i = 1; i < lines.size(); ++i)
                caption += lines[i].text;
            if (unbroken(caption) != unbroken(*readout->caption()))
                cut << *readout->caption() + QStringLiteral(" drawn as ") + caption;
        }
        // A line's box is as high as its font; a pixel of it may fall outside.
        const QRectF room = QRectF(readout->rect()).adjusted(-1, -1, 1, 1);
        for (const WidgetReadout::DrawnLine& line : lines) {
            if (!room.contains(line.rect))
                cut << line.text + QStringLiteral(" reaches out of its readout");
        }
        if (outside(*readout))
            cut << readout->title() + QStringLiteral(" reaches out of the tile");
    }
    const auto compare = [&](const QString& given, const QString& drawn) {
        if (drawn != given)
            cut << given + QStringLiteral(" drawn as ") + drawn;
    };
    for (const ClockColumn* column : tile.findChildren<ClockColumn*>()) {
        if (!column->isVisibleTo(&tile))
            continue;
        const QStringList drawn = column->drawnLines();
        const ClockColumn::Lines& given = column->lines();
        compare(given.time + given.seconds + given.date, drawn.join(QString()));
        if (outside(*column))
            cut << given.time + QStringLiteral(" reaches out of the tile");
    }
    for (const WorldClockCities* cities : tile.findChildren<WorldClockCities*>()) {
        if (!cities->isVisibleTo(&tile))
            continue;
        QString given;
        for (const WorldClockCities::City& city : cities->cities())
            given += city.time + city.label;
        compare(given, cities->drawnLines().join(QString()));
        if (outside(*cities))
            cut << QStringLiteral("the cities reach out of the tile");
    }
    for (const ElidedLabel* label : tile.findChildren<ElidedLabel*>()) {
        if (!label->isVisibleTo(&tile) || label->text().isEmpty())
            continue;
        if (label->shownLines().size() > 1) {
            // Broken between its words: every word whole, and the lines within the label.
            if (unbroken(label->shownText()) != unbroken(label->text()))
                cut << label->text() + QStringLiteral(" drawn as ") + label->shownText();
            if (QFontMetricsF(label->shownFont()).height() * qreal(label->shownLines().size())
                > label->height() + 1)
                cut << label->text() + QStringLiteral(" reaches out of its label");
        } else {
            compare(label->text(), label->shownText());
        }
        if (outside(*label))
            cut << label->text() + QStringLiteral(" reaches out of the tile");
    }
    if (const auto* playing = qobject_cast<const NowPlayingWidget*>(&tile)) {
        const QStringList drawn = playing->drawnIdleLines();
        if (!drawn.isEmpty())
            compare(unbroken(playing->shownTexts().join(QString())), unbroken(drawn.join(QString())));
    }
    return cut;
}

} // namespace pelvane::testing
