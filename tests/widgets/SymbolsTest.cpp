#include "widgets/kit/Symbols.h"

#include "widgets/kit/SymbolIcon.h"

#include "support/Snapshot.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

// Every symbol name the program draws. Add a name here when code starts using it; the catalogue
// must then map it to a glyph of the icon font.
const char* const usedSymbols[] = {
    "folder.fill", // folder art until the folder views draw their own
    "trash",
    "trash.fill",
    "app",
    "folder",
    "doc", // icons where no icon theme has one
    "globe", // link tiles without an icon of their own
    "chevron.left",
    "chevron.right",
    "chevron.up",
    "chevron.down", // the scrolling bar's arrows
    // The symbols a link can be given in the link editor.
    "link",
    "doc.text",
    "book",
    "newspaper",
    "envelope",
    "bubble.left.and.bubble.right",
    "calendar",
    "chart.bar",
    "cart",
    "play.rectangle",
    "music.note",
    "photo",
    "map",
    "hammer",
    "star",
    "slider.horizontal.3",
    "xmark", // a popout's top bar
    "dock.rectangle", // the tray icon and the About window
    // The settings tabs.
    "gearshape",
    "paintbrush",
    "square.stack",
    "square.grid.2x2",
    "externaldrive",
    "questionmark.circle",
    // Battery devices by kind, the charging badge, and the battery popout's settings button.
    "laptopcomputer",
    "keyboard",
    "magicmouse",
    "rectangle.and.hand.point.up.left",
    "airpods",
    "headphones",
    "battery.100",
    "bolt.fill",
    "arrow.up.forward.app",
    // The welcome window and the Help tab.
    "hand.raised",
    "rectangle.dashed.badge.record",
    "checkmark.circle.fill",
    "sparkles",
    "plus.square.on.square",
    "macwindow.on.rectangle",
};

TEST(Symbols, EveryUsedNameHasAGlyph)
{
    for (const char* name : usedSymbols) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Symbols::codepoint(QString::fromLatin1(name)).has_value());
        EXPECT_TRUE(Symbols::hasGlyph(QString::fromLatin1(name)));
    }
}

TEST(Symbols, EveryCatalogueEntryIsInTheFont)
{
    const QStringList names = Symbols::names();
    EXPECT_GT(names.size(), 50);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(Symbols::hasGlyph(name));
    }
}

TEST(Symbols, LookupIsExact)
{
    const struct {
        const char* name;
        bool known;
    } cases[] = {
        {"globe", true},
        {"chevron.left", true},
        {"Globe", false},
        {"globe ", false},
        {"", false},
        {"chevron", false},
        {"zzz", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Symbols::codepoint(QString::fromLatin1(c.name)).has_value(), c.known);
    }
}

QImage drawn(const char* name)
{
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Symbols::draw(painter, QRectF(0, 0, 48, 48), QString::fromLatin1(name), Qt::black, 40);
    painter.end();
    return image;
}

TEST(Symbols, UnknownNameDrawsThePlaceholderOutline)
{
    const QImage unknown = drawn("no.such.symbol");
    const QImage known = drawn("checkmark");
    saveSnapshot(unknown, QStringLiteral("unknown"));
    saveSnapshot(known, QStringLiteral("checkmark"));

    // The placeholder is an outline: its middle stays empty, its left side is drawn, half opaque.
    const QRectF frame = Symbols::placeholderRect(QRectF(0, 0, 48, 48), 40);
    EXPECT_EQ(qAlpha(unknown.pixel(24, 24)), 0);
    const QRgb side = unknown.pixel(qRound(frame.left()), 24);
    EXPECT_GT(qAlpha(side), 60);
    EXPECT_LT(qAlpha(side), 200);
    // A known symbol draws its glyph instead.
    EXPECT_NE(known, unknown);
    int inked = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x)
            inked += qAlpha(known.pixel(x, y)) > 128;
    }
    EXPECT_GT(inked, 40);
}

} // namespace
TEST(SymbolIcon, DrawsTheSymbolFillingEverySizeAskedFor)
{
    const QIcon icon = symbolIcon(QStringLiteral("dock.rectangle"), QColor(Qt::black));
    for (const int side : {16, 22, 24, 32, 48}) {
        SCOPED_TRACE(side);
        const QImage drawn
            = icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage expected(side, side, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        QPainter painter(&expected);
        Symbols::draw(painter, QRectF(0, 0, side, side), u"dock.rectangle", Qt::black, side);
        painter.end();
        EXPECT_EQ(drawn.size(), QSize(side, side));
        EXPECT_TRUE(drawn == expected);
        QImage empty(side, side, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        EXPECT_FALSE(drawn == empty) << "the glyph is drawn";
    }
}

} // namespace pelvane
