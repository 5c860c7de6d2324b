#pragma once

#include "support/QtPrinters.h"
#include "widgets/kit/WidgetReadout.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

namespace pelvane::testing {

// What of a shown tile is cut: each of `texts` that its readout draws short or across the tile's
// edge, and a glyph squeezed below its size or reaching out of the tile. Empty when all is whole.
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
    if (glyph) {
        const QRect box(glyph->mapTo(&tile, QPoint()), glyph->size());
        if (glyph->width() < glyph->sizeHint().width() || glyph->height() < glyph->sizeHint().height()
            || !tile.rect().contains(box))
            cut << QStringLiteral("the glyph");
    }
    return cut;
}

} // namespace pelvane::testing
