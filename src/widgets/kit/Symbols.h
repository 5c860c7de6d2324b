#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;

namespace pelvane {

// The program's symbols. Views name a symbol by its system symbol name ("chevron.left", "globe",
// "trash" ...); the catalogue maps each name to a glyph of the Material Design icon font, which
// stands in for the system symbol set. A name outside the catalogue draws a neutral placeholder,
// so a missing entry shows as an empty frame instead of a wrong picture.
class Symbols {
public:
    // The font's code point for a symbol name; none when the catalogue does not know the name.
    static std::optional<char32_t> codepoint(QStringView name);

    // Every name of the catalogue, sorted.
    static QStringList names();

    // The icon font at a size in device-independent pixels. Loaded once from the installed font
    // file; when the file is missing the family name is still tried through the font database.
    static QFont font(qreal pixelSize);

    // True when the icon font was found and holds a glyph for `name`.
    static bool hasGlyph(QStringView name);

    // Draws the symbol centred in `box` at `pixelSize`, in `color`; an unknown name, or a symbol
    // whose font is missing, draws the placeholder: a rounded square outline.
    static void draw(
        QPainter& painter, const QRectF& box, QStringView name, const QColor& color, qreal pixelSize);

    // The rectangle the placeholder outlines for a symbol of `pixelSize` centred in `box`.
    static QRectF placeholderRect(const QRectF& box, qreal pixelSize);
};

} // namespace pelvane
