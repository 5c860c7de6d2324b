#pragma once

#include "support/QtPrinters.h"
#include "support/Snapshot.h"
#include "widgets/kit/WidgetReadout.h"

#include <QApplication>
#include <QImage>
#include <QStringList>
#include <QWidget>

namespace pelvane::testing {

// What of a shown tile is cut: each of `texts` that its readout draws short, across the tile's edge
// or away from where its layout puts it, and a glyph squeezed below its size, reaching out of the
// tile or not drawn. Empty when all is whole. The tile is drawn in the light appearance.
inline QStringList cutParts(
    QWidget& tile, const WidgetReadout& readout, const QStringList& texts, const QWidget* glyph)
{
    QApplication::sendPostedEvents();
    QStringList cut;
    const QList<WidgetReadout::DrawnLine> lines = readout.drawnLines();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i >= lines.size() || lines[i].text != texts[i]) {
            cut << texts[i] + QStringLiteral(" (drawn as \"") + (i < lines.size() ? lines[i].text : QString())
                    + QStringLiteral("\")");
            continue;
        }
        const QRectF box(readout.mapTo(&tile, lines[i].rect.topLeft().toPoint()), lines[i].rect.size());
        if (!QRectF(tile.rect()).contains(box) || !QRectF(readout.rect()).contains(lines[i].rect))
            cut << texts[i] + QStringLiteral(" (outside)");
    }
    // And drawn where the layout puts it: some ink in each box of the tile drawn on white.
    const QImage image = renderWidget(tile, Qt::white);
    const auto inked = [&](const QRect& box) {
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 160)
                    return true;
        return false;
    };
    for (qsizetype i = 0; i < std::min(texts.size(), lines.size()); ++i) {
        const QRect box(
            readout.mapTo(&tile, lines[i].rect.topLeft().toPoint()), lines[i].rect.size().toSize());
        if (!inked(box))
            cut << texts[i] + QStringLiteral(" (not drawn in its place)");
    }
    if (glyph) {
        const QRect box(glyph->mapTo(&tile, QPoint()), glyph->size());
        if (glyph->width() < glyph->sizeHint().width() || glyph->height() < glyph->sizeHint().height()
            || !tile.rect().contains(box) || !inked(box))
            cut << QStringLiteral("the glyph");
    }
    return cut;
}

} // namespace pelvane::testing
