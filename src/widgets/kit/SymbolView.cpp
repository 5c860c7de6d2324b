/*
 * Shows a single symbol in a widget that holds only its name, size, colour and opacity. The
 * setters store a changed value and schedule a repaint, and `paintEvent` hands the stored values
 * to `Symbols::draw`. Setting an equal value does nothing.
 */
#include "widgets/kit/SymbolView.h"

#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"

#include <QPainter>

#include <cmath>

namespace pelvane {

SymbolView::SymbolView(QString symbol, qreal pixelSize, std::optional<QColor> color, QWidget* parent)
    : QWidget(parent)
    , m_symbol(std::move(symbol))
    , m_pixelSize(pixelSize)
    , m_color(std::move(color))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Clicks pass through to whatever lies beneath the symbol.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SymbolView::setSymbol(QString symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = std::move(symbol);
    update();
}

void SymbolView::setPixelSize(qreal pixelSize)
{
    if (pixelSize == m_pixelSize)
        return;
    m_pixelSize = pixelSize;
    // `sizeHint` depends on the pixel size, so the layout must ask again; the other setters need
    // only a repaint.
    updateGeometry();
    update();
}

void SymbolView::setColor(std::optional<QColor> color)
{
    if (color == m_color)
        return;
    m_color = std::move(color);
    update();
}

void SymbolView::setOpacity(qreal opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    update();
}

QSize SymbolView::sizeHint() const
{
    // Rounded up so that a fractional size is not clipped: 16.5 asks for 17.
    const int side = int(std::ceil(m_pixelSize));
    return {side, side};
}

void SymbolView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    // The fallback colour is looked up at each paint, not stored, so a repaint after an appearance
    // change picks up the new one.
    Symbols::draw(painter, rect(), m_symbol, m_color.value_or(SystemColors::secondaryLabel()), m_pixelSize);
}

} // namespace pelvane
